// Brassfit.log over whole sessions: what a load writes, the bound of a long
// session, and that the log changes nothing the game sees, whether it is
// written or cannot be made. The lines of single events are pinned in
// tests/scenarios/log_file.scn, on both hosts.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "sim/shop_data.h"
#include "tests/test_support.h"

namespace {

constexpr size_t LogBound = 65536;
const std::string FullLine = "log full: nothing more until the next start\r\n";

std::string releasedFile() {
    std::ifstream in(std::string(BRASSFIT_SOURCE_DIR) + "/release/Brassfit.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> linesOf(const std::string& log) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < log.size();) {
        const size_t end = log.find("\r\n", at);
        lines.push_back(log.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? log.size() : end + 2;
    }
    return lines;
}

}  // namespace

TEST_F(PluginTest, ALoadWritesTheVersionAndTheSettingsAsReadAndAnUnloadSaysSo) {
    host.writeSettings(releasedFile());
    host.load();
    const std::vector<std::string> expected = {
        "Brassfit " BRASSFIT_VERSION,
        "setting [Toggles] SilencerToggle=1",
        "setting [Hotkeys] MenuHotkey=116",
        "setting [Hotkeys] SilencerHotkey=79",
        "setting [MenuKeys] Select=101",
        "setting [MenuKeys] Back=96",
        "setting [MenuKeys] Up=104",
        "setting [MenuKeys] Down=98",
        "setting [Menu] ScaleWithScreen=0",
        "setting [Gamepad] Enabled=0",
        "setting [Gamepad] OpenHold=206",
        "setting [Gamepad] OpenPress=189",
        "setting [Toggles] OnePerKind=1",
        "setting [Messages] NoFit=1",
        "setting [Toggles] Cycle=1",
        "setting [Messages] Names=1",
        "setting [Messages] NotSaved=1",
        "setting [Messages] GameLanguage=1",
        "setting [Components] Discover=1",
        "setting [Log] File=1",
        "setting [Menu] Finish=1",
        "setting [Menu] MarksRight=1",
        "setting [Menu] Upgrades=1",
        "setting [Menu] DimNoFit=1",
        "extra hashes Silencer 3, Magazine 27, Grip 1, Flashlight 3, Scope 13, Livery 0, Muzzle 0, Barrel 0",
    };
    std::string header;
    for (const std::string& line : expected) header += line + "\r\n";
    EXPECT_EQ(host.readLog(), header);
    // Values as the plugin holds them: a switch as 0 or 1, a number in decimal, however it was written.
    host.unload();
    host.writeSettings("[Hotkeys]\nMenuHotkey=0x75\nSilencerHotkey=-1\n[Menu]\nScaleWithScreen=7\n[Log]\nFile=2\n");
    host.load();
    const std::string second = *host.readLog();
    const std::vector<std::string> lines = linesOf(second);
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[2], "setting [Hotkeys] MenuHotkey=117");
    EXPECT_EQ(lines[3], "setting [Hotkeys] SilencerHotkey=4294967295");
    EXPECT_EQ(lines[8], "setting [Menu] ScaleWithScreen=1");
    // Without [Menu] Finish the livery is no kind of this session's.
    EXPECT_EQ(lines.back(), "extra hashes Silencer 0, Magazine 0, Grip 0, Flashlight 0, Scope 0");

    // Made anew for writing, with reading shared; one write at load, one at unload, then the close.
    host.unload();
    std::vector<std::string> calls;
    for (const FileCall& call : host.core().fileCallsOutsideFrames()) calls.push_back(call.describe());
    const std::string create = "CreateFileW \"./Brassfit.log\" 0x40000000 1 2 0x80";
    const auto wholeWrite = [](size_t bytes) {
        return "WriteFile " + std::to_string(bytes) + " " + std::to_string(bytes) + " 1";
    };
    EXPECT_EQ(calls, (std::vector<std::string>{create, wholeWrite(header.size()), wholeWrite(8), "CloseHandle 1",
                                               create, wholeWrite(second.size()), wholeWrite(8), "CloseHandle 1"}));
    EXPECT_EQ(linesOf(*host.readLog()).back(), "unload");
}

