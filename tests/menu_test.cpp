// The menu controller: frame order, pacing, button precedence, row actions.
#include <algorithm>
#include <functional>
#include <set>

#include "sim/game_data.h"
#include "tests/test_support.h"

namespace {

// Frames 10 ms apart, so display phases end on exact ticks: a 150 ms phase
// has 15 frames and the buttons are read as the 16th frame begins.
class MenuTest : public PluginTest {
protected:
    void SetUp() override { pace(); }
    // The frames' step and the clock's start, on the host in use.
    void pace() {
        host.frameStepMs = 10;
        host.setClock(50000);
    }

    // Taps F5 and runs the frame that opens the menu; answers its start tick.
    uint32_t openMenu() {
        tap(keys::F5);
        return host.runFrame().startTick;
    }

    static bool menuDrawn(const Frame& frame) { return readFrame(frame).menu.open; }

    // Loads the plugin afresh with the settings file, opens the menu and
    // answers a frame of it idle, once its opening pause is over; checks what
    // an idle frame must never do: allocate, or call the settings or a file.
    const Frame& idleMenuFrame(const std::string& settingsFile) {
        if (host.loaded()) host.unload();
        host.writeSettings(settingsFile);
        host.load();
        host.runFrame();
        openMenu();
        host.runFor(300);
        const Frame& idle = host.runFrame();
        EXPECT_TRUE(menuDrawn(idle));
        EXPECT_EQ(idle.pluginAllocations, 0u);
        EXPECT_TRUE(idle.settingsCalls.empty());
        EXPECT_TRUE(idle.fileCalls.empty());
        return idle;
    }
    static size_t beeps(const Frame& frame) { return callsNamed(frame.natives, "playFrontendSound").size(); }

    // Runs one frame and answers whether the menu acted in it (it beeps on every action).
    bool actsOnNextFrame() { return beeps(host.runFrame()) > 0; }

    // Runs frames until the menu acts; answers the tick of that frame, or fails and answers 0 after limit frames.
    uint32_t runUntilAction(int limit = 100) {
        for (int i = 0; i < limit; ++i) {
            const Frame& frame = host.runFrame();
            if (beeps(frame) > 0) return frame.startTick;
        }
        ADD_FAILURE() << "the menu did not act in " << limit << " frames (" << limit * host.frameStepMs << " ms)";
        return 0;
    }

    // The labels of one menu frame, in drawing order (the title excluded).
    static std::vector<std::string> rowsDrawn(const Frame& frame) {
        std::vector<std::string> texts = textsDrawn(frame);
        if (!texts.empty() && texts[0] == vocab::MenuTitle) texts.erase(texts.begin());
        // The status message, when showing, follows the rows.
        if (texts.size() > 6) texts.resize(6);
        return texts;
    }
};

}  // namespace

