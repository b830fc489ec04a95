// The DLL entry, the script loop's order, the slot encodings and the key table.
#include "tests/test_support.h"

namespace {

using Calls = std::vector<std::string>;

// Counts the recorded frames in which readFrame finds the menu open, adding the bool as 0 or 1;
// only frames still held since the last clearFrames are counted.
int framesWithMenu(const SimHost& host) {
    int count = 0;
    for (const Frame& frame : host.frames()) count += readFrame(frame).menu.open;
    return count;
}

}  // namespace

// The count of settings reads is the log's size minus three (DllMain and the two registrations),
// so the test does not fix how many settings are read. For example, 27 entries give 24 reads at
// indices 1 to 24, scriptRegister at 25 and keyboardHandlerRegister at 26.
TEST_F(PluginTest, DllMainReadsTheSettingsThenRegistersOnAttachIgnoresThreadsAndUnregistersInOrder) {
    host.load();
    // The loader's call, every settings read, then the two registrations.
    const std::vector<HostCall>& calls = host.hostCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "DllMain");
    const size_t reads = calls.size() - 3;
    for (size_t i = 1; i <= reads; ++i) EXPECT_EQ(calls[i].name, "GetPrivateProfileIntA") << "call " << i;
    EXPECT_EQ(calls[reads + 1].name, "scriptRegister");
    EXPECT_EQ(calls[reads + 2].name, "keyboardHandlerRegister");
    const uint64_t script = calls[reads + 1].argument;
    const uint64_t handler = calls[reads + 2].argument;
    EXPECT_NE(script, 0u);
    EXPECT_NE(handler, 0u);

    // For reasons other than attach and detach, each call must return 1 and add exactly one entry,
    // the DllMain call itself, so the plugin makes no host call of its own.
    for (uint32_t reason : {2u, 3u, 4u, 0xFFFFFFFFu}) {
        const size_t before = host.hostCalls().size();
        EXPECT_EQ(host.callDllMain(reason), 1) << "reason " << reason;
        EXPECT_EQ(host.hostCalls().size(), before + 1) << "reason " << reason << " made a call";
    }

    // Unload adds three entries. The first is not checked. The next two must unregister the script
    // and then the handler, each with the argument it was registered with. No native may have been
    // called outside a frame at any point.
    const size_t before = host.hostCalls().size();
    host.unload();
    ASSERT_EQ(host.hostCalls().size(), before + 3);
    EXPECT_EQ(host.hostCalls()[before + 1].name, "scriptUnregister");
    EXPECT_EQ(host.hostCalls()[before + 1].argument, script);
    EXPECT_EQ(host.hostCalls()[before + 2].name, "keyboardHandlerUnregister");
    EXPECT_EQ(host.hostCalls()[before + 2].argument, handler);
    EXPECT_TRUE(host.nativesOutsideFrames().empty());
}

// The highlighted place is set to 4 through the probe. After an unload and a fresh load it reads 0
// again, so load resets it rather than keeping what the previous load left.
TEST_F(PluginTest, EachLoadStartsFromTheLoadValues) {
    start();
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(4);
    ASSERT_EQ(highlightedPlace(), 4);
    host.unload();
    host.load();
    EXPECT_EQ(highlightedPlace(), 0);
}

// Fifty frames with no input must call no native, make no plugin allocation and pass 0 to the
// wait.
TEST_F(PluginTest, IdleFramesCallNoNativeAllocateNothingAndWaitZero) {
    start();
    host.runFrames(50);
    for (const Frame& frame : host.frames()) {
        EXPECT_TRUE(frame.natives.empty());
        EXPECT_EQ(frame.pluginAllocations, 0u);
        EXPECT_EQ(frame.waitArgument, 0);
    }
}

TEST_F(PluginTest, MenuBeepSendsMinusOneZeroExtendedAndItsTwoNames) {
    start();
    tap(keys::F5);
    const Frame& frame = host.runFrame();
    ASSERT_FALSE(frame.natives.empty());
    const NativeCall& beep = frame.natives[0];
    ASSERT_EQ(beep.name(), "playFrontendSound");
    ASSERT_EQ(beep.slots.size(), 4u);
    // The -1 travels as 32 bits, zero-extended into the 64-bit slot, rather than as all 64 bits
    // set.
    EXPECT_EQ(beep.slots[0], 0x00000000FFFFFFFFull);
    EXPECT_EQ(beep.texts[1], vocab::BeepName);
    EXPECT_EQ(beep.texts[2], vocab::BeepSet);
    EXPECT_EQ(beep.slots[3], 0u);
}

// The press alone opens nothing over five frames; only the release does. Exactly one
// playFrontendSound across all recorded frames shows the menu opened once and did not close and
// reopen.
TEST_F(PluginTest, HoldingTheMenuHotkeyDoesNothingItsReleaseOpensTheMenuOnce) {
    start();
    host.press(keys::F5);
    host.runFrames(5);
    EXPECT_EQ(framesWithMenu(host), 0);
    host.release(keys::F5);
    host.runFor(300);
    // The menu stays open (no back), and opened exactly once: one beep.
    EXPECT_EQ(callsNamed(allCalls(host), "playFrontendSound").size(), 1u);
    EXPECT_TRUE(readFrame(host.lastFrame()).menu.open);
}