TEST_F(PluginTest, ALongSessionStopsAtTheBoundWithTheLineThatSaysSo) {
    // Lookups fill the log: two weapons of 40 records each, their keys full
    // of bytes written four to one, a few thousand bytes a lookup; then two
    // of one record, whose key the test sizes so that the log ends where the
    // next lookup's first line ends exactly at the room the full line leaves,
    // or one byte after it. Every event is one write; the line that does not
    // fit is dropped whole and the full line takes its place.
    constexpr uint32_t Large[] = {0xADD00001u, 0xADD00002u}, Small[] = {0xADD00003u, 0xADD00004u};
    const std::string escaped = "WCT_MUZZ" + std::string(40, '\x01');
    const std::string firstLine = "lookup weapon 0xADD00001: the host counts 4 shop weapons\r\n";
    const size_t room = LogBound - FullLine.size();
    const struct {
        const char* what;
        size_t past;
    } cases[] = {{"the line ends at the room", 0}, {"the line ends a byte past it", 1}};
    eachCase(cases, [&](const auto& c) {
        const size_t past = c.past;
        for (uint32_t weapon : Large) {
            std::vector<ShopRecord> components;
            for (uint32_t i = 0; i < 40; ++i) components.push_back(shopComponent(0xC1000000u + i, escaped));
            host.world.shop.weapons.push_back(shopWeapon(weapon, components));
        }
        for (uint32_t weapon : Small) host.world.shop.weapons.push_back(shopWeapon(weapon, {}));
        loadWith("[Components]\nDiscover=1\n[Log]\nFile=1\n");
        size_t size = host.readLog()->size();
        size_t events = 0;
        // Looks the weapon up (with one record of this key for a small one); answers the event's bytes.
        const auto lookUp = [&](uint32_t weapon, const std::string& key) {
            if (!key.empty()) host.world.shop.weapons[weapon == Small[0] ? 2 : 3].components = {shopComponent(9, key)};
            host.world.weapon = weapon;
            const Frame& frame = host.runInFrame([&] { host.probe<void()>("probeRefreshAttachmentFlags")(); });
            EXPECT_EQ(frame.fileCalls.size(), 1u) << "one write an event";
            const size_t before = size;
            size = host.readLog()->size();
            ++events;
            return size - before;
        };
        const size_t target = room - firstLine.size() + past;
        ASSERT_LT(size, target) << "the log holds " << size
                                << " bytes right after the load: not made anew at the start?";
        size_t largest = 0;
        // Every lookup writes its first line at least, so the log reaches the target in a bounded number of
        // them; one that writes less (or a log that shrinks) fails here rather than looping on.
        while (size + 2 * largest + 1000 < target) {
            const size_t before = size;
            const size_t grew = lookUp(Large[events % 2], "");
            ASSERT_GE(size, before + firstLine.size())
                << "lookup " << events << " took the log from " << before << " bytes to " << size;
            largest = std::max(largest, grew);
        }
        // A small lookup is fixed bytes and its key's 1 to 63: the rest up to the target in such steps.
        const size_t small = lookUp(Small[events % 2], "K");
        ASSERT_GE(small, firstLine.size()) << "a small lookup wrote " << small << " bytes";
        ASSERT_LE(size, target) << "the lookups took the log past the target";
        const size_t fixed = small - 1;
        size_t left = target - size;
        size_t steps = (left + fixed + 62) / (fixed + 63);
        ASSERT_GE(left, steps * (fixed + 1));
        for (; steps > 0; --steps) {
            const size_t step = std::min(fixed + 63, left - (steps - 1) * (fixed + 1));
            ASSERT_EQ(lookUp(Small[events % 2], std::string(step - fixed, 'K')), step);
            left -= step;
        }
        const std::string filled = *host.readLog();
        ASSERT_EQ(filled.size(), target);
        lookUp(Large[0], "");
        const std::string log = *host.readLog();
        EXPECT_EQ(log, filled + (past == 0 ? firstLine : "") + FullLine);
        EXPECT_LE(log.size(), LogBound);
        // Then nothing more, not even a call, while the plugin goes on as ever.
        host.world.accepted = {vocab::component::Silencer};
        for (int toggle = 0; toggle < 4; ++toggle) {
            host.world.weapon = Large[toggle % 2];
            const Frame& frame =
                host.runInFrame([&] { host.probe<void(int32_t)>("probeToggleAttachment")(vocab::Silencer); });
            EXPECT_TRUE(frame.fileCalls.empty());
            EXPECT_EQ(statusText(), toggle % 2 == 0 ? "Silencer Attached" : "Silencer Removed");
        }
        host.world.accepted.clear();
        host.unload();
        EXPECT_EQ(*host.readLog(), log) << "the unload line does not fit either";
        std::vector<std::string> outside;
        for (const FileCall& call : host.core().fileCallsOutsideFrames()) outside.push_back(call.name());
        EXPECT_EQ(std::vector<std::string>(outside.end() - 3, outside.end()),
                  (std::vector<std::string>{"CreateFileW", "WriteFile", "CloseHandle"}));
        EXPECT_GT(events, 20u);
    });
}

