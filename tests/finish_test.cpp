// The weapon's finish ([Menu] Finish): the tint row's rules on a table, the
// count asked once a weapon, the livery's walk and steps from each of its
// sources, a Mk II camo's colour, its mark and step and why there is none,
// and nothing of any of them without the key.
#include <algorithm>
#include <set>

#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

using vocab::part::CarbineCamo;
using vocab::weapon::CarbineMk2;
using vocab::weapon::NavyRevolver;
using vocab::weapon::Pistol;
using vocab::weapon::PistolMk2;
using vocab::weapon::RayPistol;
using vocab::weapon::Unlisted;
constexpr int Livery = vocab::LiveryKind;
const std::string FinishOn = "[Menu]\nFinish=1\n";

// The weapon's livery body named by the label key.
uint32_t camoOf(uint32_t weapon, const std::string& labelKey) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (!part.slide && part.labelKey == labelKey) return part.hash;
    return 0;
}

class FinishTest : public PluginTest {
protected:
    void loadWithFinish(const std::string& more = "") { loadWith(FinishOn + more); }
    const Frame& stepTint() {
        return host.runInFrame([&] { host.probe<void()>("probeStepTint")(); });
    }
    const Frame& toggleLivery() { return toggle(Livery); }
    std::string tintMark() {
        char out[32];
        host.probe<void(char*, size_t)>("probeTintMark")(out, sizeof out);
        return out;
    }
    bool liveryOn() { return host.probe<bool()>("probeLiveryOn")(); }
    std::set<uint32_t> attached(std::initializer_list<uint32_t> hashes) { return std::set<uint32_t>(hashes); }
    const Frame& stepColour() {
        return host.runInFrame([&] { host.probe<void()>("probeStepLiveryColour")(); });
    }
    std::string colourMark() {
        char out[32];
        host.probe<void(char*, size_t)>("probeLiveryColourMark")(out, sizeof out);
        return out;
    }
};

}  // namespace