TEST_F(MenuTest, FrameDrawsTitleThenOtherRowsThenTheHighlightedRowThenTheStatus) {
    host.load();
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(3);
    host.runFrame();
    host.probe<void(const char*)>("probeShowStatus")("hello");
    const Frame& first = host.runFrame();  // draws the status
    EXPECT_EQ(textsDrawn(first), std::vector<std::string>{"hello"});
    openMenu();
    const Frame& frame = host.runFrame();
    EXPECT_EQ(textsDrawn(frame), (std::vector<std::string>{vocab::MenuTitle, "Silencer EZ Toggle (Default: 'O') [ON]",
                                                           "Silencer Attachment [OFF]", "Magazine Attachment [OFF]",
                                                           "Flashlight Attachment [OFF]", "Scope Attachment   [OFF]",
                                                           "Grip Attachment    [OFF]", "hello"}));
    EXPECT_EQ(frame.waitArgument, 0);

    // Each line's natives are exactly those of a line drawn with its argument
    // set, line after line; a line that differs is named with its first
    // differing call, and the lines after it are still compared.
    auto drawLine = host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine");
    const std::vector<NativeCall> menuFrame = frame.natives;
    struct Line {
        std::string label;
        std::vector<NativeCall> natives;
    };
    std::vector<Line> lines;
    auto reference = [&](const char* label, float x, float indent, float y, float padding, bool active, bool title) {
        lines.push_back(
            {label, host.runInFrame([&] { drawLine(label, x, indent, y, padding, active, title); }).natives});
    };
    reference(vocab::MenuTitle, 300, 15, 18, 5, false, true);
    const char* plain[] = {"Silencer EZ Toggle (Default: 'O') [ON]",
                           "Silencer Attachment [OFF]",
                           "Magazine Attachment [OFF]",
                           nullptr,
                           "Flashlight Attachment [OFF]",
                           "Scope Attachment   [OFF]"};
    for (int row = 0; row < 6; ++row)
        if (row != 3) reference(plain[row], 300, 9, 60.0f + 36.0f * row, 9, false, false);
    reference("Grip Attachment    [OFF]", 301, 11, 56.0f + 36.0f * 3, 7, true, false);
    size_t at = 0;
    for (const Line& line : lines) {
        for (size_t i = 0; i < line.natives.size(); ++i, ++at) {
            const NativeCall& wanted = line.natives[i];
            if (at >= menuFrame.size()) {
                ADD_FAILURE() << "the frame ends before call " << i << " of line \"" << line.label << "\", "
                              << wanted.describe();
                break;
            }
            const NativeCall& made = menuFrame[at];
            bool same = made.describe() == wanted.describe() && made.slots.size() == wanted.slots.size();
            for (size_t s = 0; same && s < wanted.slots.size(); ++s)
                if (wanted.info != nullptr && s < wanted.info->args.size() && wanted.info->args[s] == ArgKind::Float)
                    same = made.slots[s] == wanted.slots[s];
            if (!same) {
                ADD_FAILURE() << "line \"" << line.label << "\", call " << i << " (frame call " << at
                              << "): " << made.describe() << ", expected " << wanted.describe();
                at += line.natives.size() - i;
                break;
            }
        }
    }
}

TEST_F(MenuTest, OpeningRefreshesFirstAndReadsButtonsOnlyAfter150Ms) {
    host.world.accepted = {vocab::component::Grip};
    host.world.attached = {vocab::component::Grip};
    host.load();
    host.runFrame();
    host.press(keys::Numpad2);  // already held when the menu opens
    const uint32_t opened = openMenu();
    const Frame& first = host.frames().back();
    ASSERT_TRUE(menuDrawn(first));
    // beep, then the refresh's 39 + 1 queries, then the lines
    EXPECT_EQ(first.natives[0].name(), "playFrontendSound");
    EXPECT_EQ(first.natives[1].name(), "playerPed");
    EXPECT_EQ(rowsDrawn(first)[2], "Grip Attachment    [ON]") << "the refresh comes before the first frame";
    const uint32_t acted = runUntilAction();
    EXPECT_EQ(acted - opened, 150u);
    EXPECT_EQ(highlightedPlace(), 1);
}

TEST_F(MenuTest, HeldKeysRepeatOncePerCycleAtTheirPaceAndWrap) {
    host.load();
    host.runFrame();
    openMenu();
    host.press(keys::Numpad8);
    std::vector<int32_t> lines;
    std::vector<uint32_t> ticks;
    for (int i = 0; i < 4; ++i) {
        ticks.push_back(runUntilAction());
        lines.push_back(highlightedPlace());
    }
    EXPECT_EQ(lines, (std::vector<int32_t>{5, 4, 3, 2})) << "up from row 0 wraps to row 5";
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 150u);

    host.release(keys::Numpad8);
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(4);
    host.press(keys::Numpad2);
    lines.clear();
    for (int i = 0; i < 3; ++i) {
        runUntilAction();
        lines.push_back(highlightedPlace());
    }
    EXPECT_EQ(lines, (std::vector<int32_t>{5, 0, 1})) << "down from row 5 wraps to row 0";

    // Select repeats every 200 ms while held.
    host.release(keys::Numpad2);
    host.world.accepted = {vocab::component::Scope};
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(5);
    host.press(keys::Numpad5);
    const uint32_t first = runUntilAction();
    const uint32_t second = runUntilAction();
    const uint32_t third = runUntilAction();
    EXPECT_EQ(second - first, 200u);
    EXPECT_EQ(third - second, 200u);
    EXPECT_EQ(callsNamed(allCalls(host), "giveComponent").size(), 2u);
    EXPECT_EQ(callsNamed(allCalls(host), "removeComponent").size(), 1u);
}

