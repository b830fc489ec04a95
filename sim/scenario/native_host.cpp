/*
 * Implements the Host interface for the in-process simulated plugin by passing each call on to
 * sim_. It adds only three things: file removal for an absent settings file, a view of the problem
 * list that returns only new entries, and reading the plugin's settings through probe exports.
 */
#include "native_host.h"

#include <filesystem>

namespace scenario {

NativeHost::NativeHost(std::string pluginPath) : sim_(std::move(pluginPath)) {}

void NativeHost::writeSettings(const std::optional<std::string>& bytes) {
    if (bytes) {
        sim_.writeSettings(*bytes);
    } else {
        // Removing a file that is already absent is not treated as an error here, and any other
        // error is ignored as well.
        std::error_code ignored;
        std::filesystem::remove(sim_.settingsPath(), ignored);
    }
}

std::optional<std::string> NativeHost::readSettings() {
    if (!sim_.settingsExist()) return std::nullopt;
    return sim_.readSettings();
}

void NativeHost::load() { sim_.load(); }

void NativeHost::unload() { sim_.unload(); }

void NativeHost::keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                          int32_t wasDown, int32_t released) {
    sim_.keyEvent(key, repeats, scanCode, extended, altHeld, wasDown, released);
}

Frame NativeHost::runFrame() { return sim_.runFrame(); }

std::vector<std::string> NativeHost::takeProblems() {
    const std::vector<std::string>& all = sim_.problems();
    // Returns only the problems added since the previous call, which relies on sim_.problems()
    // never shrinking.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(problemsSeen_), all.end());
    problemsSeen_ = all.size();
    return fresh;
}

std::optional<SettingsValues> NativeHost::peekSettings() {
    auto menu = sim_.probe<uint32_t()>("probeMenuHotkey");
    auto silencer = sim_.probe<uint32_t()>("probeSilencerHotkey");
    auto toggle = sim_.probe<bool()>("probeSilencerToggleEnabled");
    // A plugin without all three probes yields nullopt, and expect settings then skips its exact
    // comparison.
    if (menu == nullptr || silencer == nullptr || toggle == nullptr) return std::nullopt;
    SettingsValues values;
    values.menuHotkey = menu();
    values.silencerHotkey = silencer();
    values.silencerToggle = toggle();
    return values;
}

}  // namespace scenario