// One select of the tint row from a snapshot's mark, against what the game
// answers: the count, the tint worn and the label of the next one.
TEST_F(FinishTest, TintRulesOnATable) {
    enum class Label { Game, Missing, Empty, Null };
    constexpr int32_t NoSet = -2;
    struct Case {
        const char* what;
        uint32_t weapon;
        int32_t count, worn;
        const char* mark;  // before the select
        int32_t set;       // the index written, or NoSet
        const char* message;
        Label label = Label::Game;  // what the game answers for the new tint's label
        const char* labelKey = nullptr;
    };
    const Case cases[] = {
        {"eight: the next", Pistol, 8, 2, "[3/8]", 3, "Pink tint"},
        {"eight: after the last the first", Pistol, 8, 7, "[8/8]", 0, "Black tint"},
        {"a Mk II's 33: its own names", PistolMk2, 33, 4, "[5/33]", 5, "Classic Green"},
        {"a Mk II's last names none", CarbineMk2, 33, 31, "[32/33]", 32, "Tint 33"},
        {"a Mk II's last to its first", CarbineMk2, 33, 32, "[33/33]", 0, "Classic Black"},
        {"seven", RayPistol, 7, 6, "[7/7]", 0, "Blue tint"},
        {"another count names none", Pistol, 12, 3, "[4/12]", 4, "Tint 5"},
        {"a huge count: 64 taken", Pistol, 1000, 63, "[64/64]", 0, "Tint 1"},
        {"index -1: to the first", Pistol, 8, -1, "[-/8]", 0, "Black tint"},
        {"index the count: to the first", Pistol, 8, 8, "[-/8]", 0, "Black tint"},
        {"a label the game lacks", Pistol, 8, 2, "[3/8]", 3, "Tint 4", Label::Missing, "WM_TINT3"},
        {"an empty label", Pistol, 8, 2, "[3/8]", 3, "Tint 4", Label::Empty, "WM_TINT3"},
        {"a null label", Pistol, 8, 2, "[3/8]", 3, "Tint 4", Label::Null, "WM_TINT3"},
        {"one tint is none", NavyRevolver, 1, 0, "", NoSet, vocab::NoTintsMessage},
        {"zero", Pistol, 0, 0, "", NoSet, vocab::NoTintsMessage},
        {"a negative count", Pistol, -5, 0, "", NoSet, vocab::NoTintsMessage},
        {"the unarmed hand, whatever its count", vocab::UnarmedHand, 8, 0, "", NoSet, vocab::NoTintsMessage},
    };
    eachCase(cases, [&](const Case& c) {
        host.world.weapon = c.weapon;
        host.world.tintCounts[c.weapon] = c.count;
        host.world.tints[c.weapon] = c.worn;
        if (c.label == Label::Missing) host.world.labels.erase(c.labelKey);
        if (c.label == Label::Empty) host.world.labels[c.labelKey] = GameText{""};
        if (c.label == Label::Null) host.world.labels[c.labelKey] = GameText{"", true};
        loadWithFinish("[Messages]\nNoFit=1\n");
        std::vector<NativeCall> calls = refresh().natives;
        EXPECT_EQ(tintMark(), c.mark);
        const std::vector<NativeCall>& step = stepTint().natives;
        calls.insert(calls.end(), step.begin(), step.end());
        const std::vector<NativeCall> sets = callsNamed(step, "setPedWeaponTintIndex");
        if (c.set == NoSet) {
            EXPECT_TRUE(sets.empty());
            EXPECT_EQ(host.world.tints[c.weapon], c.worn);
        } else {
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(sets[0].slots, (std::vector<uint64_t>{static_cast<uint32_t>(host.world.player), c.weapon,
                                                            static_cast<uint32_t>(c.set)}));
            EXPECT_EQ(host.world.tints[c.weapon], c.set);
        }
        EXPECT_EQ(statusText(), c.message);
        const size_t counted = callsNamed(calls, "weaponTintCount").size();
        EXPECT_EQ(counted, c.weapon == vocab::UnarmedHand ? 0u : 1u) << "asked once a weapon, never for the hand";
    });
}

// Every index of the counts the game names, and of counts next to them,
// against the label asked for it: the count's stem and the index for the
// ones the game names, none for the rest, whose message is the number.
TEST_F(FinishTest, EveryTintOfEveryCountIsNamedByItsOwnKeyOrByItsNumber) {
    const struct {
        const char* what;
        int32_t count;
        const char* stem;  // nullptr: the game names no tint of the count
        int32_t named;     // how many of the first indexes the game names
    } cases[] = {
        {"8", 8, "WM_TINT", 8}, {"33", 33, "WCT_TINT_", 32}, {"7", 7, "RWT_TINT", 7}, {"2", 2, nullptr, 0},
        {"6", 6, nullptr, 0},   {"9", 9, nullptr, 0},        {"32", 32, nullptr, 0},  {"34", 34, nullptr, 0},
    };
    eachCase(cases, [&](const auto& c) {
        host.world.tintCounts[Pistol] = c.count;
        host.world.tints[Pistol] = c.count - 1;  // so the selects put on index 0, 1, 2...
        loadWithFinish();
        for (int32_t index = 0; index < c.count; ++index) {
            std::vector<std::string> asked;
            for (const NativeCall& call : callsNamed(stepTint().natives, "labelExists")) asked.push_back(call.texts[0]);
            ASSERT_EQ(host.world.tints[Pistol], index) << "a count of " << c.count;
            const std::string key = index < c.named ? c.stem + std::to_string(index) : "";
            EXPECT_EQ(asked, key.empty() ? std::vector<std::string>{} : std::vector<std::string>{key})
                << "the label of tint index " << index << " of a count of " << c.count;
            EXPECT_EQ(statusText(), key.empty() ? "Tint " + std::to_string(index + 1) : english(key))
                << "tint index " << index << " of a count of " << c.count;
        }
    });
}