TEST_F(MenuTest, ButtonPrecedence) {
    struct Case {
        const char* what;
        std::vector<uint32_t> held;
        bool releaseMenuHotkey;
        bool stillOpen;
        int32_t lineAfter;  // from row 2
        bool toggled;       // row 2's magazine was selected
    };
    const Case cases[] = {
        {"select beats keypad 0", {keys::Numpad5, keys::Numpad0}, false, true, 2, true},
        {"select beats the menu hotkey, whose release is spent", {keys::Numpad5}, true, true, 2, true},
        {"select beats Backspace", {keys::Numpad5, keys::Backspace}, false, true, 2, true},
        {"keypad 0 beats up", {keys::Numpad0, keys::Numpad8}, false, false, 2, false},
        {"menu hotkey beats down", {keys::Numpad2}, true, false, 2, false},
        {"Backspace beats down", {keys::Backspace, keys::Numpad2}, false, false, 2, false},
        {"up beats down", {keys::Numpad8, keys::Numpad2}, false, true, 1, false},
        {"nothing held", {}, false, true, 2, false},
    };
    eachCase(cases, [&](const Case& c) {
        pace();
        host.world.accepted = {vocab::component::Magazine};
        host.load();
        host.probe<void(int32_t)>("probeSetHighlightedPlace")(2);
        host.runFrame();
        const uint32_t opened = openMenu();
        while (host.now() - opened < 150) host.runFrame();
        for (uint32_t key : c.held) host.press(key);
        if (c.releaseMenuHotkey) host.release(keys::F5);
        host.runFrame();  // the reading
        for (uint32_t key : c.held) host.release(key);
        host.runFrames(30);
        EXPECT_EQ(menuDrawn(host.lastFrame()), c.stillOpen);
        EXPECT_EQ(highlightedPlace(), c.lineAfter);
        EXPECT_EQ(host.world.attached.count(vocab::component::Magazine) == 1, c.toggled);
        uint32_t record[4];
        host.probe<void(uint32_t, uint32_t*)>("probeKeyRecord")(keys::F5, record);
        if (c.releaseMenuHotkey) {
            EXPECT_EQ(record[3], 0u) << "the release was taken";
        }
    });
}

TEST_F(MenuTest, KeysOnlyCountWhenReadPressesInsideAPhaseAndStaleReleasesAreMissed) {
    host.load();
    host.runFrame();
    const uint32_t opened = openMenu();
    host.runFrame();
    host.press(keys::Numpad2);
    host.runFrame();
    host.release(keys::Numpad2);
    host.release(keys::F5);  // 120 ms before the reading at 150 ms
    while (host.now() - opened < 150) host.runFrame();
    host.runFrames(5);
    EXPECT_EQ(highlightedPlace(), 0) << "a press and release inside one phase is not seen";
    EXPECT_TRUE(menuDrawn(host.lastFrame())) << "a release over 100 ms old at the reading does not close";

    // Within 100 ms of the reading it closes.
    host.release(keys::F5);
    host.advance(99);
    host.runFrame();
    host.runFrames(2);
    EXPECT_FALSE(menuDrawn(host.lastFrame()));
}

TEST_F(MenuTest, RowZeroStoresTheNewStateAtOnceThenFlipsWithNoMessage) {
    host.load();
    host.runFrame();
    openMenu();
    host.press(keys::Numpad5);
    runUntilAction();
    EXPECT_FALSE(silencerToggleEnabled());
    EXPECT_NE(host.readSettings().find("SilencerToggle=0"), std::string::npos) << host.readSettings();
    runUntilAction();
    EXPECT_TRUE(silencerToggleEnabled());
    EXPECT_NE(host.readSettings().find("SilencerToggle=1"), std::string::npos) << host.readSettings();
    host.release(keys::Numpad5);
    host.runFrame();
    EXPECT_EQ(rowsDrawn(host.lastFrame()).back(), "Silencer EZ Toggle (Default: 'O') [ON]");
    EXPECT_EQ(statusText(), "");
}

