// [Messages] GameLanguage: when the game is asked its language, what an
// answer means, a language changed between two messages, and, without the
// key, nothing changed at all. The world's side of it: the language native
// and the components' names of each language from the data file.
#include <algorithm>

#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

namespace component = vocab::component;

class LanguageTest : public PluginTest {
protected:
    // Frames 10 ms apart, as the menu's pacing tests have them.
    void SetUp() override { host.frameStepMs = 10; }

    void startWith(const std::string& settings) {
        if (!settings.empty()) host.writeSettings(settings);
        start();
    }

    // Taps the key (a hotkey acts on its release) and runs the one frame that reads it.
    const Frame& tapAndRun(uint32_t key) {
        tap(key);
        return host.runFrame();
    }
    // Holds a menu key down for one frame, which reads it once the menu's pause is over.
    const Frame& holdForAFrame(uint32_t key) {
        host.press(key);
        const Frame& frame = host.runFrame();
        host.release(key);
        return frame;
    }

    static size_t languageCalls(const Frame& frame) { return callsNamed(frame.natives, "gameLanguage").size(); }

    // The gameLanguage calls of every frame recorded since the last look.
    std::vector<size_t> callsPerFrame() {
        std::vector<size_t> calls;
        for (const Frame& frame : host.frames()) calls.push_back(languageCalls(frame));
        host.clearFrames();
        return calls;
    }

    // The status message drawn in the next frame.
    std::string statusShown() {
        const std::optional<std::string> status = readFrame(host.runFrame()).status;
        return status ? *status : "(none)";
    }
};

std::vector<size_t> zeros(size_t count) { return std::vector<size_t>(count, 0); }

}  // namespace

TEST_F(LanguageTest, AskedOnlyInTheFrameTheMenuOpensOrAMessageIsPostedAndOnceInIt) {
    host.world.setLanguage(vocab::German);
    host.world.accepted = {component::Silencer, component::Grip};
    startWith("[Messages]\nGameLanguage=1\nNotSaved=1\n");
    host.runFrames(5);
    EXPECT_EQ(callsPerFrame(), zeros(6)) << "idle frames, the menu closed";

    // The frame the menu opens asks before it draws anything; its idle frames do not, nor do moves.
    const Frame& opening = tapAndRun(keys::F5);
    const std::vector<std::string> names = nativeNames(opening);
    ASSERT_EQ(languageCalls(opening), 1u);
    EXPECT_EQ(names[0], "playFrontendSound");
    EXPECT_EQ(names[1], "gameLanguage");
    for (int down = 0; down < 3; ++down) {
        host.runFor(300);
        holdForAFrame(keys::Numpad2);
    }
    host.runFor(300);
    ASSERT_EQ(highlightedPlace(), 3);
    std::vector<size_t> calls = callsPerFrame();
    EXPECT_EQ(calls[0], 1u);
    EXPECT_EQ(calls, [&] {
        std::vector<size_t> once = zeros(calls.size());
        once[0] = 1;
        return once;
    }());

    // A select that toggles the grip, and the silencer hotkey in the same frame: two messages, one question.
    host.press(keys::Numpad5);
    tap(keys::O);
    const Frame& both = host.runFrame();
    host.release(keys::Numpad5);
    EXPECT_EQ(readFrame(both).componentsGiven, (std::vector<uint32_t>{component::Grip, component::Silencer}));
    EXPECT_EQ(languageCalls(both), 1u);
    EXPECT_EQ(statusShown(), "Schalldämpfer angebracht");

    // Row 0: a write the file takes says nothing and asks nothing; one it refuses asks for its word.
    for (int up = 0; up < 3; ++up) {
        host.runFor(300);
        holdForAFrame(keys::Numpad8);
    }
    host.runFor(300);
    ASSERT_EQ(highlightedPlace(), 0);
    callsPerFrame();
    EXPECT_EQ(languageCalls(holdForAFrame(keys::Numpad5)), 0u);
    host.runFor(300);
    host.settingsWritesFail = true;
    EXPECT_EQ(languageCalls(holdForAFrame(keys::Numpad5)), 1u);
    EXPECT_EQ(statusShown(), "Einstellung nicht gespeichert");
    callsPerFrame();
    host.runFor(300);
    tapAndRun(keys::F5);
    host.runFor(300);
    calls = callsPerFrame();
    EXPECT_EQ(calls, zeros(calls.size())) << "the menu idling with the word, and closing";

    // The hotkey in the very frame the menu opens: still one question.
    tap(keys::F5);
    EXPECT_EQ(languageCalls(tapAndRun(keys::O)), 1u);
    host.runFor(300);
    tapAndRun(keys::F5);

    // The hotkey with the menu closed, frame after frame: one question each; then idle frames, none.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(languageCalls(tapAndRun(keys::O)), 1u) << i;
    callsPerFrame();
    host.runFor(3000);
    calls = callsPerFrame();
    EXPECT_EQ(calls, zeros(calls.size()));
}

