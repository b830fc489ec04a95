#include "sim/scenario/settings_readback.h"

#include <algorithm>
#include <optional>

#include "sim/frame_reader.h"
#include "sim/scenario/scenario_format.h"
#include "sim/vocabulary.h"

namespace scenario {

namespace {

// Keys 0..KeyCount-1 are tried; a setting of KeyCount or more means no key.
constexpr uint32_t KeyCount = 255;

// Which keys open the menu and toggle the silencer, on a fresh load.
struct Observed {
    std::vector<uint32_t> menuKeys;
    std::vector<uint32_t> silencerKeys;
    int toggle = -1;  // row 0's mark, -1 when the menu never opened
    std::optional<SettingsValues> exact;
};

std::string keyList(const std::vector<uint32_t>& keys) {
    if (keys.empty()) return "no key";
    std::string out;
    for (uint32_t key : keys) out += (out.empty() ? "key " : ", ") + std::to_string(key);
    return out;
}

// The frame gave or removed the silencer, as the silencer hotkey does.
bool togglesSilencer(const FrameReading& reading) {
    const auto has = [](const std::vector<uint32_t>& components) {
        return std::find(components.begin(), components.end(), vocab::component::Silencer) != components.end();
    };
    return has(reading.componentsGiven) || has(reading.componentsRemoved);
}

// Releases every key in turn on the freshly loaded plugin; stuck says
// why when a menu it opened would not close again.
Observed scanKeys(Host& host, const ReadbackHooks& hooks, std::string& stuck) {
    Observed seen;
    seen.exact = host.peekSettings();
    hooks.frame();
    for (uint32_t key = 0; key < KeyCount; ++key) {
        host.keyEvent(key, 1, 0, 0, 0, 1, 1);
        const FrameReading first = readFrame(hooks.frame());
        if (togglesSilencer(first)) seen.silencerKeys.push_back(key);
        const MenuView& view = first.menu;
        if (!view.open) continue;
        seen.menuKeys.push_back(key);
        seen.toggle = view.rowMark[0];
        // Past the opening phase, then a second release of the same key:
        // the menu hotkey closes the menu whatever the menu keys are.
        for (int i = 0; i < 12; ++i) hooks.frame();
        host.keyEvent(key, 1, 0, 0, 0, 1, 1);
        bool closed = false;
        for (int i = 0; i < 40 && !closed; ++i) closed = !readFrame(hooks.frame()).menu.open;
        hooks.frame();
        if (!closed) {
            stuck = "reading the settings back: the menu opened by key " + std::to_string(key) + " did not close";
            break;
        }
    }
    return seen;
}

void restore(Host& host, const ReadbackHooks& hooks, const World& saved, uint32_t clock) {
    if (host.loaded()) hooks.unload();
    World& world = host.world();
    world.player = saved.player;
    world.weapon = saved.weapon;
    world.accepted = saved.accepted;
    world.attached = saved.attached;
    world.screenWidth = saved.screenWidth;
    world.screenHeight = saved.screenHeight;
    world.textLines = saved.textLines;
    world.pending = saved.pending;
    host.setClock(clock);
    host.setFrameStep(hooks.frameStep);
}

Observed observe(Host& host, const ReadbackHooks& hooks, std::string& stuck) {
    const World saved = host.world();
    const uint32_t savedClock = host.now();
    World& world = host.world();
    world.accepted = {vocab::component::Silencer};
    world.attached.clear();
    world.screenWidth = 1920;
    world.screenHeight = 1080;
    world.textLines = 1;
    host.setFrameStep(DefaultStep);
    Observed seen;
    try {
        host.load();
        seen = scanKeys(host, hooks, stuck);
    } catch (...) {
        restore(host, hooks, saved, savedClock);
        throw;
    }
    restore(host, hooks, saved, savedClock);
    return seen;
}

}  // namespace

std::vector<std::string> readSettingsBack(Host& host, const SettingsValues& wanted, const ReadbackHooks& hooks) {
    std::vector<std::string> differences;
    std::string stuck;
    const Observed seen = observe(host, hooks, stuck);
    if (!stuck.empty()) differences.push_back(stuck);
    const auto keysFor = [](uint32_t value) {
        return value < KeyCount ? std::vector<uint32_t>{value} : std::vector<uint32_t>{};
    };
    const std::vector<uint32_t> menuKeys = keysFor(wanted.menuHotkey);
    if (seen.menuKeys != menuKeys)
        differences.push_back("the menu opens with " + keyList(seen.menuKeys) + ", expected " + keyList(menuKeys));
    // The menu takes the release first when both hotkeys are the same key.
    const std::vector<uint32_t> silencerKeys = wanted.silencerToggle && wanted.silencerHotkey != wanted.menuHotkey
                                                   ? keysFor(wanted.silencerHotkey)
                                                   : std::vector<uint32_t>{};
    if (seen.silencerKeys != silencerKeys)
        differences.push_back("the silencer toggles with " + keyList(seen.silencerKeys) + ", expected " +
                              keyList(silencerKeys));
    if (seen.toggle >= 0 && (seen.toggle == 1) != wanted.silencerToggle)
        differences.push_back(std::string("menu row 0 shows the silencer hotkey ") + (seen.toggle == 1 ? "on" : "off"));
    if (seen.exact) {
        const SettingsValues& exact = *seen.exact;
        if (exact.menuHotkey != wanted.menuHotkey || exact.silencerHotkey != wanted.silencerHotkey ||
            exact.silencerToggle != wanted.silencerToggle)
            differences.push_back("the plugin holds menu=" + std::to_string(exact.menuHotkey) +
                                  " silencer=" + std::to_string(exact.silencerHotkey) +
                                  " toggle=" + std::to_string(exact.silencerToggle ? 1 : 0));
    }
    return differences;
}

}  // namespace scenario
