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
    const std::string create = "CreateFileA \"./Brassfit.log\" 0x40000000 1 2 0x80";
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
    for (uint32_t weapon : Large) {
        std::vector<ShopRecord> components;
        for (uint32_t i = 0; i < 40; ++i) components.push_back(shopComponent(0xC1000000u + i, escaped));
        host.world.shop.weapons.push_back(shopWeapon(weapon, components));
    }
    for (uint32_t weapon : Small) host.world.shop.weapons.push_back(shopWeapon(weapon, {}));
    const std::string firstLine = "lookup weapon 0xADD00001: the host counts 4 shop weapons\r\n";
    const size_t room = LogBound - FullLine.size();
    for (size_t past : {0, 1}) {
        SCOPED_TRACE(past == 0 ? "the line ends at the room" : "the line ends a byte past it");
        if (host.loaded()) host.unload();
        host.writeSettings("[Components]\nDiscover=1\n[Log]\nFile=1\n");
        host.load();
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
                  (std::vector<std::string>{"CreateFileA", "WriteFile", "CloseHandle"}));
        EXPECT_GT(events, 20u);
    }
}

TEST(LogTest, WrittenOrNotTheLogChangesNothingTheGameSees) {
    // One session, played again and again: without the key, with the log,
    // and where it cannot be made. Every frame asks the same natives and
    // settings calls; only with a log made are there file calls, and only
    // where something happened.
    struct Place {
        const char* what;
        const char* file;
        bool writable;
        std::optional<uint64_t> diskFree;
        bool folder;
        size_t creates;  // CreateFileA calls in the session
        bool made;       // the log is there afterwards
    };
    const Place places[] = {
        {"no key", "[Components]\nDiscover=1\n", true, std::nullopt, false, 0, false},
        {"the key off", "[Components]\nDiscover=1\n[Log]\nFile=0\n", true, std::nullopt, false, 0, false},
        {"a log", "[Components]\nDiscover=1\n[Log]\nFile=1\n", true, std::nullopt, false, 1, true},
        {"a folder the game may not write", "[Components]\nDiscover=1\n[Log]\nFile=1\n", false, std::nullopt, false, 1,
         false},
        {"a folder named Brassfit.log", "[Components]\nDiscover=1\n[Log]\nFile=1\n", true, std::nullopt, true, 1,
         false},
        {"a full disk", "[Components]\nDiscover=1\n[Log]\nFile=1\n", true, 0, false, 1, true},
    };
    std::vector<std::vector<std::string>> reference;
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        SimHost session;
        session.writeSettings(place.file);
        session.folderWritable = place.writable;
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
        ASSERT_EQ(frames.size(), reference[0].size());
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], reference[0][i]) << "frame " << i;
        // The O toggle (with the first lookup), the lookup the menu's weapon
        // brings, row 1's toggle, the refused write of row 0 (which turns the O
        // key off, so its last press does nothing): four frames with events.
        EXPECT_EQ(framesWriting, place.made && !place.diskFree ? 4u : 0u);
        size_t creates = 0;
        for (const HostCall& call : session.hostCalls()) creates += call.name == "CreateFileA" ? 1 : 0;
        session.unload();
        EXPECT_EQ(creates, place.creates);
        EXPECT_EQ(std::filesystem::is_regular_file(session.logPath()), place.made);
        EXPECT_TRUE(session.problems().empty()) << session.problems().front();
    }
}
