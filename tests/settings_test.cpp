// The three settings as the plugin reads them at load, and the switch written back.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "sim/profile/profile_ini.h"
#include "tests/test_support.h"

namespace {

// One row of the parameterised load test. The file content is written verbatim, and the three
// expected values are what the plugin should report after loading it. In this table, rows that
// leave a key out expect 116 for the menu hotkey, 79 for the silencer hotkey and the switch on.
struct SettingsCase {
    const char* what;
    const char* file;  // nullptr: no settings file
    uint32_t menuHotkey;
    uint32_t silencerHotkey;
    bool silencerToggleEnabled;
};

// Each row changes one thing against those fallbacks. For example, SilencerToggle=5 still reads as
// on, MenuHotkey=1 under [Other] leaves 116 in place, and the commented-out ;MenuHotkey=1 loses to
// MenuHotkey=119 even with CRLF line ends.
const SettingsCase settingsCases[] = {
    {"no file", nullptr, 116, 79, true},
    {"empty file", "", 116, 79, true},
    {"switch off", "[Toggles]\nSilencerToggle=0\n", 116, 79, false},
    {"any non-zero value enables", "[Toggles]\nSilencerToggle=5\n", 116, 79, true},
    {"the plugin's own writes", "[Toggles]\nSilencerToggle= 0\n", 116, 79, false},
    {"only MenuHotkey", "[Hotkeys]\nMenuHotkey=117\n", 117, 79, true},
    {"hotkeys kept as read, however large", "[Hotkeys]\nMenuHotkey=255\nSilencerHotkey=70000\n", 255, 70000, true},
    {"names match case-insensitively", "[hotkeys]\nmenuhotkey = 118\n[TOGGLES]\nsilencertoggle=0\n", 118, 79, false},
    {"keys in another section are not ours", "[Other]\nMenuHotkey=1\n[Hotkeys]\nSilencerHotkey=80\n", 116, 80, true},
    {"comments and CRLF", "; settings\r\n[Hotkeys]\r\n;MenuHotkey=1\r\nMenuHotkey=119\r\n", 119, 79, true},
};

class SettingsTest : public PluginTest, public ::testing::WithParamInterface<SettingsCase> {};

}  // namespace

// The settings file is written only for rows that have one, so the "no file" row really loads with
// no file present.
TEST_P(SettingsTest, ReadAtAttachEachKeyOnItsOwn) {
    const SettingsCase& c = GetParam();
    if (c.file != nullptr) host.writeSettings(c.file);
    host.load();
    EXPECT_EQ(host.probe<uint32_t()>("probeMenuHotkey")(), c.menuHotkey);
    EXPECT_EQ(host.probe<uint32_t()>("probeSilencerHotkey")(), c.silencerHotkey);
    EXPECT_EQ(silencerToggleEnabled(), c.silencerToggleEnabled);
    // For the "no file" row this shows that loading does not create the file.
    EXPECT_EQ(host.settingsExist(), c.file != nullptr) << "loading never writes";
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTest, ::testing::ValuesIn(settingsCases), CaseNamedByWhat());

