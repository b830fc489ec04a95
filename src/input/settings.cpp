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

namespace {

struct KeptKey {
    const char* section;
    const char* key;
};

// The keys besides the switch that loadSettings reads: a write of the switch
// must leave each of them reading what it read before.
constexpr KeptKey keptKeys[] = {
    {"Hotkeys", "MenuHotkey"},
    {"Hotkeys", "SilencerHotkey"},
};
constexpr int KeptKeyCount = sizeof keptKeys / sizeof keptKeys[0];

struct Reading {
    bool hasValue;  // false: missing or empty, so the read answers the default given
    uint32_t value;
};

// Two reads with different defaults tell a value from a missing key.
Reading readKey(const KeptKey& kept) {
    const uint32_t value = GetPrivateProfileIntA(kept.section, kept.key, 0, SettingsFileName);
    return {value == GetPrivateProfileIntA(kept.section, kept.key, 1, SettingsFileName), value};
}

// Writes value in decimal, which reads back as the same 32 bits.
void writeKey(const KeptKey& kept, uint32_t value) {
    char text[11];
    int at = sizeof text - 1;
    text[at] = '\0';
    do {
        text[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    WritePrivateProfileStringA(kept.section, kept.key, text + at, SettingsFileName);
}

bool switchReads(bool enabled) {
    return (GetPrivateProfileIntA("Toggles", "SilencerToggle", enabled ? 0 : 1, SettingsFileName) != 0) == enabled;
}

}  // namespace

void saveSilencerToggle(bool enabled) {
    Reading before[KeptKeyCount];
    for (int i = 0; i < KeptKeyCount; ++i) before[i] = readKey(keptKeys[i]);
    // The outcome is not looked at: a failed write leaves the old value for
    // the next load, and the switch still changes in memory.
    const char* value = enabled ? " 1" : " 0";
    WritePrivateProfileStringA("Toggles", "SilencerToggle", value, SettingsFileName);
    // The write rewrites the whole file, cutting every name and value at a
    // NUL along with the blanks before it. A name or header left in front of
    // ours can then hide what we wrote or a key we read, and a quoted value
    // that ended in blanks reads anew. The file is tidy now, so one more
    // write lands where the next read looks.
    if (!switchReads(enabled)) WritePrivateProfileStringA("Toggles", "SilencerToggle", value, SettingsFileName);
    for (int i = 0; i < KeptKeyCount; ++i) {
        if (!before[i].hasValue) continue;
        const Reading after = readKey(keptKeys[i]);
        if (!after.hasValue || after.value != before[i].value) writeKey(keptKeys[i], before[i].value);
    }
}

// The settings are in place before the loader calls DllMain, so before the
// first key event and the first frame.
[[maybe_unused]] static const bool settingsLoadedAtStartup = (loadSettings(), true);