TEST(LogTest, WrittenOrNotTheLogChangesNothingTheGameSees) {
    // One session, played again and again: without the key, with the log
    // beside the settings file or in the local application data, and where
    // it cannot be made. Every frame asks the same natives and settings
    // calls; only with a log made are there file calls, and only where
    // something happened.
    // LOCALAPPDATA as the host has it at first (a folder that is there), or missing, or empty.
    enum class AppData { There, Missing, Empty };
    struct Place {
        const char* what;
        const char* file;
        bool writable;
        std::optional<uint64_t> diskFree;
        bool folder;
        AppData appData;
        size_t creates;  // CreateFileW calls in the session
        bool made;       // the log is there afterwards, beside the settings file
        bool fallback;   // the log is there afterwards, in the local application data
    };
    const char* const key = "[Components]\nDiscover=1\n[Log]\nFile=1\n";
    const Place places[] = {
        {"no key", "[Components]\nDiscover=1\n", true, std::nullopt, false, AppData::There, 0, false, false},
        {"the key off", "[Components]\nDiscover=1\n[Log]\nFile=0\n", true, std::nullopt, false, AppData::There, 0,
         false, false},
        {"a log", key, true, std::nullopt, false, AppData::There, 1, true, false},
        {"a folder the game may not write", key, false, std::nullopt, false, AppData::There, 2, false, true},
        {"a folder named Brassfit.log", key, true, std::nullopt, true, AppData::There, 2, false, true},
        {"a folder the game may not write, no LOCALAPPDATA", key, false, std::nullopt, false, AppData::Missing, 1,
         false, false},
        {"a folder named Brassfit.log, LOCALAPPDATA empty", key, true, std::nullopt, true, AppData::Empty, 1, false,
         false},
        {"a full disk", key, true, 0, false, AppData::There, 1, true, false},
    };
    std::vector<std::vector<std::string>> reference;
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        SimHost session;
        session.writeSettings(place.file);
        session.folderWritable = place.writable;
        if (place.appData == AppData::Missing) session.environment.erase("LOCALAPPDATA");
        if (place.appData == AppData::Empty) session.environment["LOCALAPPDATA"] = "";
        session.diskFree = place.diskFree;
        if (place.folder) std::filesystem::create_directory(session.logPath());
        session.world.accepted = {vocab::component::Silencer};
        session.world.shop.weapons = {shopWeapon(0xADD00001, {shopComponent(0xC1000001, "WCT_SCOPE_NV")})};
        session.load();
        session.runFrames(2);
        // Held for a frame, as the menu reads its buttons, then let go: the hotkeys act on the release.
        const auto tapped = [&](uint32_t key) {
            session.press(key);
            session.runFrame();
            session.release(key);
            session.runFor(250);
        };
        tapped(vocab::key::O);
        session.world.weapon = 0xADD00001;
        tapped(vocab::key::F5);
        tapped(vocab::key::Numpad2);
        tapped(vocab::key::Numpad5);
        session.settingsWritesFail = true;
        tapped(vocab::key::Numpad8);
        tapped(vocab::key::Numpad5);
        tapped(vocab::key::O);
        tapped(vocab::key::Backspace);
        session.runFor(2600);
        std::vector<std::string> frames;
        size_t framesWriting = 0;
        for (const Frame& frame : session.frames()) {
            std::string text;
            for (const NativeCall& call : frame.natives) {
                text += std::to_string(call.hash);
                // Each argument as it was pushed; an address of the plugin's own (an out-integer, a record) as &.
                for (size_t i = 0; i < call.slots.size(); ++i) {
                    const ArgKind kind = call.info->args[i];
                    text += kind == ArgKind::Text                                ? " " + call.texts[i]
                            : kind == ArgKind::OutInt || kind == ArgKind::Record ? std::string(" &")
                                                                                 : " " + std::to_string(call.slots[i]);
                }
                text += "\n";
            }
            for (const SettingsCall& call : frame.settingsCalls) text += call.describe() + "\n";
            frames.push_back(text);
            framesWriting += frame.fileCalls.empty() ? 0 : 1;
            for (const FileCall& call : frame.fileCalls) EXPECT_EQ(call.name(), "WriteFile");
        }
        if (reference.empty()) reference.push_back(frames);
        EXPECT_EQ(frames.size(), reference[0].size());
        for (size_t i = 0; i < frames.size() && i < reference[0].size(); ++i)
            EXPECT_EQ(frames[i], reference[0][i]) << "frame " << i;
        // The O toggle (with the first lookup), the lookup the menu's weapon
        // brings, row 1's toggle, the refused write of row 0 (which turns the O
        // key off, so its last press does nothing): four frames with events.
        EXPECT_EQ(framesWriting, (place.made && !place.diskFree) || place.fallback ? 4u : 0u);
        size_t creates = 0;
        for (const HostCall& call : session.hostCalls()) creates += call.name == "CreateFileW" ? 1 : 0;
        session.unload();
        EXPECT_EQ(creates, place.creates);
        EXPECT_EQ(std::filesystem::is_regular_file(session.logPath()), place.made);
        EXPECT_EQ(std::filesystem::is_regular_file(session.defaultLocalAppData() + "/Brassfit/Brassfit.log"),
                  place.fallback);
        EXPECT_TRUE(session.problems().empty()) << session.problems().front();
    }
}