// Each expected vector is built by defaultsWith from the listed index/value pairs and compared
// whole against settingValues(), so any change outside the listed entries also fails.
TEST_F(PluginTest, MenuKeysScalingControllerAndToggleOptionsAreReadLikeTheHotkeys) {
    using namespace setting;
    struct Case {
        const char* what;
        const char* file;              // nullptr: no settings file
        std::vector<uint32_t> values;  // as settingValues() lists them
    };
    // The rows separate two readings. Switches are folded to 1 for any non-zero value
    // (ScaleWithScreen=2 gives 1, MarksRight=-7 gives 1). IDs are kept as read: OpenPress=360
    // stays 360, Back=-1 wraps to 0xFFFFFFFF, Up=0x26 gives 38, and "40 ; arrow" gives 40. Text
    // such as "right" or "yes" gives the same vector as no key at all. The last row puts every key
    // under a wrong section and expects nothing to change.
    const Case cases[] = {
        {"no file", nullptr, defaultsWith({})},
        {"a keyboard without a keypad", "[MenuKeys]\nSelect=13\nBack=46\nUp=38\nDown=40\n",
         defaultsWith({{Select, 13}, {Back, 46}, {Up, 38}, {Down, 40}})},
        {"blanks, signs, hexadecimal, trailing text, empty",
         "[MenuKeys]\nSelect= 13 \nBack=-1\nUp=0x26\nDown=40 ; arrow\n[Gamepad]\nOpenHold=\n",
         defaultsWith({{Select, 13}, {Back, 0xFFFFFFFF}, {Up, 38}, {Down, 40}})},
        {"options on, IDs kept as read", "[Menu]\nScaleWithScreen=2\n[Gamepad]\nEnabled=1\nOpenHold=7\nOpenPress=360\n",
         defaultsWith({{ScaleWithScreen, 1}, {GamepadEnabled, 1}, {OpenHold, 7}, {OpenPress, 360}})},
        {"one switch per kind, the no-fit and the not-saved word",
         "[Toggles]\nOnePerKind=1\n[Messages]\nNoFit=-1\nNotSaved=2\n",
         defaultsWith({{OnePerKind, 1}, {NoFit, 1}, {NotSaved, 1}})},
        {"the cycle and the components' names", "[Toggles]\nCycle=3\n[Messages]\nNames=1\n",
         defaultsWith({{Cycle, 1}, {Names, 1}})},
        {"the game's language", "[Messages]\nGameLanguage=5\n", defaultsWith({{GameLanguage, 1}})},
        {"the shop data looked up", "[Components]\nDiscover=7\n", defaultsWith({{Discover, 1}})},
        {"the log", "[Log]\nFile=0x10\n", defaultsWith({{LogFile, 1}})},
        {"the weapon's finish", "[Menu]\nFinish=9\n", defaultsWith({{Finish, 1}})},
        {"the marks at the right, any non-zero value", "[Menu]\nMarksRight=-7\n", defaultsWith({{MarksRight, 1}})},
        {"the marks at the right, garbage is 0", "[Menu]\nMarksRight=right\n", defaultsWith({})},
        {"the Mk II's upgrades, any non-zero value", "[Menu]\nUpgrades=0x2\n", defaultsWith({{Upgrades, 1}})},
        {"the Mk II's upgrades, garbage is 0", "[Menu]\nUpgrades=yes\n", defaultsWith({})},
        {"dim rows, any non-zero value", "[Menu]\nDimNoFit=3\n", defaultsWith({{DimNoFit, 1}})},
        {"dim rows, garbage is 0", "[Menu]\nDimNoFit=on\n", defaultsWith({})},
        {"each key in its own section only",
         "[Hotkeys]\nSelect=1\n[MenuKeys]\nScaleWithScreen=1\nEnabled=1\nNoFit=1\nNames=1\n[Messages]\nOnePerKind=1\n"
         "Cycle=1\nDiscover=1\n[Toggles]\nNotSaved=1\nGameLanguage=1\n[Components]\nFile=1\n[Log]\nFinish=1\n"
         "MarksRight=1\n[Messages]\nUpgrades=1\n[Toggles]\nDimNoFit=1\n",
         defaultsWith({})},
    };
    // The same host loads every case in turn, so each row's expectation also depends on nothing
    // being carried over from the row before.
    eachCase(cases, [&](const Case& c) {
        if (c.file != nullptr) host.writeSettings(c.file);
        host.load();
        EXPECT_EQ(settingValues(), c.values);
    });
}