TEST_F(MenuTest, SilencerHotkeyWorksInEveryMenuFrameAndRowOneFollowsFromTheNextCycle) {
    host.world.accepted = {0x837445AA};
    host.load();
    host.runFrame();
    openMenu();
    host.runFrames(3);  // inside the opening phase
    host.release(keys::O);
    const Frame& toggled = host.runFrame();
    EXPECT_EQ(callsNamed(toggled.natives, "giveComponent").size(), 1u);
    EXPECT_EQ(rowsDrawn(host.runFrame())[0], "Silencer Attachment [OFF]") << "no refresh inside a phase";
    host.runFor(200);
    EXPECT_EQ(rowsDrawn(host.lastFrame())[0], "Silencer Attachment [ON]");
    EXPECT_EQ(textsDrawn(host.lastFrame()).back(), "Silencer Attached");

    // And ignored while the switch is off.
    host.press(keys::Numpad5);  // row 0: switch off
    runUntilAction();
    host.release(keys::Numpad5);
    host.release(keys::O);
    host.runFrames(5);
    EXPECT_EQ(callsNamed(allCalls(host), "removeComponent").size(), 0u);
}

TEST_F(MenuTest, ReopensOnTheRowWhereItWasLeft) {
    host.load();
    host.runFrame();
    openMenu();
    host.press(keys::Numpad2);
    runUntilAction();
    runUntilAction();
    host.release(keys::Numpad2);
    host.runFrame();
    host.press(keys::Backspace);
    runUntilAction();
    host.release(keys::Backspace);
    host.runFrames(3);
    ASSERT_FALSE(menuDrawn(host.lastFrame()));
    openMenu();
    EXPECT_EQ(rowsDrawn(host.lastFrame()).back(), "Magazine Attachment [OFF]");
    EXPECT_EQ(highlightedPlace(), 2);
}

TEST_F(MenuTest, TheRoadOfOneMenuAction) {
    host.world.accepted = {vocab::component::Grip};
    host.load();
    host.runFrame();
    const uint32_t opened = openMenu();
    host.press(keys::Numpad2);
    for (int moves = 0; moves < 3; ++moves) runUntilAction();
    host.release(keys::Numpad2);
    ASSERT_EQ(highlightedPlace(), 3);
    host.runFrame();
    host.press(keys::Numpad5);
    const uint32_t selected = runUntilAction();
    host.release(keys::Numpad5);
    EXPECT_GE(selected - opened, 450u);
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{vocab::component::Grip}));
    EXPECT_EQ(rowsDrawn(host.lastFrame()).back(), "Grip Attachment    [ON]") << "shown from the first frame after";
    // The message stays 2500 ms, menu open or not.
    host.runFor(1000);
    tap(keys::F5);
    host.runFrame();
    host.runFrame();
    EXPECT_FALSE(menuDrawn(host.lastFrame()));
    while (host.now() - selected < 2500) {
        EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Grip Attached"});
    }
    EXPECT_TRUE(host.runFrame().natives.empty());
}

TEST_F(MenuTest, IdleMenuFrameCost) {
    host.load();
    host.runFrame();
    openMenu();
    host.runFor(300);
    const Frame idle = host.runFrame();  // a copy: the snapshot below records a frame of its own
    // A snapshot's questions, then seven lines of 21 natives: the title and six rows.
    const std::vector<std::string> snapshot = nativeNames(refresh()), names = nativeNames(idle);
    ASSERT_EQ(names.size(), snapshot.size() + 7u * 21u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + snapshot.size()), snapshot);
    // Every line's text lives in the line's own arguments.
    EXPECT_EQ(idle.pluginAllocations, 0u);
    std::printf("idle menu frame: %zu natives, %llu allocations\n", idle.natives.size(),
                static_cast<unsigned long long>(idle.pluginAllocations));
}

