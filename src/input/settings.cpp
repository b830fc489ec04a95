#include "settings.h"

#include "../platform/host_api.h"

// Live settings; the defaults stand until loadSettings has read the file.
Settings settings = {DefaultMenuHotkey,
                     DefaultSilencerHotkey,
                     true,
                     DefaultMenuKeys,
                     false,
                     {false, DefaultOpenHold, DefaultOpenPress}};

const char* const SettingsFileName = "./Brassfit.ini";

// One key as the profile function reads it: the file's value, or the default.
static uint32_t readKey(const char* section, const char* key, uint32_t defaultValue) {
    return GetPrivateProfileIntA(section, key, static_cast<int32_t>(defaultValue), SettingsFileName);
}

void loadSettings() {
    settings.silencerToggleEnabled = readKey("Toggles", "SilencerToggle", 1) != 0;
    settings.menuHotkey = readKey("Hotkeys", "MenuHotkey", DefaultMenuHotkey);
    settings.silencerHotkey = readKey("Hotkeys", "SilencerHotkey", DefaultSilencerHotkey);
    settings.menuKeys.select = readKey("MenuKeys", "Select", DefaultMenuKeys.select);
    settings.menuKeys.back = readKey("MenuKeys", "Back", DefaultMenuKeys.back);
    settings.menuKeys.up = readKey("MenuKeys", "Up", DefaultMenuKeys.up);
    settings.menuKeys.down = readKey("MenuKeys", "Down", DefaultMenuKeys.down);
    settings.scaleWithScreen = readKey("Menu", "ScaleWithScreen", 0) != 0;
    settings.gamepad.enabled = readKey("Gamepad", "Enabled", 0) != 0;
    settings.gamepad.openHold = readKey("Gamepad", "OpenHold", DefaultOpenHold);
    settings.gamepad.openPress = readKey("Gamepad", "OpenPress", DefaultOpenPress);
}

void saveSilencerToggle(bool enabled) {
    // The outcome is not looked at: a failed write leaves the old value for
    // the next load, and the switch still changes in memory.
    WritePrivateProfileStringA("Toggles", "SilencerToggle", enabled ? " 1" : " 0", SettingsFileName);
}

// The settings are in place before the loader calls DllMain, so before the
// first key event and the first frame.
[[maybe_unused]] static const bool settingsLoadedAtStartup = (loadSettings(), true);