// The extras of one kind are read as a numbered list; each row states which kind's list is
// checked.
TEST_F(PluginTest, ExtraComponentsAreReadInNumberOrderUntilTheFirstZeroAtMostThirtyTwo) {
    using vocab::Flashlight;
    using vocab::Grip;
    using vocab::Magazine;
    using vocab::Scope;
    using vocab::Silencer;
    // Thirty-three Flashlight keys with values 0x7001 to 0x7021. Only the first thirty-two (up to
    // 0x7020) are expected, so the 33rd key must be ignored.
    std::string thirtyThree = "[Components]\n";
    std::vector<uint32_t> firstThirtyTwo;
    for (uint32_t n = 1; n <= 33; ++n) {
        thirtyThree += "Flashlight" + std::to_string(n) + "=" + std::to_string(0x7000 + n) + "\n";
        if (n <= 32) firstThirtyTwo.push_back(0x7000 + n);
    }
    struct Case {
        const char* what;
        std::string file;
        int kind;
        std::vector<uint32_t> extras;
    };
    // The Silencer row expects number order, not file order: 0xAC42DF71, then 77, then -2 as
    // 0xFFFFFFFE. In the Scope row only 9 survives, after three values the row expects to be
    // skipped. In the row for another kind, Scope1=9 repeats Silencer1 and Scope3=10 repeats
    // Scope2, so both are dropped and {10} remains. "Grip01" and "Grip 1" are not read as Grip1,
    // so that list is empty.
    const Case cases[] = {
        {"no section", "[Toggles]\nSilencerToggle=1\n", Silencer, {}},
        {"numbers, not file order; hexadecimal, decimal, negative",
         "[components]\nsilencer3=-2\nSilencer1=0xAC42DF71\nSilencer2=77\n",
         Silencer,
         {0xAC42DF71, 77, 0xFFFFFFFE}},
        {"a missing number ends the list", "[Components]\nMagazine1=5\nMagazine3=6\n", Magazine, {5}},
        {"an empty value ends it", "[Components]\nMagazine1=5\nMagazine2=\nMagazine3=6\n", Magazine, {5}},
        {"so does a 0", "[Components]\nGrip1=0\nGrip2=6\n", Grip, {}},
        {"a catalogue hash of any kind is skipped, the list goes on",
         "[Components]\nScope1=0x9D2FBF29\nScope2=0x65EA7EBB\nScope3=0x0C164F53\nScope4=9\n",
         Scope,
         {9}},
        {"an earlier extra of another kind is skipped",
         "[Components]\nSilencer1=9\nScope1=9\nScope2=10\nScope3=10\n",
         Scope,
         {10}},
        {"key names are the stem and the plain number", "[Components]\nGrip01=5\nGrip 1=6\n", Grip, {}},
        {"thirty-two at most", thirtyThree, Flashlight, firstThirtyTwo},
    };
    // loadWith takes the file text of each case; the result is checked only for the kind the row
    // names.
    eachCase(cases, [&](const Case& c) {
        loadWith(c.file);
        EXPECT_EQ(extraComponents(c.kind), c.extras);
    });
}

namespace {

// Opens the menu and selects row 0 once (the switch flips and is stored).
void flipSwitchInMenu(SimHost& host) {
    // A fixed 10 ms step makes the timing below land on the same frames every run.
    host.frameStepMs = 10;
    host.runFrame();
    // 116 is the menu hotkey when the file does not change it, so any file used with this helper
    // must leave MenuHotkey at 116 or unset. It is held for 20 ms, then 150 ms pass before the
    // selection.
    host.press(116);
    host.advance(20);
    host.release(116);
    host.runFor(150);
    // The key that selects the highlighted row 0 of the opened menu, which flips the switch and
    // stores it.
    host.press(0x65);
    host.runFrame();
    host.release(0x65);
    host.runFrame();
}

}  // namespace