TEST_F(FinishTest, TheGamesTintNamesAreShownWholeAndInThePlayersLanguage) {
    // The longest of them all, 48 bytes, in Russian; the number form in Russian where the game names none.
    host.world.weapon = CarbineMk2;
    host.world.setLanguage(vocab::Russian);
    host.world.tints[CarbineMk2] = 7;
    loadWithFinish("[Messages]\nGameLanguage=1\n");
    stepTint();
    EXPECT_EQ(statusText(), gameLabelTexts("WCT_TINT_8").texts[vocab::Russian]);
    host.world.tints[CarbineMk2] = 31;
    stepTint();
    EXPECT_EQ(statusText(), "Расцветка 33");
}

TEST_F(FinishTest, TheCountIsAskedOnceAWeaponAndAgainAfterAnotherIsHeld) {
    loadWithFinish();
    host.world.weapon = PistolMk2;
    for (int i = 0; i < 3; ++i) refresh();
    stepTint();
    host.world.weapon = Pistol;
    refresh();
    host.world.weapon = PistolMk2;
    refresh();
    std::vector<uint64_t> asked;
    for (const NativeCall& call : callsNamed(allCalls(host), "weaponTintCount")) asked.push_back(call.slots.at(0));
    EXPECT_EQ(asked, (std::vector<uint64_t>{PistolMk2, Pistol, PistolMk2}));
    // Each snapshot asks the tint worn; a select asks it again before its write.
    EXPECT_EQ(callsNamed(allCalls(host), "pedWeaponTintIndex").size(), 3u + 1u + 2u);
}

TEST_F(FinishTest, WithoutTheKeyNothingOfTheFinishIsAskedReadOrDrawn) {
    host.world.hold(PistolMk2);
    host.world.attached = {bodiesOf(PistolMk2)[0]};
    host.writeSettings("[Components]\nDiscover=1\nLivery1=0x7E0000A1\n");
    start();
    for (const SettingsCall& call : host.core().startUpSettingsCalls()) EXPECT_NE(call.key, "Livery1");
    tap(keys::F5);
    const Frame& frame = host.runFrame();
    EXPECT_EQ(textsDrawn(frame).size(), 7u) << "the title and six rows";
    const std::set<uint32_t> liveries(host.world.accepted.begin(), host.world.accepted.end());
    for (const NativeCall& call : allCalls(host)) {
        EXPECT_TRUE(call.name().find("Tint") == std::string::npos) << call.name();
        if (call.name() == "hasComponent" || call.name() == "weaponTakesComponent") {
            EXPECT_EQ(liveries.count(static_cast<uint32_t>(call.slots.back())), 0u) << "a livery asked";
        }
    }
}

// The plugin's own table against the game's data, weapon by weapon: the
// bodies in the data's order, each with its slide.
TEST_F(FinishTest, EachWeaponsOwnLiveriesAreTheGameDatasInItsOrder) {
    std::set<uint32_t> weapons = {Unlisted};
    for (const LiveryPart& part : liveryParts()) weapons.insert(part.weapon);
    eachCase(weaponCases(weapons), [&](const WeaponCase& c) {
        loadWithFinish();
        host.world.weapon = c.weapon;
        refresh();
        const std::vector<uint32_t> bodies = bodiesOf(c.weapon);
        ASSERT_EQ(walk(Livery), bodies);
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(host.probe<uint32_t(int32_t, size_t)>("probeWalkPartner")(Livery, i),
                      slideOf(c.weapon, bodies[i]));
    });
}

