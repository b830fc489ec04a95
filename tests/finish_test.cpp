// The weapon's finish ([Menu] Finish): the tint row's rules on a table, the
// count asked once a weapon, the livery's walk and steps from each of its
// sources, and nothing of either without the key.
#include <algorithm>
#include <set>

#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

constexpr uint32_t Pistol = vocab::DefaultWeapon;  // 8 tints; one luxury finish
constexpr uint32_t PistolMk2 = 0xBFE256D4;         // 33 tints; 11 camos, each with its slide
constexpr uint32_t CarbineMk2 = 0xFAD1F1C9;        // 33 tints; 11 camos
constexpr uint32_t RayPistol = 0xAF3696A1;         // 7 tints
constexpr uint32_t NavyRevolver = 0x917F6C8C;      // 1 tint
constexpr uint32_t Unlisted = 0x7E000001;          // no weapon of the game's data
constexpr int Livery = vocab::LiveryKind;

std::string english(const std::string& labelKey) { return gameLabelTexts(labelKey).texts[vocab::American]; }

std::vector<uint32_t> bodiesOf(uint32_t weapon) {
    std::vector<uint32_t> bodies;
    for (const LiveryPart& part : liveriesOf(weapon))
        if (!part.slide) bodies.push_back(part.hash);
    return bodies;
}

uint32_t slideOf(uint32_t weapon, uint32_t body) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (part.slide && part.body == body) return part.hash;
    return 0;
}

class FinishTest : public PluginTest {
protected:
    void load(const std::string& more = "") {
        host.writeSettings("[Menu]\nFinish=1\n" + more);
        host.load();
    }
    const Frame& refresh() {
        return host.runInFrame([&] { host.probe<void()>("probeRefreshAttachmentFlags")(); });
    }
    const Frame& stepTint() {
        return host.runInFrame([&] { host.probe<void()>("probeStepTint")(); });
    }
    const Frame& toggleLivery() {
        return host.runInFrame([&] { host.probe<void(int32_t)>("probeToggleAttachment")(Livery); });
    }
    std::string tintMark() {
        char out[32];
        host.probe<void(char*, size_t)>("probeTintMark")(out, sizeof out);
        return out;
    }
    bool liveryOn() { return host.probe<bool()>("probeLiveryOn")(); }
    std::set<uint32_t> attached(std::initializer_list<uint32_t> hashes) { return std::set<uint32_t>(hashes); }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (host.loaded()) host.unload();
        host.world = World();
        host.world.weapon = c.weapon;
        host.world.tintCounts[c.weapon] = c.count;
        host.world.tints[c.weapon] = c.worn;
        if (c.label == Label::Missing) host.world.labels.erase(c.labelKey);
        if (c.label == Label::Empty) host.world.labels[c.labelKey] = GameText{""};
        if (c.label == Label::Null) host.world.labels[c.labelKey] = GameText{"", true};
        load("[Messages]\nNoFit=1\n");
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
    }
}

// Every index of the counts the game names, and of counts next to them,
// against the label asked for it: the count's stem and the index for the
// ones the game names, none for the rest, whose message is the number.
TEST_F(FinishTest, EveryTintOfEveryCountIsNamedByItsOwnKeyOrByItsNumber) {
    const struct {
        int32_t count;
        const char* stem;  // nullptr: the game names no tint of the count
        int32_t named;     // how many of the first indexes the game names
    } counts[] = {
        {8, "WM_TINT", 8}, {33, "WCT_TINT_", 32}, {7, "RWT_TINT", 7}, {2, nullptr, 0},
        {6, nullptr, 0},   {9, nullptr, 0},       {32, nullptr, 0},   {34, nullptr, 0},
    };
    for (const auto& c : counts) {
        if (host.loaded()) host.unload();
        host.world = World();
        host.world.tintCounts[Pistol] = c.count;
        host.world.tints[Pistol] = c.count - 1;  // so the selects put on index 0, 1, 2...
        load();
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
    }
}

TEST_F(FinishTest, TheGamesTintNamesAreShownWholeAndInThePlayersLanguage) {
    // The longest of them all, 48 bytes, in Russian; the number form in Russian where the game names none.
    host.world.weapon = CarbineMk2;
    host.world.setLanguage(vocab::Russian);
    host.world.tints[CarbineMk2] = 7;
    load("[Messages]\nGameLanguage=1\n");
    stepTint();
    EXPECT_EQ(statusText(), gameLabelTexts("WCT_TINT_8").texts[vocab::Russian]);
    host.world.tints[CarbineMk2] = 31;
    stepTint();
    EXPECT_EQ(statusText(), "Расцветка 33");
}

TEST_F(FinishTest, TheCountIsAskedOnceAWeaponAndAgainAfterAnotherIsHeld) {
    load();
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
    load();
    std::set<uint32_t> weapons = {Unlisted};
    for (const LiveryPart& part : liveryParts()) weapons.insert(part.weapon);
    for (uint32_t weapon : weapons) {
        SCOPED_TRACE(weapon);
        host.world.weapon = weapon;
        refresh();
        const std::vector<uint32_t> bodies = bodiesOf(weapon);
        ASSERT_EQ(walk(Livery), bodies);
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(host.probe<uint32_t(int32_t, size_t)>("probeWalkPartner")(Livery, i), slideOf(weapon, bodies[i]));
    }
}

TEST_F(FinishTest, TheLiveryRowStepsThroughEveryCamoOneAtATimeAndBackToNone) {
    host.world.hold(CarbineMk2);
    load("[Messages]\nNames=1\n");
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
    load();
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
    load("[Components]\nLivery1=0x7E0000A1\nLivery2=0x7E0000A2\nLivery3=0x7E0000A3\n[Messages]\nNoFit=1\n");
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
    load("[Components]\nDiscover=1\n[Messages]\nNames=1\n");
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
    load("[Components]\nLivery1=0x7E0000C1\nDiscover=1\n");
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