// The second tap arrives while the menu is open. After the closing frame is cleared, twenty frames
// must show no menu and no beep, so the release that closed it is not seen again as an opener.
TEST_F(PluginTest, ReleaseThatClosesTheMenuDoesNotReopenIt) {
    start();
    tap(keys::F5);
    host.runFor(200);
    tap(keys::F5);
    host.runFrame();  // the reading takes the release and closes
    host.clearFrames();
    host.runFrames(20);
    EXPECT_EQ(framesWithMenu(host), 0);
    EXPECT_TRUE(callsNamed(allCalls(host), "playFrontendSound").empty());
}

// A release with no press, 100 ms old before any frame runs, is past the take window that
// KeyAgeTest pins down, so it must open nothing.
TEST_F(PluginTest, ReleaseFirstSeenTooLateDoesNothing) {
    start();
    host.release(keys::F5);
    host.advance(100);
    host.runFrames(10);
    EXPECT_EQ(framesWithMenu(host), 0);
}

TEST_F(PluginTest, SameKeyForBothHotkeysOpensTheMenuAndDoesNotToggle) {
    // 79 is the default SilencerHotkey (O), so one key carries both hotkeys. Opening the menu
    // wins, and no component is given or removed even though the silencer is accepted.
    host.writeSettings("[Hotkeys]\nMenuHotkey=79\n");
    host.world.accepted = {vocab::component::Silencer};
    start();
    tap(keys::O);
    host.runFor(100);
    EXPECT_GT(framesWithMenu(host), 0);
    EXPECT_TRUE(callsNamed(allCalls(host), "giveComponent").empty());
    EXPECT_TRUE(callsNamed(allCalls(host), "removeComponent").empty());
}

// Each of 255, 256 and 4294967295 stops both the default F5 and code 255 itself from opening the
// menu. O still gives the silencer exactly once.
TEST_F(PluginTest, MenuHotkeyOf255OrMoreNeverOpensTheMenuButSilencerWorks) {
    const struct { const char* what; } codes[] = {{"255"}, {"256"}, {"4294967295"}};
    eachCase(codes, [&](const auto& code) {
        host.writeSettings(std::string("[Hotkeys]\nMenuHotkey=") + code.what + "\n");
        host.world.accepted = {vocab::component::Silencer};
        start();
        tap(keys::F5);
        host.keyEvent(255, 1, 0, 0, 0, 1, 1);
        host.runFrames(3);
        tap(keys::O);
        host.runFrames(3);
        EXPECT_EQ(framesWithMenu(host), 0);
        EXPECT_EQ(callsNamed(allCalls(host), "giveComponent").size(), 1u);
    });
}

// With the toggle off, releasing O gives nothing. Its record keeps a nonzero stamp and a released
// field of 1, so the release was not consumed.
TEST_F(PluginTest, WithTheSwitchOffTheSilencerReleaseStaysInTheTable) {
    host.writeSettings("[Toggles]\nSilencerToggle=0\n");
    host.world.accepted = {vocab::component::Silencer};
    start();
    host.release(keys::O);
    host.runFrames(3);
    EXPECT_TRUE(callsNamed(allCalls(host), "giveComponent").empty());
    uint32_t record[4];
    host.probe<void(uint32_t, uint32_t*)>("probeKeyRecord")(keys::O, record);
    EXPECT_NE(record[0], 0u);
    EXPECT_EQ(record[3], 1u);
}

// The four fields are the clock followed by the fifth, sixth and seventh arguments: 5, -3 stored
// as unsigned, and 9. The second to fourth arguments are not among them.
TEST_F(PluginTest, HandlerRecordsAllFourFieldsAndIgnoresCodesFrom255) {
    host.load();
    using Record = void(uint32_t, uint32_t*);
    auto record = host.probe<Record>("probeKeyRecord");
    host.setClock(123456);
    host.keyEvent(0x41, 7, 30, 1, 5, -3, 9);
    uint32_t fields[4];
    record(0x41, fields);
    EXPECT_EQ(fields[0], 123456u);
    EXPECT_EQ(fields[1], 5u);
    EXPECT_EQ(fields[2], static_cast<uint32_t>(-3));
    EXPECT_EQ(fields[3], 9u);

    // Reads the records of codes 0 to 254, four fields each, into one flat vector.
    auto snapshot = [&] {
        std::vector<uint32_t> table(255 * 4);
        for (uint32_t key = 0; key < 255; ++key) record(key, &table[key * 4]);
        return table;
    };
    const std::vector<uint32_t> before = snapshot();
    // The clock moves 7 ms before each code, so any write of a stamp would change the snapshot.
    for (uint32_t code : {255u, 256u, 0x1FFu, 0xFFFFFFFFu}) {
        host.advance(7);
        host.keyEvent(code, 1, 0, 0, 1, 1, 1);
        EXPECT_EQ(snapshot(), before) << "code " << code;
        EXPECT_FALSE(host.probe<bool(uint32_t)>("probeTakeKeyRelease")(code));
    }
}