// [Menu] MarksRight costs the idle menu frame one text command a row, the
// row's mark, and nothing else: no allocation, no settings or file call.
TEST_F(MenuTest, WithTheMarksAtTheRightTheIdleFrameAddsOneTextCommandARow) {
    std::vector<std::string> names[2];
    for (bool marksRight : {false, true})
        names[marksRight] = nativeNames(idleMenuFrame(marksRight ? "[Menu]\nMarksRight=1\n" : ""));
    // Each mark's command: the row's font, scale and colour, the justification, shadow and outline, the wrap, the text.
    const std::vector<std::string> markCommand = {"textFont",      "textScale",   "textColour", "textJustification",
                                                  "textShadow",    "textOutline", "textWrap",   "textBegin",
                                                  "textAddString", "textDrawAt"};
    EXPECT_EQ(names[1].size(), names[0].size() + vocab::MenuRows * markCommand.size()) << "one mark a row";
    std::vector<std::string>& marked = names[1];
    for (auto at = std::find(marked.begin(), marked.end(), "textJustification"); at != marked.end();
         at = std::find(marked.begin(), marked.end(), "textJustification")) {
        ASSERT_GE(at - marked.begin(), 3);
        ASSERT_GE(marked.end() - at, 7);
        EXPECT_EQ(std::vector<std::string>(at - 3, at + 7), markCommand);
        marked.erase(at - 3, at + 7);
    }
    EXPECT_EQ(marked, names[0]) << "the frame without the marks' commands is the frame without the key";
}

// [Menu] Upgrades costs the idle menu frame its two rows' drawing and, on a
// weapon that has them, one question for each of its own muzzle parts and
// heavy barrel, right after the scope's; on a weapon with none, the rows
// alone. Nothing else: no allocation, no settings or file call.
TEST_F(MenuTest, WithTheUpgradesTheIdleFrameAddsItsRowsAndAQuestionForEachOwnPart) {
    using vocab::weapon::CarbineMk2;
    constexpr size_t LineNatives = 21;
    eachCase(weaponCases(std::vector<uint32_t>{vocab::DefaultWeapon, CarbineMk2}), [&](const WeaponCase& c) {
        const uint32_t weapon = c.weapon;
        pace();
        std::vector<std::string> refresh[2], lines[2];
        for (bool upgrades : {false, true}) {
            host.world = World();
            host.world.hold(weapon);
            const Frame& idle = idleMenuFrame(upgrades ? "[Menu]\nUpgrades=1\n" : "");
            if (upgrades) {
                const FrameReading reading = readFrame(idle);
                EXPECT_EQ(reading.menu.rowMark[vocab::MuzzleRow], 0);
                EXPECT_EQ(reading.menu.rowMark[vocab::BarrelRow], 0);
            }
            // The snapshot's questions, then the lines, each beginning with the screen's size.
            bool inLines = false;
            for (const NativeCall& call : idle.natives) {
                inLines = inLines || call.name() == "screenSize";
                (inLines ? lines : refresh)[upgrades].push_back(call.describe());
            }
        }
        std::vector<std::string> expected = refresh[false];
        for (const UpgradePart& part : upgradesOf(weapon))
            expected.push_back(callOf("hasComponent", {10753, weapon, part.hash}).describe());
        EXPECT_EQ(refresh[true], expected);
        // The title, rows 1..5, then the two new rows at places 6 and 7, then the highlighted row 0.
        ASSERT_EQ(lines[true].size(), lines[false].size() + 2 * LineNatives);
        lines[true].erase(lines[true].begin() + 6 * LineNatives, lines[true].begin() + 8 * LineNatives);
        EXPECT_EQ(lines[true], lines[false]) << "the frame without the two rows is the frame without the key";
    });
}