// Starting with no file, the single write must create the file with just the [Toggles] section.
// The reload then shows the switch stays off and the unwritten hotkey keeps its fallback of 116.
TEST_F(PluginTest, SwitchWrittenWithNoFileCreatesOnlyItsSectionAndReadsBackAtNextLoad) {
    host.load();
    flipSwitchInMenu(host);
    EXPECT_FALSE(silencerToggleEnabled());
    ASSERT_TRUE(host.settingsExist());
    const std::string content = host.readSettings();
    EXPECT_NE(content.find("[Toggles]"), std::string::npos) << content;
    EXPECT_NE(content.find("SilencerToggle=0"), std::string::npos) << content;
    // No Hotkeys section or key is written, so only the switch is put in the file.
    EXPECT_EQ(content.find("Hotkeys"), std::string::npos) << content;
    host.unload();
    host.load();
    EXPECT_FALSE(silencerToggleEnabled());
    EXPECT_EQ(host.probe<uint32_t()>("probeMenuHotkey")(), 116u);
}

TEST_F(PluginTest, SwitchWriteKeepsEveryOtherKeyAndCommentAsTheRealCallDoes) {
    // The profile write rewrites the file the Windows way: lines end in CRLF and
    // blank lines go; every other key, value and comment stays, in its place.
    host.writeSettings(
        "; mine\n[Hotkeys]\nMenuHotkey=116\nSilencerHotkey=80\n\n[Toggles]\nSilencerToggle=1\n"
        "Other=keep me\n");
    host.load();
    flipSwitchInMenu(host);
    // The blank line before [Toggles] is gone, every line now ends in CRLF, and only the switch's
    // value changed.
    EXPECT_EQ(host.readSettings(),
              "; mine\r\n[Hotkeys]\r\nMenuHotkey=116\r\nSilencerHotkey=80\r\n[Toggles]\r\n"
              "SilencerToggle=0\r\nOther=keep me\r\n");
    host.unload();
    host.load();
    EXPECT_FALSE(silencerToggleEnabled());
    EXPECT_EQ(host.probe<uint32_t()>("probeSilencerHotkey")(), 80u);
}

// A directory placed at the settings path makes the write fail, while the switch must still change
// in memory.
TEST_F(PluginTest, FailedWriteStillFlipsTheSwitchInMemoryAndKeepsWorking) {
    std::filesystem::create_directory(host.settingsPath());  // a folder where the file should be
    // The silencer is made an accepted component, so only the switch being off explains why no
    // giveComponent call follows.
    host.world.accepted = {vocab::component::Silencer};
    host.load();
    flipSwitchInMenu(host);
    EXPECT_FALSE(silencerToggleEnabled());
    EXPECT_TRUE(std::filesystem::is_directory(host.settingsPath()));
    // The menu and the loop go on: the silencer hotkey is now ignored.
    host.press(0x60);
    // A couple of frames are run between the key changes so the loop sees each one.
    host.runFrames(2);
    host.release(0x60);
    host.release(79);
    host.runFrames(3);
    EXPECT_TRUE(callsNamed(allCalls(host), "giveComponent").empty());
}

// The file is made read-only before loading. The write after the flip must leave its bytes alone
// while the in-memory switch still turns off.
TEST_F(PluginTest, WriteToAReadOnlyFileLeavesItUntouchedAndStillFlipsTheSwitch) {
    const std::string before = "[Toggles]\r\nSilencerToggle=1\r\n[Hotkeys]\r\nMenuHotkey=116\r\n";
    host.writeSettings(before);
    // The assertion stops the test if the mode cannot be set, since the remaining checks assume
    // the write is refused.
    ASSERT_EQ(chmod(host.settingsPath().c_str(), 0444), 0);
    host.load();
    flipSwitchInMenu(host);
    EXPECT_FALSE(silencerToggleEnabled());
    EXPECT_EQ(host.readSettings(), before);
    host.unload();
    host.load();
    EXPECT_TRUE(silencerToggleEnabled()) << "the next load reads the old value";
}