// Key ages against the virtual clock: each row sets the clock, sends one event,
// moves the clock and asks one question.
struct KeyAgeCase {
    const char* what;
    // eventAt and askAt are the clock values when the event is sent and when the two questions are
    // asked.
    uint32_t eventAt;
    bool released;
    uint32_t askAt;
    // held and taken are the expected answers of probeIsKeyHeld and probeTakeKeyRelease, asked in
    // that order.
    bool held;
    bool taken;
};

class KeyAgeTest : public PluginTest, public ::testing::WithParamInterface<KeyAgeCase> {};

TEST_P(KeyAgeTest, AnswersAsElapsedTime) {
    const KeyAgeCase& c = GetParam();
    host.load();
    host.setClock(c.eventAt);
    host.keyEvent(0x41, 1, 0, 0, 0, 0, c.released ? 1 : 0);
    host.setClock(c.askAt);
    EXPECT_EQ(host.probe<bool(uint32_t)>("probeIsKeyHeld")(0x41), c.held);
    EXPECT_EQ(host.probe<bool(uint32_t)>("probeTakeKeyRelease")(0x41), c.taken);
}

// The rows expect a release to be taken while under 100 ms old and a press to be held while under
// 5000 ms old, with age counted modulo 2^32. From 0xFFFFFFF0 to 0x40 is 0x50 = 80 ms, so the
// release is taken. From 0xFFFFF000 to 0x100 is 0x1100 = 4352 ms, so the press is held. Tick 1 to
// 4000 is 3999 ms, so it is held.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, KeyAgeTest,
    ::testing::Values(KeyAgeCase{"release 99 ms old is taken", 50000, true, 50099, false, true},
                      KeyAgeCase{"release exactly 100 ms old is not", 50000, true, 50100, false, false},
                      KeyAgeCase{"press 4999 ms old is held", 50000, false, 54999, true, false},
                      KeyAgeCase{"press exactly 5000 ms old is not", 50000, false, 55000, false, false},
                      KeyAgeCase{"release 30 ms before the wrap, asked 10 ms later", 0xFFFFFFFFu - 29, true,
                                 0xFFFFFFFFu - 19, false, true},
                      KeyAgeCase{"release just before the wrap, asked after it", 0xFFFFFFF0u, true, 0x00000040u, false,
                                 true},
                      KeyAgeCase{"press before the wrap, held after it", 0xFFFFF000u, false, 0x00000100u, true, false},
                      KeyAgeCase{"press stamped at tick 1, asked at 4000", 1, false, 4000, true, false}),
    CaseNamedByWhat());

// Untouched records must answer no at every tick, including 0 and 0xFFFFFFFF. A taken release then
// never reads as held.
TEST_F(PluginTest, UntouchedOrTakenRecordsAreNeverHeldAtAnyTick) {
    host.load();
    auto held = host.probe<bool(uint32_t)>("probeIsKeyHeld");
    auto take = host.probe<bool(uint32_t)>("probeTakeKeyRelease");
    for (uint32_t tick : {0u, 1u, 100u, 4999u, 5000u, 0xFFFFFFFFu}) {
        host.setClock(tick);
        EXPECT_FALSE(held(keys::Numpad5)) << tick;
        EXPECT_FALSE(take(keys::Numpad5)) << tick;
    }
    host.setClock(10);
    host.release(keys::Numpad0);
    host.setClock(20);
    EXPECT_TRUE(take(keys::Numpad0));
    EXPECT_FALSE(take(keys::Numpad0)) << "one release is reported once";
    for (uint32_t tick : {0u, 20u, 4999u}) {
        host.setClock(tick);
        EXPECT_FALSE(held(keys::Numpad0)) << tick;
    }
}

// The release ends held at once. Asked at 1200, it is 199 ms old, too old to take. The record
// keeps the release's stamp of 1001, not the press's 1000, along with released = 1.
TEST_F(PluginTest, ReleaseEndsHeldAtOnceAndAnUntakenReleaseStaysInert) {
    host.load();
    auto held = host.probe<bool(uint32_t)>("probeIsKeyHeld");
    auto take = host.probe<bool(uint32_t)>("probeTakeKeyRelease");
    host.setClock(1000);
    host.press(keys::Numpad8);
    host.setClock(1001);
    EXPECT_TRUE(held(keys::Numpad8));
    host.release(keys::Numpad8);
    EXPECT_FALSE(held(keys::Numpad8));
    host.setClock(1200);
    EXPECT_FALSE(take(keys::Numpad8));
    EXPECT_FALSE(held(keys::Numpad8));
    uint32_t record[4];
    host.probe<void(uint32_t, uint32_t*)>("probeKeyRecord")(keys::Numpad8, record);
    EXPECT_EQ(record[0], 1001u);
    EXPECT_EQ(record[3], 1u);
}
