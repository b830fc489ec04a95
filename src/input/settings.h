// The plugin's settings, read once at load from ./Brassfit.ini.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The menu's own buttons, by virtual-key code; 255 or more: that button has no key.
struct MenuKeys {
    uint32_t select;
    uint32_t back;
    uint32_t up;
    uint32_t down;
};

// Controller navigation of the menu; off unless the file turns it on.
struct GamepadSettings {
    bool enabled;
    uint32_t openHold;  // control held while openPress is pressed opens the menu; 360 or more: none
    uint32_t openPress;
};

struct Settings {
    uint32_t menuHotkey;         // virtual-key code whose release opens and closes the menu
    uint32_t silencerHotkey;     // virtual-key code whose release toggles the silencer
    bool silencerToggleEnabled;  // the silencer hotkey is served only while set
    MenuKeys menuKeys;
    bool scaleWithScreen;  // menu pixels are pixels of a 720-line screen
    GamepadSettings gamepad;
    bool onePerKind;      // a toggle switches the kind as one: all of it off, or its first accepted hash on
    bool noFitMessage;    // a toggle that finds nothing the weapon takes says so
    bool cycle;           // a toggle steps through the kind's accepted hashes, then none; decides over onePerKind
    bool componentNames;  // a give's or remove's message names the component in the game's words
    // Menu row 0 says so when the file did not take the switch.
    bool notSavedMessage;
    // The held weapon's own components are looked up in the game's shop data.
    bool discoverComponents;
    // Every text the plugin shows is in the language the game is set to.
    bool gameLanguage;
    // What the plugin read and did goes to Brassfit.log, for a player to send.
    bool logFile;
    // The menu has the weapon's finish too: the tint and livery rows, and the livery kind is walked.
    bool finish;
    // Each row's mark is a text of its own, flush against the box's right edge.
    bool marksRight;
    // The menu has a Mk II weapon's upgrades too: the muzzle and barrel rows, and both kinds are walked.
    bool upgrades;
    // A row the weapon in hand takes nothing of is drawn dim, and the highlight passes over it.
    bool dimNoFit;
};

// The switches that add rows to the menu, and kinds to the walk; Always for none.
enum class Feature : uint8_t { Always, Finish, Upgrades };
// Whether the switch is on (Always always is).
bool featureOn(Feature feature);

constexpr uint32_t DefaultMenuHotkey = 116;                     // F5
constexpr uint32_t DefaultSilencerHotkey = 79;                  // O
constexpr MenuKeys DefaultMenuKeys = {0x65, 0x60, 0x68, 0x62};  // keypad 5, 0, 8, 2
constexpr uint32_t DefaultOpenHold = 206;                       // RB
constexpr uint32_t DefaultOpenPress = 189;                      // d-pad left

extern Settings settings;

extern const char* const SettingsFileName;

// Every key loadSettings reads, as the plugin holds it (a switch as 0 or 1),
// in the order it reads them: for the log.
struct SettingValue {
    const char* section;
    const char* key;
    uint32_t value;
};
constexpr size_t SettingKeyCount = 23;
SettingValue settingValue(size_t index);

// Reads every key, each falling back to its own default. The extra component
// hashes of [Components] are the catalogue's, read after these
// (loadExtraComponents).
void loadSettings();
// Stores the switch's new state as " 1" or " 0" with one write, nothing
// else; the caller flips it in memory. Answers whether the write reported
// success; only [Messages] NotSaved looks at that.
bool saveSilencerToggle(bool enabled);