// Each case loads a malformed file and runs two frames. The menu hotkey is not fixed to one value;
// it must equal what profileReadInt returns for the same file with 116 as the fallback.
TEST_F(PluginTest, BrokenSettingsFilesGiveDefinedValuesAndNeverCrash) {
    std::string garbage;
    // A fixed formula, so the garbage is the same bytes on every run.
    for (int i = 0; i < 70000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    const std::string longLine(100000, 'x');
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"70,000 bytes of garbage", garbage},
        {"a byte-order mark", "\xEF\xBB\xBF[Hotkeys]\nMenuHotkey=117\n"},
        {"a value of 100,000 bytes", "[Hotkeys]\nMenuHotkey=" + longLine + "\n"},
        {"a line of 100,000 bytes first", longLine + "\n[Hotkeys]\nMenuHotkey=117\n"},
        {"a key twice", "[Hotkeys]\nMenuHotkey=117\nMenuHotkey=118\n"},
        {"a NUL in a key", std::string("[Hotkeys]\nMenu\0Hotkey=117\n", 25)},
        {"a section never closed", "[Hotkeys\nMenuHotkey=117\n"},
        {"a key before any section", "MenuHotkey=117\n"},
    };
    // The file's bytes are compared after frames have run, so reading must never write anything
    // back.
    eachCase(cases, [&](const auto& c) {
        loadWith(c.file);
        host.runFrames(2);
        const uint32_t menu = host.probe<uint32_t()>("probeMenuHotkey")();
        // Whatever was read, it is what the profile layer answers for the same file.
        EXPECT_EQ(menu, profileReadInt(host.settingsPath().c_str(), "Hotkeys", "MenuHotkey", 116));
        EXPECT_EQ(host.readSettings(), c.file) << "reading never changes the file";
    });
}

// Checks the order and count of settings reads at start-up. First come the table's keys, including
// Discover, then the component keys kind by kind, each list stopping at its first missing key,
// empty value or 0, or after thirty-two keys.
TEST_F(PluginTest, ComponentKeysAreReadLastKindByKindAndNoneAfterTheFirstZeroOrThirtyTwo) {
    std::string file = "[Components]\nSilencer1=5\nSilencer3=6\nGrip1=0x0C164F53\nGrip2=7\n";
    for (int n = 1; n <= 33; ++n) file += "Magazine" + std::to_string(n) + "=" + std::to_string(100 + n) + "\n";
    host.writeSettings(file);
    host.load();
    // The switch of the shop data with every other setting of the table; then the hashes.
    constexpr size_t TableKeys = setting::Count;
    // Silencer stops at the missing Silencer2, so Silencer3 is never asked for. Magazine stops
    // after 32 without reading Magazine33. Grip1 is read and skipped, Grip2 is kept, and Grip3
    // ends the list. Flashlight1 and Scope1 are absent. That makes 1 + 2 + 32 + 5 = 40 names.
    std::vector<std::string> expected = {"Discover", "Silencer1", "Silencer2"};
    for (int n = 1; n <= 32; ++n) expected.push_back("Magazine" + std::to_string(n));
    expected.insert(expected.end(), {"Grip1", "Grip2", "Grip3", "Flashlight1", "Scope1"});

    const std::vector<SettingsCall>& calls = host.core().startUpSettingsCalls();
    // Discover is a table key and also appears in expected, so one is subtracted to avoid counting
    // it twice.
    ASSERT_EQ(calls.size(), TableKeys - 1 + expected.size());
    std::vector<std::string> read;
    for (size_t i = 0; i < calls.size(); ++i) {
        const SettingsCall& call = calls[i];
        EXPECT_FALSE(call.write);
        EXPECT_EQ(call.fileName, "./Brassfit.ini");
        // A call counts as a component read when its section is Components and its key is not
        // Discover. Such reads must appear exactly at the indices from TableKeys on.
        EXPECT_EQ(call.section == "Components" && call.key != "Discover", i >= TableKeys)
            << "every other key first: " << call.describe();
        if (call.section != "Components") continue;
        // Every Components read, Discover included, passes 0 as its default.
        EXPECT_EQ(call.defaultValue, 0) << call.describe();
        read.push_back(call.key);
    }
    EXPECT_EQ(read, expected);
}