TEST_F(FinishTest, TheLiveryRowStepsThroughEveryCamoOneAtATimeAndBackToNone) {
    host.world.hold(CarbineMk2);
    loadWithFinish("[Messages]\nNames=1\n");
    const std::vector<uint32_t> camos = bodiesOf(CarbineMk2);
    ASSERT_EQ(camos.size(), 11u);
    const std::vector<LiveryPart> parts = liveriesOf(CarbineMk2);
    const uint32_t barrel = defaultBarrelOf(CarbineMk2);  // on from the start, whatever the camo
    for (size_t step = 0; step <= camos.size(); ++step) {
        SCOPED_TRACE(step);
        const Frame& frame = toggleLivery();
        const FrameReading reading = readFrame(frame);
        const std::vector<uint32_t> removed =
            step == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{camos[step - 1]};
        EXPECT_EQ(reading.componentsRemoved, removed);
        if (step < camos.size()) {
            EXPECT_EQ(reading.componentsGiven, std::vector<uint32_t>{camos[step]});
            EXPECT_EQ(host.world.attached, attached({barrel, camos[step]}));
            EXPECT_EQ(statusText(), english(parts[step].labelKey) + " Attached");
        } else {
            EXPECT_TRUE(reading.componentsGiven.empty());
            EXPECT_EQ(host.world.attached, attached({barrel}));
            EXPECT_EQ(statusText(), english(parts.back().labelKey) + " Removed");
        }
        refresh();
        EXPECT_EQ(liveryOn(), step < camos.size());
    }
}

TEST_F(FinishTest, APistolsCamoGoesOnAndComesOffWithItsSlideAsOneStep) {
    host.world.hold(PistolMk2);
    loadWithFinish();
    const std::vector<uint32_t> camos = bodiesOf(PistolMk2);
    const uint32_t firstSlide = slideOf(PistolMk2, camos[0]), secondSlide = slideOf(PistolMk2, camos[1]);
    toggleLivery();
    EXPECT_EQ(host.world.attached, attached({camos[0], firstSlide}));
    EXPECT_EQ(statusText(), vocab::LiveryMessages[0]);
    const FrameReading next = readFrame(toggleLivery());
    EXPECT_EQ(next.componentsRemoved, (std::vector<uint32_t>{camos[0], firstSlide}));
    EXPECT_EQ(next.componentsGiven, (std::vector<uint32_t>{camos[1], secondSlide}));
    EXPECT_EQ(host.world.attached, attached({camos[1], secondSlide}));
    EXPECT_EQ(statusText(), vocab::LiveryMessages[0]) << "one message for the two";

    // The mark is on while either half is; a slide alone comes off with the step.
    host.world.attached = {secondSlide};
    refresh();
    EXPECT_TRUE(liveryOn());
    toggleLivery();
    EXPECT_EQ(host.world.attached, attached({camos[2], slideOf(PistolMk2, camos[2])}));
    host.world.attached.clear();
    refresh();
    EXPECT_FALSE(liveryOn());
}

TEST_F(FinishTest, TheSettingsFilesLiveriesFollowTheGamesAndOneTheWeaponTakesNotIsWalkedPast) {
    const uint32_t luxe = bodiesOf(Pistol).at(0), taken = 0x7E0000A1, notTaken = 0x7E0000A2, later = 0x7E0000A3;
    host.world.hold(Pistol);
    host.world.accepted.insert({taken, later});
    host.world.slotOf[taken] = host.world.slotOf[later] = LiveryBodySlot;
    loadWithFinish("[Components]\nLivery1=0x7E0000A1\nLivery2=0x7E0000A2\nLivery3=0x7E0000A3\n[Messages]\nNoFit=1\n");
    refresh();
    EXPECT_EQ(walk(Livery), (std::vector<uint32_t>{luxe, taken, notTaken, later}));
    for (uint32_t expected : {luxe, taken, later}) {
        toggleLivery();
        EXPECT_EQ(host.world.attached, attached({expected}));
        refresh();
        EXPECT_TRUE(liveryOn()) << "the mark is on while any livery is, a later one the weapon takes off or not";
    }
    toggleLivery();
    EXPECT_TRUE(host.world.attached.empty());
    EXPECT_EQ(statusText(), vocab::LiveryMessages[1]);
    refresh();
    EXPECT_FALSE(liveryOn());

    host.world.hold(Unlisted);
    toggleLivery();
    EXPECT_EQ(statusText(), vocab::LiveryMessages[2]);
}