// With [Menu] Finish the idle frame asks a camo's colour once, last of its
// questions, while a camo that takes a colour is on, and never otherwise.
TEST_F(MenuTest, TheIdleFrameAsksTheColourOnceWhileACamoThatTakesOneIsOn) {
    using vocab::part::CarbineCamo;
    using vocab::weapon::CarbineMk2;
    using vocab::weapon::PistolMk2;
    const struct {
        const char* what;
        uint32_t weapon;
        std::set<uint32_t> on;
        uint32_t asked;  // the body whose colour is asked; 0 for none
    } cases[] = {
        {"a camo that takes one", CarbineMk2, {CarbineCamo}, CarbineCamo},
        {"Woodland, which takes none", CarbineMk2, {0x2F3856A4}, 0},
        {"no livery", CarbineMk2, {}, 0},
        {"a pistol's camo with its slide: the body's", PistolMk2, {0x5C6C749C, 0xB4FC92B0}, 0x5C6C749C},
        {"a luxury finish", vocab::DefaultWeapon, {0xD7391086}, 0},
    };
    eachCase(cases, [&](const auto& c) {
        pace();
        host.world.hold(c.weapon);
        host.world.attached.insert(c.on.begin(), c.on.end());
        const Frame& idle = idleMenuFrame("[Menu]\nFinish=1\n");
        const std::vector<NativeCall> asked = callsNamed(idle.natives, "pedWeaponComponentTintIndex");
        if (c.asked == 0) {
            EXPECT_TRUE(asked.empty());
            return;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].slots, (std::vector<uint64_t>{10753, c.weapon, c.asked}));
        const auto lines = std::find_if(idle.natives.begin(), idle.natives.end(),
                                        [](const NativeCall& call) { return call.name() == "screenSize"; });
        ASSERT_NE(lines, idle.natives.begin());
        EXPECT_EQ((lines - 1)->name(), "pedWeaponComponentTintIndex") << "the snapshot's last question";
    });
}

// Each state a frame can be in, and the keyboard handler, without one heap
// allocation: an allocation on the host's script fiber can fail, and then the game goes down.
TEST_F(MenuTest, NoFrameStateAndNoKeyEventAllocates) {
    host.world.accepted = {vocab::component::Silencer};
    host.load();
    const uint64_t beforeKeys = host.allocationsOutsideFrames();
    struct State {
        const char* name;
        std::function<void()> reach;
        std::function<bool(const Frame&)> reached;  // on the state's last frame
    };
    // clang-format off
    const State states[] = {
        {"closed", [&] { host.runFrames(5); }, [](const Frame& f) { return f.natives.empty(); }},
        {"silencer hotkey", [&] { tap(keys::O); host.runFrame(); },
         [](const Frame& f) { return callsNamed(f.natives, "giveComponent").size() == 1; }},
        {"message showing", [&] { host.runFor(200); },
         [](const Frame& f) { return textsDrawn(f) == std::vector<std::string>{"Silencer Attached"}; }},
        {"idle menu", [&] { openMenu(); host.runFor(300); }, [](const Frame& f) { return menuDrawn(f); }},
        {"move", [&] { host.press(keys::Numpad2); runUntilAction(); host.release(keys::Numpad2); },
         [&](const Frame&) { return highlightedPlace() == 1; }},
        {"select", [&] { host.runFor(200); host.press(keys::Numpad5); runUntilAction(); host.release(keys::Numpad5); },
         [](const Frame& f) { return callsNamed(f.natives, "removeComponent").size() == 1; }},
        {"select row 0", [&] {
             host.runFor(200);
             host.probe<void(int32_t)>("probeSetHighlightedPlace")(0);
             host.press(keys::Numpad5);
             runUntilAction();
             host.release(keys::Numpad5);
         },
         [&](const Frame&) { return !silencerToggleEnabled(); }},
        {"closing", [&] { host.runFor(250); tap(keys::F5); host.runFrames(2); },
         [](const Frame& f) { return !menuDrawn(f); }},
    };
    // clang-format on
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        host.clearFrames();
        state.reach();
        ASSERT_TRUE(state.reached(host.lastFrame())) << "state not reached";
        for (const Frame& frame : host.frames()) EXPECT_EQ(frame.pluginAllocations, 0u);
    }
    EXPECT_EQ(host.allocationsOutsideFrames(), beforeKeys) << "the keyboard handler allocated";
}