namespace {

// The file calls of the last load, as the host describes them.
std::vector<std::string> loadFileCalls(const SimHost& host, size_t from) {
    std::vector<std::string> calls;
    const std::vector<FileCall>& outside = host.core().fileCallsOutsideFrames();
    for (size_t i = from; i < outside.size(); ++i) calls.push_back(outside[i].describe());
    return calls;
}

const std::string FallbackLine =
    "log: Brassfit.log could not be made beside Brassfit.ini (error 5); this one is in the local application data\r\n";
const std::string CreateLog = " 0x40000000 1 2 0x80";

}  // namespace

TEST_F(PluginTest, AGameFolderThatRefusesTheLogSendsItToTheLocalApplicationDataWithItsReasonFirst) {
    host.writeSettings("[Log]\nFile=1\n");
    host.load();
    const std::string beside = *host.readLog();
    host.unload();
    host.folderWritable = false;
    const size_t before = host.core().fileCallsOutsideFrames().size();
    host.load();
    const std::string local = host.defaultLocalAppData();
    // Asked once for the variable, into the one buffer of 260; then the folder, then the file, made as beside.
    EXPECT_EQ(loadFileCalls(host, before),
              (std::vector<std::string>{"CreateFileW \"./Brassfit.log\"" + CreateLog,
                                        "GetEnvironmentVariableW \"LOCALAPPDATA\" 260 " + std::to_string(local.size()),
                                        "CreateDirectoryW \"" + local + "\\\\Brassfit\" 1",
                                        "CreateFileW \"" + local + "\\\\Brassfit\\\\Brassfit.log\"" + CreateLog,
                                        "WriteFile " + std::to_string(FallbackLine.size() + beside.size()) + " " +
                                            std::to_string(FallbackLine.size() + beside.size()) + " 1"}));
    EXPECT_EQ(host.readFallbackLog(), FallbackLine + beside);
    EXPECT_EQ(linesOf(*host.readLog()).back(), "unload") << "the log beside is the last session's, untouched";
}