// The shop data's liveries: a camo or a luxury finish is found; the Mk II
// upgrade, one carried by default, a hash walked already and a label key
// without its NUL are not.
TEST_F(FinishTest, TheShopDatasLiveriesAreFoundByTheirLabelKeys) {
    const uint32_t camo = 0x7E0000B1, finish = 0x7E0000B2, upgrade = 0x7E0000B3, byDefault = 0x7E0000B4,
                   noNul = 0x7E0000B5, scope = 0x7E0000B6;
    const uint32_t walked = bodiesOf(CarbineMk2).at(0);
    host.world.hold(Unlisted);
    host.world.shop.weapons.push_back(
        shopWeapon(Unlisted, {shopComponent(camo, "WCT_CAMO_3"), shopComponent(upgrade, "WCT_VAR_GUN"),
                              shopComponent(byDefault, "WCT_VAR_GOLD", true), shopComponent(walked, "WCT_CAMO_1"),
                              shopComponent(noNul, "WCT_CAMO_" + std::string(60, 'X')),
                              shopComponent(finish, "WCT_VAR_WOOD"), shopComponent(scope, "WCT_SCOPE_MED")}));
    host.world.accepted.insert({camo, finish, upgrade, byDefault, noNul, scope});
    loadWithFinish("[Components]\nDiscover=1\n[Messages]\nNames=1\n");
    refresh();
    EXPECT_EQ(walk(Livery), (std::vector<uint32_t>{camo, finish}));
    EXPECT_EQ(walk(vocab::Scope).back(), scope) << "the other kinds as before";
    toggleLivery();
    EXPECT_EQ(statusText(), english("WCT_CAMO_3") + " Attached");
    refresh();
    EXPECT_TRUE(liveryOn()) << "the camo on, the finish after it off";
}

// A Mk II pistol's camos have slides; a livery the settings file adds and one
// the shop data lists come after them in its walk and have none: each goes on
// and comes off alone.
TEST_F(FinishTest, TheLiveriesAfterAPistolsCamosHaveNoSlide) {
    const uint32_t listed = 0x7E0000C1, found = 0x7E0000C2;
    host.world.hold(PistolMk2);
    host.world.shop.weapons.push_back(shopWeapon(PistolMk2, {shopComponent(found, "WCT_CAMO_4")}));
    host.world.accepted.insert({listed, found});
    host.world.slotOf[listed] = host.world.slotOf[found] = LiveryBodySlot;
    loadWithFinish("[Components]\nLivery1=0x7E0000C1\nDiscover=1\n");
    refresh();
    const std::vector<uint32_t> camos = bodiesOf(PistolMk2);
    std::vector<uint32_t> expected = camos;
    expected.insert(expected.end(), {listed, found});
    ASSERT_EQ(walk(Livery), expected);

    host.world.attached = {camos.back(), slideOf(PistolMk2, camos.back())};
    FrameReading step = readFrame(toggleLivery());
    EXPECT_EQ(step.componentsRemoved, (std::vector<uint32_t>{camos.back(), slideOf(PistolMk2, camos.back())}));
    EXPECT_EQ(step.componentsGiven, std::vector<uint32_t>{listed});
    step = readFrame(toggleLivery());
    EXPECT_EQ(step.componentsRemoved, std::vector<uint32_t>{listed});
    EXPECT_EQ(step.componentsGiven, std::vector<uint32_t>{found});
    step = readFrame(toggleLivery());
    EXPECT_EQ(step.componentsRemoved, std::vector<uint32_t>{found});
    EXPECT_TRUE(step.componentsGiven.empty());
    EXPECT_TRUE(host.world.attached.empty());
    for (size_t index = camos.size(); index < expected.size(); ++index)
        EXPECT_EQ(host.probe<uint32_t(int32_t, size_t)>("probeWalkPartner")(Livery, index), 0u) << index;
}

