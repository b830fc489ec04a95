// The plugin's three settings, read once at load from ./Brassfit.ini.
#pragma once

#include <cstdint>

struct Settings {
    uint32_t menuHotkey;          // virtual-key code whose release opens and closes the menu
    uint32_t silencerHotkey;      // virtual-key code whose release toggles the silencer
    bool silencerToggleEnabled;   // the silencer hotkey is served only while set
};

constexpr uint32_t DefaultMenuHotkey = 116;     // F5
constexpr uint32_t DefaultSilencerHotkey = 79;  // O

extern Settings settings;

extern const char* const SettingsFileName;

// Reads the three keys, each falling back to its own default.
void loadSettings();
// Stores the switch's new state as " 1" or " 0"; the caller flips it in memory.
// Where the platform's rewrite of an untidy file would hide the switch or
// change what a hotkey reads, the value is written once more.
void saveSilencerToggle(bool enabled);
