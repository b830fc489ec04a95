/*
 * Adapts the scenario Host interface onto a SimHost, mostly by forwarding each call to the
 * matching SimHost member or field. The rest turns scenario-level requests into file-system and
 * environment changes on the simulated host: settings present or absent, where and how the log
 * sits, and what form LOCALAPPDATA takes. Exact settings come from probe functions looked up by
 * name in the loaded plugin.
 */
#include "sim/scenario/sim_scenario_host.h"

#include <filesystem>
#include <fstream>

namespace scenario {

SimScenarioHost::SimScenarioHost(std::string pluginPath) : sim_(std::move(pluginPath)) {}

// A null optional means the settings file must not exist; the error_code overload makes removing
// an already missing file a no-op rather than a throw.
void SimScenarioHost::writeSettings(const std::optional<std::string>& bytes) {
    if (bytes) {
        sim_.writeSettings(*bytes);
    } else {
        std::error_code ignored;
        std::filesystem::remove(sim_.settingsPath(), ignored);
    }
}

// Returns nullopt when no file exists, so an absent file and an empty one stay distinct.
std::optional<std::string> SimScenarioHost::readSettings() {
    if (!sim_.settingsExist()) return std::nullopt;
    return sim_.readSettings();
}

// The hold is released first so remove_all can clear whatever was at the log path, file or folder;
// Held writes the bytes and only then holds the file, and any place other than these three leaves
// nothing there.
void SimScenarioHost::placeLog(LogPlace place, const std::string& bytes) {
    sim_.holdLog(false);
    std::filesystem::remove_all(sim_.logPath());
    if (place == LogPlace::Folder) std::filesystem::create_directory(sim_.logPath());
    if (place == LogPlace::File || place == LogPlace::Held)
        std::ofstream(sim_.logPath(), std::ios::binary | std::ios::trunc) << bytes;
    if (place == LogPlace::Held) sim_.holdLog(true);
}

// Missing removes the variable; Folder turns backslashes into slashes, roots the text under the
// users directory and creates it, so "A\\B" becomes usersDir + "/A/B"; any other form sets the
// text as given.
void SimScenarioHost::setLocalAppData(AppData how, const std::string& text) {
    if (how == AppData::Missing) {
        sim_.environment.erase("LOCALAPPDATA");
        return;
    }
    std::string value = text;
    if (how == AppData::Folder) {
        for (char& c : value)
            if (c == '\\') c = '/';
        value = sim_.usersDir() + "/" + value;
        std::filesystem::create_directories(value);
    }
    sim_.environment["LOCALAPPDATA"] = value;
}

void SimScenarioHost::load() { sim_.load(); }

void SimScenarioHost::unload() { sim_.unload(); }

void SimScenarioHost::keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                               int32_t wasDown, int32_t released) {
    sim_.keyEvent(key, repeats, scanCode, extended, altHeld, wasDown, released);
}

Frame SimScenarioHost::runFrame() { return sim_.runFrame(); }

std::vector<std::string> SimScenarioHost::takeProblems() { return sim_.core().freshProblems(); }

// Gives nullopt unless all three probes are found, so a plugin lacking any probe yields no exact
// values.
std::optional<SettingsValues> SimScenarioHost::peekSettings() {
    auto menu = sim_.probe<uint32_t()>("probeMenuHotkey");
    auto silencer = sim_.probe<uint32_t()>("probeSilencerHotkey");
    auto toggle = sim_.probe<bool()>("probeSilencerToggleEnabled");
    if (menu == nullptr || silencer == nullptr || toggle == nullptr) return std::nullopt;
    SettingsValues values;
    values.menuHotkey = menu();
    values.silencerHotkey = silencer();
    values.silencerToggle = toggle();
    return values;
}

}  // namespace scenario