// The Livery Color row on a camo that takes a colour, against what the host
// answers for it: the mark, the colour set on the body (and the slide, when
// on), and the name shown.
TEST_F(FinishTest, TheColoursMarkAndStepOnATable) {
    const uint32_t pistolCamo = camoOf(PistolMk2, "WCT_CAMO_1");
    const uint32_t pistolSlide = slideOf(PistolMk2, pistolCamo);
    struct Case {
        const char* what;
        uint32_t weapon, camo, slide;  // slide: on beside the camo, 0 for none
        int32_t answer;
        uint32_t highBits;
        const char* mark;
        int32_t to;
        std::string message;
        const char* missingLabel = nullptr;
    };
    const uint32_t junk = World().resultHighBits;
    const Case cases[] = {
        {"-1: none of the 32, to the first", CarbineMk2, CarbineCamo, 0, -1, junk, "[-/32]", 0, "Gray"},
        {"0: the first, to the second", CarbineMk2, CarbineCamo, 0, 0, junk, "[1/32]", 1, "Dark Gray"},
        {"30: to the last", CarbineMk2, CarbineCamo, 0, 30, junk, "[31/32]", 31, english("WCT_C_TINT_31")},
        {"31: the last, to the first", CarbineMk2, CarbineCamo, 0, 31, junk, "[32/32]", 0, "Gray"},
        {"32: past the last, to the first", CarbineMk2, CarbineCamo, 0, 32, junk, "[-/32]", 0, "Gray"},
        {"1000: to the first", CarbineMk2, CarbineCamo, 0, 1000, junk, "[-/32]", 0, "Gray"},
        {"a high half all ones", CarbineMk2, CarbineCamo, 0, 5, 0xFFFFFFFF, "[6/32]", 6, english("WCT_C_TINT_6")},
        {"a high half of 1 beside -1", CarbineMk2, CarbineCamo, 0, -1, 1, "[-/32]", 0, "Gray"},
        {"a name the game lacks: the number", CarbineMk2, CarbineCamo, 0, 6, junk, "[7/32]", 7, "Color 8",
         "WCT_C_TINT_7"},
        {"a Mk II pistol's camo: its slide too", PistolMk2, pistolCamo, pistolSlide, 3, junk, "[4/32]", 4,
         english("WCT_C_TINT_4")},
        {"a Mk II pistol's camo without its slide: the body alone", PistolMk2, pistolCamo, 0, 3, junk, "[4/32]", 4,
         english("WCT_C_TINT_4")},
    };
    eachCase(cases, [&](const Case& c) {
        host.world.hold(c.weapon);
        host.world.attached = {c.camo};
        if (c.slide != 0) host.world.attached.insert(c.slide);
        host.world.componentColours[c.camo] = c.answer;
        host.world.resultHighBits = c.highBits;
        if (c.missingLabel != nullptr) host.world.labels.erase(c.missingLabel);
        loadWith("[Menu]\nFinish=1\n");
        const std::vector<NativeCall> snapshot = callsNamed(refresh().natives, "pedWeaponComponentTintIndex");
        ASSERT_EQ(snapshot.size(), 1u) << "one question a snapshot";
        const uint64_t player = static_cast<uint32_t>(host.world.player);
        EXPECT_EQ(snapshot[0].slots, (std::vector<uint64_t>{player, c.weapon, c.camo}));
        EXPECT_EQ(colourMark(), c.mark);
        const std::vector<NativeCall>& step = stepColour().natives;
        EXPECT_EQ(callsNamed(step, "pedWeaponComponentTintIndex").size(), 1u) << "asked again before the set";
        std::vector<std::vector<uint64_t>> sets, expected = {{player, c.weapon, c.camo, static_cast<uint32_t>(c.to)}};
        if (c.slide != 0) expected.push_back({player, c.weapon, c.slide, static_cast<uint32_t>(c.to)});
        for (const NativeCall& call : callsNamed(step, "setPedWeaponComponentTintIndex")) sets.push_back(call.slots);
        EXPECT_EQ(sets, expected);
        if (c.weapon == PistolMk2) {
            EXPECT_EQ(componentCalls(step), (std::vector<std::pair<std::string, uint32_t>>{
                                                {"hasComponent", pistolCamo}, {"hasComponent", pistolSlide}}))
                << "the livery worn asked again, then the slide whether it is on";
        }
        EXPECT_EQ(host.world.componentColours[c.camo], c.to);
        EXPECT_EQ(statusText(), c.message);
    });
}

