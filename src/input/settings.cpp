#include "src/input/settings.h"

#include "src/attachments/extra_components.h"
#include "src/platform/host_api.h"

// Live settings; the defaults stand until loadSettings has read the file.
// clang-format off
Settings settings = {
    DefaultMenuHotkey, DefaultSilencerHotkey, true, DefaultMenuKeys,
    false,                                      // scaleWithScreen
    {false, DefaultOpenHold, DefaultOpenPress}, // gamepad
    false, false,                               // onePerKind, noFitMessage
};
// clang-format on

const char* const SettingsFileName = "./Brassfit.ini";

namespace {

// One key of the file and where its value goes: stored as read, or, for a
// switch, as whether it is non-zero.
struct SettingKey {
    const char* section;
    const char* key;
    uint32_t defaultValue;
    uint32_t* value;
    bool* enabled;
};

// Every key the plugin reads, in the order it reads them; the switch first.
constexpr SettingKey settingKeys[] = {
    {"Toggles", "SilencerToggle", 1, nullptr, &settings.silencerToggleEnabled},
    {"Hotkeys", "MenuHotkey", DefaultMenuHotkey, &settings.menuHotkey, nullptr},
    {"Hotkeys", "SilencerHotkey", DefaultSilencerHotkey, &settings.silencerHotkey, nullptr},
    {"MenuKeys", "Select", DefaultMenuKeys.select, &settings.menuKeys.select, nullptr},
    {"MenuKeys", "Back", DefaultMenuKeys.back, &settings.menuKeys.back, nullptr},
    {"MenuKeys", "Up", DefaultMenuKeys.up, &settings.menuKeys.up, nullptr},
    {"MenuKeys", "Down", DefaultMenuKeys.down, &settings.menuKeys.down, nullptr},
    {"Menu", "ScaleWithScreen", 0, nullptr, &settings.scaleWithScreen},
    {"Gamepad", "Enabled", 0, nullptr, &settings.gamepad.enabled},
    {"Gamepad", "OpenHold", DefaultOpenHold, &settings.gamepad.openHold, nullptr},
    {"Gamepad", "OpenPress", DefaultOpenPress, &settings.gamepad.openPress, nullptr},
    {"Toggles", "OnePerKind", 0, nullptr, &settings.onePerKind},
    {"Messages", "NoFit", 0, nullptr, &settings.noFitMessage},
};
constexpr int SettingKeyCount = sizeof settingKeys / sizeof settingKeys[0];
// The switch, the one key the plugin writes; a write of it must leave every
// other key reading what it read.
constexpr const SettingKey& SwitchKey = settingKeys[0];
constexpr int FirstKeptKey = 1;

uint32_t readKey(const SettingKey& key, uint32_t defaultValue) {
    return GetPrivateProfileIntA(key.section, key.key, static_cast<int32_t>(defaultValue), SettingsFileName);
}

struct Reading {
    bool hasValue;  // false: missing or empty, so the read answers the default given
    uint32_t value;
};

// Two reads with different defaults tell a value from a missing key.
Reading readingOf(const SettingKey& key) {
    const uint32_t value = readKey(key, 0);
    return {value == readKey(key, 1), value};
}

// Writes value in decimal, which reads back as the same 32 bits.
void writeKey(const SettingKey& key, uint32_t value) {
    char text[11];
    int at = sizeof text - 1;
    text[at] = '\0';
    do {
        text[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    WritePrivateProfileStringA(key.section, key.key, text + at, SettingsFileName);
}

bool switchReads(bool enabled) { return (readKey(SwitchKey, enabled ? 0 : 1) != 0) == enabled; }

void writeSwitch(const char* value) {
    WritePrivateProfileStringA(SwitchKey.section, SwitchKey.key, value, SettingsFileName);
}

}  // namespace

void loadSettings() {
    for (const SettingKey& key : settingKeys) {
        const uint32_t value = readKey(key, key.defaultValue);
        if (key.enabled != nullptr) *key.enabled = value != 0;
        else *key.value = value;
    }
    loadExtraComponents();
}

void saveSilencerToggle(bool enabled) {
    Reading before[SettingKeyCount];
    for (int i = FirstKeptKey; i < SettingKeyCount; ++i) before[i] = readingOf(settingKeys[i]);
    // The outcome is not looked at: a failed write leaves the old value for
    // the next load, and the switch still changes in memory.
    const char* value = enabled ? " 1" : " 0";
    writeSwitch(value);
    // The write rewrites the whole file, cutting every name and value at a
    // NUL along with the blanks before it. A name or header left in front of
    // ours can then hide what we wrote or a key we read, and a quoted value
    // that ended in blanks reads anew. The file is tidy now, so one more
    // write lands where the next read looks.
    if (!switchReads(enabled)) writeSwitch(value);
    for (int i = FirstKeptKey; i < SettingKeyCount; ++i) {
        if (!before[i].hasValue) continue;
        const Reading after = readingOf(settingKeys[i]);
        if (!after.hasValue || after.value != before[i].value) writeKey(settingKeys[i], before[i].value);
    }
}

// The settings are in place before the loader calls DllMain, so before the
// first key event and the first frame.
[[maybe_unused]] static const bool settingsLoadedAtStartup = (loadSettings(), true);