TEST_F(LanguageTest, TheAnswerIsTheSlotsLowHalfAsASignedIntAndAnIdTheGameLacksMeansEnglish) {
    struct Case {
        const char* what;
        uint32_t answer;
        uint32_t highHalf;
        const char* message;
    };
    const Case cases[] = {
        {"russian", 7, 0xA5A5A5A5u, "Глушитель установлен"},
        {"german, with junk in the high half", 2, 0x00000001u, "Schalldämpfer angebracht"},
        {"the last id, chinesesimp", 12, 0xFFFFFFFFu, "已安装消音器"},
        {"american", 0, 0xFFFFFFFFu, "Silencer Attached"},
        {"13, one past the last", 13, 0, "Silencer Attached"},
        {"-1", 0xFFFFFFFFu, 0, "Silencer Attached"},
        {"a low half that is negative as a signed int", 0x80000002u, 0, "Silencer Attached"},
        {"a large id", 0x00010002u, 0, "Silencer Attached"},
    };
    eachCase(cases, [&](const Case& c) {
        host.frameStepMs = 10;
        host.world.accepted = {component::Silencer};
        startWith("[Messages]\nGameLanguage=1\n");
        host.world.language = static_cast<int32_t>(c.answer);
        host.world.resultHighBits = c.highHalf;
        tapAndRun(keys::O);
        EXPECT_EQ(statusShown(), c.message);
    });
}

TEST_F(LanguageTest, AChangeOfLanguageShowsAtTheNextMessageAndTheMenuAtItsNextOpening) {
    host.world.accepted = {component::Silencer, component::Grip};
    host.world.setLanguage(vocab::German);
    startWith("[Messages]\nGameLanguage=1\nNames=1\n");
    tapAndRun(keys::O);
    EXPECT_EQ(statusShown(), "Schalldämpfer angebracht");
    // The player switches the game to Russian: the game's names change with it.
    host.world.setLanguage(vocab::Russian);
    tapAndRun(keys::O);
    EXPECT_EQ(statusShown(), "Снято: Глушитель");

    // The menu opens in Japanese and stays so while it is idle.
    host.world.setLanguage(vocab::Japanese);
    host.runFor(3000);
    tapAndRun(keys::F5);
    const std::string japaneseRow = "サプレッサー       [オフ]";
    // Row 0 highlighted is drawn last, so the silencer's row comes right after the title.
    EXPECT_EQ(textsDrawn(host.runFrame())[1], japaneseRow);
    host.world.setLanguage(vocab::Korean);
    host.runFor(300);
    EXPECT_EQ(textsDrawn(host.lastFrame())[1], japaneseRow) << "no question while the menu idles";
    // A message asks again, and the rows drawn after it are in the new language too.
    holdForAFrame(keys::Numpad2);
    host.runFor(300);
    holdForAFrame(keys::Numpad5);
    EXPECT_EQ(statusShown(), "소음기 장착됨");
    EXPECT_EQ(textsDrawn(host.lastFrame())[1], "소음기 단축키 (기본: O) [켜짐]");
}

namespace {

// Every native call of a session that presses the hotkey, opens the menu,
// toggles the silencer, the grip and the flashlight (which the weapon does
// not take), presses the hotkey in the menu, flips row 0 (once refused) and
// closes it.
std::vector<std::string> sessionCalls(SimHost& host, const char* settings) {
    host.frameStepMs = 10;
    if (settings != nullptr) host.writeSettings(settings);
    host.world.accepted = {component::Silencer, component::Grip, component::Scope};
    host.load();
    auto tap = [&](uint32_t key) {
        host.press(key);
        host.advance(20);
        host.release(key);
        host.runFor(220);
    };
    auto hold = [&](uint32_t key) {
        host.press(key);
        host.runFrame();
        host.release(key);
        host.runFor(220);
    };
    host.runFrames(3);
    tap(vocab::key::O);
    tap(vocab::key::F5);
    for (uint32_t key : {vocab::key::Numpad2, vocab::key::Numpad5, vocab::key::Numpad2, vocab::key::Numpad2,
                         vocab::key::Numpad5, vocab::key::Numpad2, vocab::key::Numpad5})
        hold(key);
    tap(vocab::key::O);
    for (uint32_t key : {vocab::key::Numpad8, vocab::key::Numpad8, vocab::key::Numpad8, vocab::key::Numpad8,
                         vocab::key::Numpad8, vocab::key::Numpad5})
        hold(key);
    host.settingsWritesFail = true;
    hold(vocab::key::Numpad5);
    tap(vocab::key::F5);
    std::vector<std::string> calls;
    for (const NativeCall& call : allCalls(host)) calls.push_back(call.describe());
    host.unload();
    return calls;
}

}  // namespace