TEST_F(FinishTest, TheColoursNameIsShownWholeAndInThePlayersLanguage) {
    // The longest of the colours' names, in Russian; the number form in Russian where the game names none.
    host.world.hold(CarbineMk2);
    host.world.attached = {CarbineCamo};
    host.world.componentColours[CarbineCamo] = 25;
    host.world.setLanguage(vocab::Russian);
    host.world.labels.erase("WCT_C_TINT_27");
    loadWith("[Menu]\nFinish=1\n[Messages]\nGameLanguage=1\n");
    refresh();
    stepColour();
    const std::string longest = gameLabelTexts("WCT_C_TINT_26").texts[vocab::Russian];
    ASSERT_EQ(longest.size(), 33u);
    EXPECT_EQ(statusText(), longest);
    stepColour();
    EXPECT_EQ(statusText(), "Цвет 28");
}

// Where no camo that takes a colour is on, a select changes nothing; with
// NoFit it says why, the first reason that holds winning: the weapon is not
// one of the twelve, no livery is on, the livery on takes no colour.
TEST_F(FinishTest, NoColourForThreeReasonsAndTheFirstThatHoldsIsSaid) {
    const uint32_t luxe = liveriesOf(Pistol).at(0).hash, extraLivery = 0x7E0000A1, foundLivery = 0x7E0000A2;
    const std::string noFit = "[Menu]\nFinish=1\n[Messages]\nNoFit=1\n[Log]\nFile=1\n";
    struct Case {
        const char* what;
        uint32_t weapon;
        std::string file;
        uint32_t on;  // the livery on, 0 for none
        const char* message;
        const char* why;
    };
    const char* const notOne = ": its camos take no colour";
    const char* const noLivery = ": no livery on";
    const char* const takesNone = ": the livery on takes no colour";
    const Case cases[] = {
        {"not a Mk II, though its luxury finish is on", Pistol, noFit, luxe, vocab::NoColorsForWeaponMessage, notOne},
        {"not a Mk II, and no livery on", Pistol, noFit, 0, vocab::NoColorsForWeaponMessage, notOne},
        {"a weapon the data lacks", Unlisted, noFit, 0, vocab::NoColorsForWeaponMessage, notOne},
        {"a Mk II with no livery on", CarbineMk2, noFit, 0, vocab::LiveryFirstMessage, noLivery},
        {"Woodland", CarbineMk2, noFit, camoOf(CarbineMk2, "WCT_CAMO_3"), vocab::NoColorsForLiveryMessage, takesNone},
        {"Patriotic", CarbineMk2, noFit, camoOf(CarbineMk2, "WCT_CAMO_IND"), vocab::NoColorsForLiveryMessage,
         takesNone},
        {"the file's livery", CarbineMk2, noFit + "[Components]\nLivery1=0x7E0000A1\n", extraLivery,
         vocab::NoColorsForLiveryMessage, takesNone},
        {"the shop data's camo", CarbineMk2, noFit + "[Components]\nDiscover=1\n", foundLivery,
         vocab::NoColorsForLiveryMessage, takesNone},
        {"without NoFit nothing is said", CarbineMk2, "[Menu]\nFinish=1\n[Log]\nFile=1\n", 0, "", noLivery},
    };
    eachCase(cases, [&](const Case& c) {
        host.world.hold(c.weapon);
        host.world.accepted.insert({extraLivery, foundLivery});
        host.world.shop.weapons.push_back(shopWeapon(c.weapon, {shopComponent(foundLivery, "WCT_CAMO_4")}));
        if (c.on != 0) host.world.attached.insert(c.on);
        const std::set<uint32_t> before = host.world.attached;
        loadWith(c.file);
        std::vector<NativeCall> calls = refresh().natives;
        EXPECT_EQ(colourMark(), "");
        const std::vector<NativeCall>& step = stepColour().natives;
        calls.insert(calls.end(), step.begin(), step.end());
        EXPECT_TRUE(callsNamed(calls, "pedWeaponComponentTintIndex").empty());
        EXPECT_TRUE(callsNamed(calls, "setPedWeaponComponentTintIndex").empty());
        EXPECT_TRUE(callsNamed(step, "giveComponent").empty() && callsNamed(step, "removeComponent").empty())
            << "nothing given or taken off";
        EXPECT_EQ(host.world.attached, before);
        EXPECT_EQ(statusText(), c.message);
        char weapon[11];
        std::snprintf(weapon, sizeof weapon, "0x%08X", c.weapon);
        EXPECT_EQ(logFrom("colour on weapon").at(0), std::string("colour on weapon ") + weapon + c.why);
    });
}

