#include "settings.h"

#include "../platform/host_api.h"

// Live settings; the defaults stand until loadSettings has read the file.
Settings settings = {DefaultMenuHotkey, DefaultSilencerHotkey, true};

const char* const SettingsFileName = "./Brassfit.ini";

void loadSettings() {
    settings.silencerToggleEnabled = GetPrivateProfileIntA("Toggles", "SilencerToggle", 1, SettingsFileName) != 0;
    settings.menuHotkey = GetPrivateProfileIntA("Hotkeys", "MenuHotkey", DefaultMenuHotkey, SettingsFileName);
    settings.silencerHotkey =
        GetPrivateProfileIntA("Hotkeys", "SilencerHotkey", DefaultSilencerHotkey, SettingsFileName);
}

void saveSilencerToggle(bool enabled) {
    // The outcome is not looked at: a failed write leaves the old value for
    // the next load, and the switch still changes in memory.
    WritePrivateProfileStringA("Toggles", "SilencerToggle", enabled ? " 1" : " 0", SettingsFileName);
}

// The settings are in place before the loader calls DllMain, so before the
// first key event and the first frame.
[[maybe_unused]] static const bool settingsLoadedAtStartup = (loadSettings(), true);
