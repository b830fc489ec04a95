#include "src/input/settings.h"

#include "src/core/log_file.h"
#include "src/platform/host_api.h"

// Live settings; the defaults stand until loadSettings has read the file.
// clang-format off
Settings settings = {
    DefaultMenuHotkey, DefaultSilencerHotkey, true, DefaultMenuKeys,
    false,                                      // scaleWithScreen
    {false, DefaultOpenHold, DefaultOpenPress}, // gamepad
    false, false,                               // onePerKind, noFitMessage
    false, false,                               // cycle, componentNames
    false,                                      // notSavedMessage
    false,                                      // discoverComponents
    false,                                      // gameLanguage
    false,                                      // logFile
    false,                                      // finish
    false,                                      // marksRight
    false,                                      // upgrades
    false,                                      // dimNoFit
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
    {"Toggles", "Cycle", 0, nullptr, &settings.cycle},
    {"Messages", "Names", 0, nullptr, &settings.componentNames},
    {"Messages", "NotSaved", 0, nullptr, &settings.notSavedMessage},
    {"Messages", "GameLanguage", 0, nullptr, &settings.gameLanguage},
    {"Components", "Discover", 0, nullptr, &settings.discoverComponents},
    {"Log", "File", 0, nullptr, &settings.logFile},
    {"Menu", "Finish", 0, nullptr, &settings.finish},
    {"Menu", "MarksRight", 0, nullptr, &settings.marksRight},
    {"Menu", "Upgrades", 0, nullptr, &settings.upgrades},
    {"Menu", "DimNoFit", 0, nullptr, &settings.dimNoFit},
};
static_assert(sizeof settingKeys / sizeof settingKeys[0] == SettingKeyCount, "SettingKeyCount counts the table");
// The switch, the one key the plugin writes.
constexpr const SettingKey& SwitchKey = settingKeys[0];

uint32_t readKey(const SettingKey& key, uint32_t defaultValue) {
    return GetPrivateProfileIntA(key.section, key.key, static_cast<int32_t>(defaultValue), SettingsFileName);
}

// A write of the settings file that answered 0.
void logRefusedWrite(const char* section, const char* key, const char* value, const char* fileName) {
    logText("write [");
    logText(section);
    logText("] ");
    logText(key);
    logText("=\"");
    logText(value);
    logText("\" to ");
    logText(fileName);
    logText(" answered 0");
    logLineEnd();
}

}  // namespace

void loadSettings() {
    for (const SettingKey& key : settingKeys) {
        const uint32_t value = readKey(key, key.defaultValue);
        if (key.enabled != nullptr) *key.enabled = value != 0;
        else *key.value = value;
    }
}

SettingValue settingValue(size_t index) {
    const SettingKey& key = settingKeys[index];
    return {key.section, key.key, key.enabled != nullptr ? (*key.enabled ? 1u : 0u) : *key.value};
}

bool saveSilencerToggle(bool enabled) {
    // One call, inside the game's frame, and nothing read back. A failed
    // write leaves the old value for the next load, and the switch still
    // changes in memory. What the platform's rewrite does to a damaged file
    // (one with NUL bytes in its names) is the platform's own doing.
    const char* const value = enabled ? " 1" : " 0";
    const bool written = WritePrivateProfileStringA(SwitchKey.section, SwitchKey.key, value, SettingsFileName) != 0;
    if (!written) logRefusedWrite(SwitchKey.section, SwitchKey.key, value, SettingsFileName);
    return written;
}

bool featureOn(Feature feature) {
    return feature == Feature::Finish ? settings.finish : feature == Feature::Upgrades ? settings.upgrades : true;
}