// A select looks again: the weapon in hand changed since the snapshot (a
// camo on the rifle, then a pistol with none) sets nothing on either.
TEST_F(FinishTest, AColourSelectLooksAtTheWeaponInHandNow) {
    host.world.hold(CarbineMk2);
    host.world.attached.insert(CarbineCamo);
    loadWith("[Menu]\nFinish=1\n[Log]\nFile=1\n");
    refresh();
    EXPECT_EQ(colourMark(), "[1/32]");
    host.world.hold(Pistol);
    const Frame& step = stepColour();
    EXPECT_TRUE(callsNamed(step.natives, "setPedWeaponComponentTintIndex").empty());
    EXPECT_EQ(logFrom("colour on weapon").at(0), "colour on weapon 0x1B06D571: its camos take no colour");
}

// The colour flags of the plugin's table against livery_colours.tsv: every
// livery of every weapon in the game's data, on alone, has its colour asked
// and a counted mark exactly when the gun shop offers a colour for it.
TEST_F(FinishTest, EveryLiveryTakesAColourExactlyWhenTheGameDataSaysSo) {
    std::set<uint32_t> offered;
    for (const LiveryColourPart& part : liveryColourParts())
        if (!part.slide && part.takesColour) offered.insert(part.hash);
    ASSERT_FALSE(offered.empty());
    std::set<uint32_t> bodies;
    struct Case {
        std::string what;
        LiveryPart body;
    };
    std::vector<Case> cases;
    for (const LiveryPart& part : liveryParts()) {
        if (part.slide) continue;
        bodies.insert(part.hash);
        cases.push_back({part.labelKey + " of " + std::to_string(part.weapon), part});
    }
    eachCase(cases, [&](const Case& c) {
        host.world.hold(c.body.weapon);
        host.world.attached.insert(c.body.hash);
        loadWithFinish();
        const bool takes = offered.count(c.body.hash) != 0;
        EXPECT_EQ(callsNamed(refresh().natives, "pedWeaponComponentTintIndex").size(), takes ? 1u : 0u);
        EXPECT_EQ(colourMark(), takes ? "[1/32]" : "");
    });
    EXPECT_GT(bodies.size(), offered.size()) << "some liveries take none";
    // Every camo the shop offers a colour for is one the plugin walks (the XM3, which takes none, is not).
    for (uint32_t camo : offered) EXPECT_EQ(bodies.count(camo), 1u) << camo;
}