TEST_F(PluginTest, LocalApplicationDataValuesAtTheEdgesOfThePathsBuffer) {
    // The whole path, \Brassfit\Brassfit.log and its NUL, in 260 wide
    // characters: LOCALAPPDATA of 237 fits, 238 does not, and one longer
    // than the buffer comes back as the size it needs (the buffer's contents
    // then junk). A separator at its end takes no second one; a file named
    // Brassfit where the folder goes leaves no place, and nothing more is tried.
    const std::string users = host.usersDir();
    const auto ofLength = [&](size_t length) {
        const std::string start = users + "/" + std::string(200, 'a') + "/";
        return start + std::string(length - start.size(), 'b');
    };
    struct Value {
        const char* what;
        std::string value;
        bool folderThere;                // the folder LOCALAPPDATA names is made first
        bool brassfitIsFile;             // a file named Brassfit lies in it
        std::vector<std::string> calls;  // after the first CreateFileW and the variable's
        bool made;
    };
    const std::string longest = ofLength(237), tooLong = ofLength(238), overBuffer = ofLength(300);
    const std::string local = host.defaultLocalAppData();
    const Value values[] = {
        {"a separator at its end",
         local + "/",
         true,
         false,
         {"CreateDirectoryW \"" + local + "/Brassfit\" 1",
          "CreateFileW \"" + local + "/Brassfit\\\\Brassfit.log\"" + CreateLog},
         true},
        {"the longest that fits",
         longest,
         true,
         false,
         {"CreateDirectoryW \"" + longest + "\\\\Brassfit\" 1",
          "CreateFileW \"" + longest + "\\\\Brassfit\\\\Brassfit.log\"" + CreateLog},
         true},
        {"one character more", tooLong, true, false, {}, false},
        {"longer than the buffer", overBuffer, false, false, {}, false},
        {"a file named Brassfit there",
         local,
         true,
         true,
         {"CreateDirectoryW \"" + local + "\\\\Brassfit\" 0",
          "CreateFileW \"" + local + "\\\\Brassfit\\\\Brassfit.log\"" + CreateLog},
         false},
    };
    host.writeSettings("[Log]\nFile=1\n");
    host.folderWritable = false;
    for (const Value& value : values) {
        SCOPED_TRACE(value.what);
        if (value.folderThere) std::filesystem::create_directories(value.value);
        std::filesystem::remove_all(local + "/Brassfit");
        if (value.brassfitIsFile) std::ofstream(local + "/Brassfit") << "not a folder";
        host.environment["LOCALAPPDATA"] = value.value;
        const size_t before = host.core().fileCallsOutsideFrames().size();
        host.load();
        std::vector<std::string> calls = loadFileCalls(host, before);
        const size_t answer = value.value.size() < 260 ? value.value.size() : value.value.size() + 1;
        std::vector<std::string> expected = {"CreateFileW \"./Brassfit.log\"" + CreateLog,
                                             "GetEnvironmentVariableW \"LOCALAPPDATA\" 260 " + std::to_string(answer)};
        expected.insert(expected.end(), value.calls.begin(), value.calls.end());
        // What follows the creations: the first write, if one was made.
        if (value.made) {
            ASSERT_EQ(calls.size(), expected.size() + 1);
            calls.pop_back();
        }
        EXPECT_EQ(calls, expected);
        const std::optional<std::string> log = host.readFallbackLog();
        EXPECT_EQ(log.has_value(), value.made);
        if (log) {
            EXPECT_EQ(log->substr(0, FallbackLine.size()), FallbackLine);
        }
        host.runFrames(1);
        host.unload();
    }
}