TEST(LanguageSwitch, OffItMakesTheCallsOfNoFileAndOnInEnglishOnlyAddsTheQuestions) {
    const char* const notSaved = "[Messages]\nNotSaved=1\nNoFit=1\nNames=1\n";
    std::vector<std::string> traces[4];
    const std::string files[4] = {notSaved, std::string(notSaved) + "GameLanguage=0\n",
                                  std::string(notSaved) + "GameLanguage=1\n",
                                  std::string(notSaved) + "GameLanguage=1\n"};
    for (int run = 0; run < 4; ++run) {
        SimHost host;
        // The fourth game answers an id it does not have, which reads as English too.
        host.world.language = run == 3 ? 99 : 0;
        traces[run] = sessionCalls(host, files[run].c_str());
        for (const std::string& problem : host.problems()) ADD_FAILURE() << "host saw: " << problem;
    }
    EXPECT_EQ(traces[1], traces[0]);
    EXPECT_EQ(std::count(traces[0].begin(), traces[0].end(), "gameLanguage()"), 0);
    for (int run : {2, 3}) {
        SCOPED_TRACE(run);
        std::vector<std::string> withoutQuestions = traces[run];
        const size_t questions = std::count(withoutQuestions.begin(), withoutQuestions.end(), "gameLanguage()");
        EXPECT_GE(questions, 5u) << "the opening, the messages and the refused write";
        withoutQuestions.erase(std::remove(withoutQuestions.begin(), withoutQuestions.end(), "gameLanguage()"),
                               withoutQuestions.end());
        EXPECT_EQ(withoutQuestions, traces[0]);
    }
}

TEST(LanguageWorld, AnswersTheLanguageAndTheComponentsAndFinishesNamesOfItFromTheDataFiles) {
    const std::vector<GameLabelTexts>& labels = gameLabelTexts();
    // 19 component names; 8 + 32 + 7 tints and 20 liveries; 13 muzzle and barrel names, 6 shop headings, 32 colours.
    ASSERT_EQ(labels.size(), 19u + 67u + 51u);
    // A few texts as the data file has them, so a column read as another shows.
    EXPECT_EQ(gameLabelTexts("WCT_SUPP").texts[vocab::Russian], "Глушитель");
    EXPECT_EQ(gameLabelTexts("WCT_SCOPE_MED2").texts[vocab::Mexican], "Mira amplia");
    EXPECT_EQ(gameLabelTexts("WCT_SCOPE_MED2").texts[vocab::Spanish], "Mira grande");
    EXPECT_EQ(gameLabelTexts("WCT_HOLO").texts[vocab::ChineseSimplified], "全息瞄准镜");
    EXPECT_EQ(gameLabelTexts("WCT_TINT_8").texts[vocab::Russian].size(), 48u) << "the longest finish name";
    EXPECT_EQ(gameLabelTexts("WCT_MUZZ2").texts[vocab::Russian].size(), 50u) << "the longest name";
    EXPECT_EQ(gameLabelTexts("WCT_SUPPS").texts[vocab::Spanish], "Silenciadores");
    EXPECT_EQ(gameLabelTexts("WCT_C_TINT_15").texts[vocab::Japanese], "マゼンダ");
    EXPECT_EQ(gameLabelTexts("WCT_C_TINT_31").texts[vocab::ChineseSimplified], "深绿色");
    EXPECT_EQ(gameLabelTexts("WM_TINT5").texts[vocab::American], "LSPD tint");
    EXPECT_EQ(gameLabelTexts("WCT_TINT_5").texts[vocab::American], "Classic Green");
    EXPECT_EQ(gameLabelTexts("WCT_CAMO_1").texts[vocab::American], "Digital Camo");

    World world;
    for (int32_t language : {0, 1, 7, 10, 12, 13, -1}) {
        SCOPED_TRACE(language);
        world.setLanguage(language);
        NativeCall asked = callOf("gameLanguage", {});
        world.answer(asked);
        EXPECT_EQ(asked.result, (uint64_t{world.resultHighBits} << 32) | static_cast<uint32_t>(language));
        const size_t column = language >= 0 && language < 13 ? static_cast<size_t>(language) : 0;
        for (const GameLabelTexts& label : labels) {
            NativeCall text = callOf("labelText", {1}, {label.key});
            world.answer(text);
            EXPECT_NE(text.result, 0u) << label.key;
            if (text.result == 0) continue;
            EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(text.result)),
                         label.texts[column].c_str())
                << label.key;
        }
    }
}