// Loads the shipped settings file, as stored (LF) and converted to CRLF, and expects the same
// values and component walks from both.
TEST_F(PluginTest, ReleasedSettingsFileTurnsTheNewerWeaponsOnAndKeepsItsCommentsOnWrite) {
    std::ifstream in(std::string(BRASSFIT_SOURCE_DIR) + "/release/Brassfit.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string lf = bytes.str();
    ASSERT_NE(lf.find("[Hotkeys]"), std::string::npos);
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    // Every key the defaults, but the one switch per kind, the no-fit word,
    // the cycle, the components' names, the not-saved word, the game's language,
    // the shop data, the log, the weapon's finish, the marks in one column,
    // a Mk II weapon's upgrades and the dim rows.
    host.load();
    // The values from a load with no file. The twelve switches below are then set to 1, so the
    // shipped file is expected to change exactly those.
    std::vector<uint32_t> released = settingValues();
    for (setting::Index on :
         {setting::OnePerKind, setting::NoFit, setting::Cycle, setting::Names, setting::NotSaved, setting::GameLanguage,
          setting::Discover, setting::LogFile, setting::Finish, setting::MarksRight, setting::Upgrades,
          setting::DimNoFit})
        released[on] = 1;
    // Each kind's walk: the catalogue's components, then the file's, each
    // with the label key that names it; all of them the plugin ships.
    std::vector<std::vector<std::pair<uint32_t, std::string>>> walks(vocab::KindCount);
    // Expected walks follow the table order of NamedComponents, grouped by kind, with each
    // component's hash and label key.
    for (const vocab::NamedComponent& component : vocab::NamedComponents)
        walks[component.kind].push_back({component.hash, component.labelKey});
    // Pins the catalogue at 84 entries, so a change to it shows up here as well as in the walks.
    ASSERT_EQ(std::size(vocab::NamedComponents), 84u);
    for (const std::string& file : {lf, crlf}) {
        host.unload();
        host.writeSettings(file);
        host.load();
        EXPECT_EQ(settingValues(), released);
        auto walkLength = host.probe<size_t(int32_t)>("probeWalkLength");
        auto walkHash = host.probe<uint32_t(int32_t, size_t)>("probeWalkHash");
        auto walkLabelKey = host.probe<const char*(int32_t, size_t)>("probeWalkLabelKey");
        for (int kind = 0; kind < vocab::KindCount; ++kind) {
            std::vector<std::pair<uint32_t, std::string>> walk;
            for (size_t i = 0; i < walkLength(kind); ++i) {
                const char* key = walkLabelKey(kind, i);
                // A null label key is compared as "(none)".
                walk.push_back({walkHash(kind, i), key != nullptr ? key : "(none)"});
            }
            EXPECT_EQ(walk, walks[kind]) << vocab::KindNames[kind];
        }
    }
    // The last load in the loop used the CRLF copy, so the expected text starts from crlf.
    flipSwitchInMenu(host);
    // The write keeps every comment and key; like the real call it drops blank lines.
    std::string expected = crlf;
    // 16 is the length of "SilencerToggle=1"; only its last character changes.
    expected.replace(expected.find("SilencerToggle=1"), 16, "SilencerToggle=0");
    // Each pass removes one CRLF of a doubled pair. For example, "a\r\n\r\n\r\nb" takes two passes
    // to become "a\r\nb".
    for (size_t at; (at = expected.find("\r\n\r\n")) != std::string::npos;) expected.erase(at, 2);
    EXPECT_EQ(host.readSettings(), expected);
}
