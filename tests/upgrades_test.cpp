// A Mk II weapon's upgrades ([Menu] Upgrades) and its camo's colour ([Menu]
// Finish): the muzzle's and the barrel's walks from each of their sources,
// a brake and a silencer in one place, the own barrel after a heavy one comes
// off, the colour's mark and step and why there is none, and the plugin's
// tables against the game's data.
#include <algorithm>
#include <set>

#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

constexpr uint32_t CarbineMk2 = 0xFAD1F1C9;  // seven brakes, a heavy barrel, camos that take a colour
constexpr uint32_t OwnBarrel = 0x833637FF;   // the carbine's
constexpr uint32_t HeavyBarrel = 0x8B3C480B;
constexpr uint32_t FlatBrake = 0xB99402D4;      // the carbine's first
constexpr uint32_t TacticalBrake = 0xC867A07B;  // its second
constexpr uint32_t CarbineCamo = 0x4BDD6F16;    // its first camo
constexpr uint32_t PistolMk2 = 0xBFE256D4;      // a compensator, no barrel; camos with slides
constexpr uint32_t Compensator = 0x21E34793;
constexpr uint32_t SniperBrake = 0x6927E1A1;       // the heavy sniper's bell-end brake
constexpr uint32_t Pistol = vocab::DefaultWeapon;  // no upgrade; one luxury finish
constexpr uint32_t Unlisted = 0x7E000001;          // no weapon of the game's data
constexpr uint32_t RifleSilencer = 0xA73D4664;
constexpr int Silencer = vocab::Silencer, Livery = vocab::LiveryKind, Muzzle = Livery + 1, Barrel = Livery + 2;
const std::string Upgrades = "[Menu]\nUpgrades=1\n";

std::string english(const std::string& labelKey) { return gameLabelTexts(labelKey).texts[vocab::American]; }

std::vector<uint32_t> partsOf(uint32_t weapon, bool barrel) {
    std::vector<uint32_t> parts;
    for (const UpgradePart& part : upgradesOf(weapon))
        if (part.barrel == barrel) parts.push_back(part.hash);
    return parts;
}

// The weapon's livery body named by the label key.
uint32_t camoOf(uint32_t weapon, const std::string& labelKey) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (!part.slide && part.labelKey == labelKey) return part.hash;
    return 0;
}

uint32_t slideOf(uint32_t weapon, uint32_t body) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (part.slide && part.body == body) return part.hash;
    return 0;
}

// The component natives of the calls, each as its name and its component.
std::vector<std::pair<std::string, uint32_t>> componentCalls(const std::vector<NativeCall>& calls) {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const NativeCall& call : calls)
        if (call.name() == "hasComponent" || call.name() == "giveComponent" || call.name() == "removeComponent" ||
            call.name() == "weaponTakesComponent")
            out.push_back({call.name(), static_cast<uint32_t>(call.slots.back())});
    return out;
}

class UpgradesTest : public PluginTest {
protected:
    void load(const std::string& file) {
        if (host.loaded()) host.unload();
        host.writeSettings(file);
        host.load();
    }
    const Frame& refresh() {
        return host.runInFrame([&] { host.probe<void()>("probeRefreshAttachmentFlags")(); });
    }
    const Frame& toggle(int kind) {
        return host.runInFrame([&] { host.probe<void(int32_t)>("probeToggleAttachment")(kind); });
    }
    const Frame& stepColour() {
        return host.runInFrame([&] { host.probe<void()>("probeStepLiveryColour")(); });
    }
    std::string colourMark() {
        char out[32];
        host.probe<void(char*, size_t)>("probeLiveryColourMark")(out, sizeof out);
        return out;
    }
    bool muzzleOn() { return host.probe<bool()>("probeMuzzleOn")(); }
    bool barrelOn() { return host.probe<bool()>("probeBarrelOn")(); }
    // Each hash's label key, "(none)" for one the plugin knows no name of.
    std::vector<std::string> walkKeys(int kind) {
        std::vector<std::string> keys;
        const size_t length = host.probe<size_t(int32_t)>("probeWalkLength")(kind);
        for (size_t i = 0; i < length; ++i) {
            const char* key = host.probe<const char*(int32_t, size_t)>("probeWalkLabelKey")(kind, i);
            keys.push_back(key != nullptr ? key : "(none)");
        }
        return keys;
    }
    // The log's lines after the last one that begins with start, that one too.
    std::vector<std::string> logFrom(const std::string& start) {
        const std::string log = host.readLog().value_or("");
        std::vector<std::string> lines;
        for (size_t at = log.rfind("\r\n" + start); at != std::string::npos && at + 2 < log.size();) {
            const size_t end = log.find("\r\n", at + 2);
            lines.push_back(log.substr(at + 2, end - at - 2));
            at = end;
        }
        return lines;
    }
};

}  // namespace

// Each kind's walk: the weapon's own parts from the table, then [Components]
// Muzzle1.. and Barrel1.., then with Discover the shop data's records, none
// of it without the key.
TEST_F(UpgradesTest, TheMuzzlesAndTheBarrelsWalksOnATable) {
    const uint32_t extraMuzzle = 0x7E0000D1, extraBarrel = 0x7E0000D2;
    const uint32_t foundBrake = 0x7E0000E1, foundCompensator = 0x7E0000E2, foundBarrel = 0x7E0000E3,
                   likeCompensator = 0x7E0000E4, foundDefaultLabel = 0x7E0000E5, carried = 0x7E0000E6;
    const std::string extras = "[Components]\nMuzzle1=0x7E0000D1\nBarrel1=0x7E0000D2\n";
    // Records for a weapon the table lacks: a brake, a compensator, two barrels and a brake the
    // table lists for the Mk II rifles (this weapon's own, not theirs) are found; a key that only
    // begins like the compensator's, a record carried by default and an extra are not.
    const ShopWeapon shop =
        shopWeapon(Unlisted, {shopComponent(foundBrake, "WCT_MUZZ3"), shopComponent(likeCompensator, "WCT_COMP2"),
                              shopComponent(foundCompensator, "WCT_COMP"), shopComponent(carried, "WCT_BARR2", true),
                              shopComponent(foundBarrel, "WCT_BARR2"), shopComponent(extraMuzzle, "WCT_MUZZ"),
                              shopComponent(FlatBrake, "WCT_MUZZ1"), shopComponent(foundDefaultLabel, "WCT_BARR")});
    std::vector<std::string> carbineKeys;
    for (int number = 1; number <= 7; ++number) carbineKeys.push_back("WCT_MUZZ" + std::to_string(number));
    std::vector<uint32_t> carbineAndExtra = partsOf(CarbineMk2, false);
    carbineAndExtra.push_back(extraMuzzle);
    std::vector<std::string> carbineAndExtraKeys = carbineKeys;
    carbineAndExtraKeys.push_back("(none)");
    struct Case {
        const char* what;
        uint32_t weapon;
        std::string file;
        std::vector<uint32_t> muzzles, barrels;
        std::vector<std::string> muzzleKeys, barrelKeys;
    };
    const Case cases[] = {
        {"a rifle's own brakes and heavy barrel",
         CarbineMk2,
         Upgrades,
         partsOf(CarbineMk2, false),
         {HeavyBarrel},
         carbineKeys,
         {"WCT_BARR2"}},
        {"a pistol's compensator and no barrel", PistolMk2, Upgrades, {Compensator}, {}, {"WCT_COMP"}, {}},
        {"the sniper's two brakes",
         0x0A914799,
         Upgrades,
         {0x5F7DCE4D, SniperBrake},
         {0x108AB09E},
         {"WCT_MUZZ8", "WCT_MUZZ9"},
         {"WCT_BARR2"}},
        {"a weapon with none", Pistol, Upgrades, {}, {}, {}, {}},
        {"Muzzle1 and Barrel1 after the own ones",
         CarbineMk2,
         Upgrades + extras,
         carbineAndExtra,
         {HeavyBarrel, extraBarrel},
         carbineAndExtraKeys,
         {"WCT_BARR2", "(none)"}},
        {"a listed brake and heavy barrel in the file are walked already",
         CarbineMk2,
         Upgrades + "[Components]\nMuzzle1=0x6927E1A1\nMuzzle2=0x7E0000D1\nBarrel1=0x108AB09E\n",
         carbineAndExtra,
         {HeavyBarrel},
         carbineAndExtraKeys,
         {"WCT_BARR2"}},
        {"the shop data's after the file's, on a weapon the table lacks",
         Unlisted,
         Upgrades + extras + "Discover=1\n",
         {extraMuzzle, foundBrake, foundCompensator, FlatBrake},
         {extraBarrel, foundBarrel, foundDefaultLabel},
         {"(none)", "WCT_MUZZ3", "WCT_COMP", "WCT_MUZZ1"},
         {"(none)", "WCT_BARR2", "WCT_BARR"}},
        {"without the key no shop record", Unlisted, extras + "Discover=1\n", {}, {}, {}, {}},
        {"without the key a Mk II has none", CarbineMk2, extras, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.world = World();
        host.world.hold(c.weapon);
        host.world.shop.weapons.push_back(shop);
        load(c.file);
        refresh();
        EXPECT_EQ(walk(Muzzle), c.muzzles);
        EXPECT_EQ(walkKeys(Muzzle), c.muzzleKeys);
        EXPECT_EQ(walk(Barrel), c.barrels);
        EXPECT_EQ(walkKeys(Barrel), c.barrelKeys);
        EXPECT_EQ(walk(Silencer),
                  std::vector<uint32_t>(std::begin(vocab::SilencerHashes), std::end(vocab::SilencerHashes)))
            << "the silencers' walk as ever";
        // The file's keys are read only with the key.
        const bool upgrades = c.file.find("Upgrades=1") != std::string::npos;
        bool readMuzzle1 = false;
        for (const SettingsCall& call : host.core().startUpSettingsCalls()) readMuzzle1 |= call.key == "Muzzle1";
        EXPECT_EQ(readMuzzle1, upgrades);
    }
}

// The plugin's table of upgrades against the game's data, weapon by weapon:
// the muzzle parts in the data's order with their shop names, the heavy
// barrel, the own barrel that comes back after it, and every part of every
// weapon one the plugin lists, so that a [Components] key naming one adds
// nothing to the walk.
TEST_F(UpgradesTest, EveryMk2sMuzzlePartsHeavyBarrelAndOwnBarrelAreTheGameDatas) {
    load(Upgrades);
    std::vector<uint32_t> weapons = mk2Weapons();
    weapons.insert(weapons.end(), {Pistol, Unlisted});
    for (uint32_t weapon : weapons) {
        SCOPED_TRACE(weapon);
        host.world.weapon = weapon;
        refresh();
        std::vector<uint32_t> muzzles, barrels;
        std::vector<std::string> muzzleKeys;
        for (const UpgradePart& part : upgradesOf(weapon)) {
            (part.barrel ? barrels : muzzles).push_back(part.hash);
            if (!part.barrel) muzzleKeys.push_back(part.labelKey);
        }
        EXPECT_EQ(walk(Muzzle), muzzles);
        EXPECT_EQ(walkKeys(Muzzle), muzzleKeys);
        EXPECT_EQ(walk(Barrel), barrels);
        EXPECT_EQ(walkKeys(Barrel), std::vector<std::string>(barrels.size(), "WCT_BARR2"));
        EXPECT_EQ(host.probe<uint32_t(int32_t)>("probeWalkReturning")(Barrel), defaultBarrelOf(weapon));
        EXPECT_EQ(host.probe<uint32_t(int32_t)>("probeWalkReturning")(Muzzle), 0u);
    }
    std::set<uint32_t> listed;
    for (const UpgradePart& part : upgradeParts()) listed.insert(part.hash);
    ASSERT_LE(listed.size(), 32u);
    std::string file = Upgrades + "[Components]\n";
    int number = 0;
    for (uint32_t hash : listed) file += "Muzzle" + std::to_string(++number) + "=" + std::to_string(hash) + "\n";
    load(file);
    EXPECT_TRUE(extraComponents(Muzzle).empty()) << "a listed part the plugin does not know as its own";
}

// A brake and a silencer share the weapon's one place: each replaces the
// other, and the silencer's row and hotkey stay the silencer's.
TEST_F(UpgradesTest, ABrakeReplacesTheSilencerAndTheSilencerTheBrake) {
    enum Action { MuzzleRow, SilencerRow, Hotkey };
    struct Step {
        const char* what;
        Action action;
        std::set<uint32_t> on;
        bool silencerOn, muzzleOn;
        const char* message;
    };
    const Step steps[] = {
        {"the muzzle row: the first brake", MuzzleRow, {OwnBarrel, FlatBrake}, false, true, "Muzzle Attached"},
        {"the silencer row: the silencer in its place",
         SilencerRow,
         {OwnBarrel, RifleSilencer},
         true,
         false,
         "Silencer Attached"},
        {"the muzzle row: the brake back in its place",
         MuzzleRow,
         {OwnBarrel, FlatBrake},
         false,
         true,
         "Muzzle Attached"},
        {"the hotkey: the silencer", Hotkey, {OwnBarrel, RifleSilencer}, true, false, "Silencer Attached"},
        {"the hotkey again: none, the brake stays off", Hotkey, {OwnBarrel}, false, false, "Silencer Removed"},
        {"the muzzle row: the first brake again", MuzzleRow, {OwnBarrel, FlatBrake}, false, true, "Muzzle Attached"},
        {"the muzzle row: the next brake", MuzzleRow, {OwnBarrel, TacticalBrake}, false, true, "Muzzle Attached"},
        {"the silencer row: the silencer", SilencerRow, {OwnBarrel, RifleSilencer}, true, false, "Silencer Attached"},
        {"the silencer row: none", SilencerRow, {OwnBarrel}, false, false, "Silencer Removed"},
    };
    host.world.hold(CarbineMk2);
    host.world.accepted.insert(RifleSilencer);
    host.writeSettings(Upgrades);
    start();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.action == Hotkey) {
            tap(keys::O);
            host.runFrame();
        } else {
            toggle(step.action == MuzzleRow ? Muzzle : Silencer);
        }
        EXPECT_EQ(host.world.attached, step.on);
        EXPECT_EQ(statusText(), step.message);
        refresh();
        EXPECT_EQ(attachmentFlags()[Silencer], step.silencerOn);
        EXPECT_EQ(muzzleOn(), step.muzzleOn);
    }
}

// The weapon carries one muzzle part: in every mode the row steps none → the
// first → ... → the last → none, past a file's muzzle the weapon does not
// take, each named as the game names it.
TEST_F(UpgradesTest, TheMuzzleStepsThroughEveryBrakeAndBackToNoneInEveryMode) {
    std::vector<UpgradePart> brakes = upgradesOf(CarbineMk2);
    brakes.erase(std::remove_if(brakes.begin(), brakes.end(), [](const UpgradePart& part) { return part.barrel; }),
                 brakes.end());
    ASSERT_EQ(brakes.size(), 7u);
    for (const char* mode : {"", "[Toggles]\nOnePerKind=1\n", "[Toggles]\nCycle=1\n"}) {
        SCOPED_TRACE(mode);
        host.world = World();
        host.world.hold(CarbineMk2);
        load(Upgrades + mode + "[Messages]\nNames=1\n[Components]\nMuzzle1=0x7E0000D1\n");
        for (size_t step = 0; step <= 7; ++step) {
            const FrameReading reading = readFrame(toggle(Muzzle));
            EXPECT_EQ(reading.componentsRemoved,
                      step == 0 ? std::vector<uint32_t>{} : std::vector<uint32_t>{brakes[step - 1].hash})
                << step;
            if (step < 7) {
                EXPECT_EQ(reading.componentsGiven, std::vector<uint32_t>{brakes[step].hash}) << step;
                EXPECT_EQ(statusText(), english(brakes[step].labelKey) + " Attached");
            } else {
                EXPECT_TRUE(reading.componentsGiven.empty());
                EXPECT_EQ(statusText(), english(brakes.back().labelKey) + " Removed");
            }
        }
        EXPECT_EQ(host.world.attached, (std::set<uint32_t>{OwnBarrel}));
    }

    // A weapon with no muzzle part, its file's muzzle not taken: nothing fits.
    host.world = World();
    load(Upgrades + "[Messages]\nNoFit=1\n[Components]\nMuzzle1=0x7E0000D1\n");
    EXPECT_TRUE(readFrame(toggle(Muzzle)).componentsGiven.empty());
    EXPECT_EQ(statusText(), vocab::MuzzleMessages[2]);
}

// After any barrel of the walk comes off, the plugin asks whether the
// weapon's own barrel is on and gives it only when the host did not: still
// one removal with one message, in every mode.
TEST_F(UpgradesTest, TheOwnBarrelIsGivenBackOnlyWhenTheHostDidNot) {
    using Calls = std::vector<std::pair<std::string, uint32_t>>;
    const uint32_t extraBarrel = 0x7E0000D2;
    struct Case {
        const char* what;
        uint32_t weapon;
        bool comesBack;
        std::string file;
        uint32_t on;  // the barrel of the walk on before the toggle
        Calls afterRemoval;
        std::set<uint32_t> attached;
        const char* message;
    };
    const Calls backAlready = {{"removeComponent", HeavyBarrel}, {"hasComponent", OwnBarrel}};
    const Calls givenBack = {
        {"removeComponent", HeavyBarrel}, {"hasComponent", OwnBarrel}, {"giveComponent", OwnBarrel}};
    const Case cases[] = {
        {"the host gives it back: asked, not given",
         CarbineMk2,
         true,
         Upgrades,
         HeavyBarrel,
         backAlready,
         {OwnBarrel},
         vocab::BarrelMessages[1]},
        {"the host leaves the gun bare: given back",
         CarbineMk2,
         false,
         Upgrades,
         HeavyBarrel,
         givenBack,
         {OwnBarrel},
         vocab::BarrelMessages[1]},
        {"one switch per kind",
         CarbineMk2,
         false,
         Upgrades + "[Toggles]\nOnePerKind=1\n",
         HeavyBarrel,
         givenBack,
         {OwnBarrel},
         vocab::BarrelMessages[1]},
        {"the cycle",
         CarbineMk2,
         false,
         Upgrades + "[Toggles]\nCycle=1\n",
         HeavyBarrel,
         givenBack,
         {OwnBarrel},
         vocab::BarrelMessages[1]},
        {"named: the game's word",
         CarbineMk2,
         false,
         Upgrades + "[Messages]\nNames=1\n",
         HeavyBarrel,
         givenBack,
         {OwnBarrel},
         "Heavy Barrel Removed"},
        {"the file's barrel off: the own one back too",
         CarbineMk2,
         false,
         Upgrades + "[Toggles]\nCycle=1\n[Components]\nBarrel1=0x7E0000D2\n",
         extraBarrel,
         {{"removeComponent", extraBarrel}, {"hasComponent", OwnBarrel}, {"giveComponent", OwnBarrel}},
         {OwnBarrel},
         vocab::BarrelMessages[1]},
        {"a weapon with no own barrel: nothing asked",
         Unlisted,
         false,
         Upgrades + "[Components]\nBarrel1=0x7E0000D2\n",
         extraBarrel,
         {{"removeComponent", extraBarrel}},
         {},
         vocab::BarrelMessages[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.world = World();
        host.world.hold(c.weapon);
        host.world.ownBarrelComesBack = c.comesBack;
        host.world.accepted.insert(extraBarrel);
        host.world.slotOf[extraBarrel] = BarrelSlot;
        host.world.attached.erase(OwnBarrel);
        host.world.attached.insert(c.on);
        load(c.file + "[Log]\nFile=1\n");
        const std::vector<NativeCall>& calls = toggle(Barrel).natives;
        const auto removal = std::find_if(calls.begin(), calls.end(),
                                          [](const NativeCall& call) { return call.name() == "removeComponent"; });
        EXPECT_EQ(componentCalls(std::vector<NativeCall>(removal, calls.end())), c.afterRemoval);
        EXPECT_EQ(host.world.attached, c.attached);
        EXPECT_EQ(statusText(), c.message);
        const std::vector<std::string> lines = logFrom("toggle Barrel");
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("  message ", 0) == 0; }),
                  1)
            << "one message";
        if (c.weapon == CarbineMk2) {
            const std::string asked =
                c.comesBack ? "  ask 0x833637FF of its own: on yes" : "  ask 0x833637FF of its own: on no";
            EXPECT_NE(std::find(lines.begin(), lines.end(), asked), lines.end()) << asked;
            EXPECT_EQ(std::find(lines.begin(), lines.end(), "  give 0x833637FF") != lines.end(), !c.comesBack);
        }
        refresh();
        EXPECT_FALSE(barrelOn());
    }
}

// The Livery Color row on a camo that takes a colour, against what the host
// answers for it: the mark, the colour set on the body (and the slide, when
// on), and the name shown.
TEST_F(UpgradesTest, TheColoursMarkAndStepOnATable) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.world = World();
        host.world.hold(c.weapon);
        host.world.attached = {c.camo};
        if (c.slide != 0) host.world.attached.insert(c.slide);
        host.world.componentColours[c.camo] = c.answer;
        host.world.resultHighBits = c.highBits;
        if (c.missingLabel != nullptr) host.world.labels.erase(c.missingLabel);
        load("[Menu]\nFinish=1\n");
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
            EXPECT_EQ(componentCalls(step),
                      (std::vector<std::pair<std::string, uint32_t>>{{"hasComponent", pistolCamo},
                                                                     {"hasComponent", pistolSlide}}))
                << "the livery worn asked again, then the slide whether it is on";
        }
        EXPECT_EQ(host.world.componentColours[c.camo], c.to);
        EXPECT_EQ(statusText(), c.message);
    }
}

TEST_F(UpgradesTest, TheColoursNameIsShownWholeAndInThePlayersLanguage) {
    // The longest of the colours' names, in Russian; the number form in Russian where the game names none.
    host.world.hold(CarbineMk2);
    host.world.attached = {CarbineCamo};
    host.world.componentColours[CarbineCamo] = 25;
    host.world.setLanguage(vocab::Russian);
    host.world.labels.erase("WCT_C_TINT_27");
    load("[Menu]\nFinish=1\n[Messages]\nGameLanguage=1\n");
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
TEST_F(UpgradesTest, NoColourForThreeReasonsAndTheFirstThatHoldsIsSaid) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.world = World();
        host.world.hold(c.weapon);
        host.world.accepted.insert({extraLivery, foundLivery});
        host.world.shop.weapons.push_back(shopWeapon(c.weapon, {shopComponent(foundLivery, "WCT_CAMO_4")}));
        if (c.on != 0) host.world.attached.insert(c.on);
        const std::set<uint32_t> before = host.world.attached;
        load(c.file);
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
    }
}

// A select looks again: the weapon in hand changed since the snapshot (a
// camo on the rifle, then a pistol with none) sets nothing on either.
TEST_F(UpgradesTest, AColourSelectLooksAtTheWeaponInHandNow) {
    host.world.hold(CarbineMk2);
    host.world.attached.insert(CarbineCamo);
    load("[Menu]\nFinish=1\n[Log]\nFile=1\n");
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
TEST_F(UpgradesTest, EveryLiveryTakesAColourExactlyWhenTheGameDataSaysSo) {
    std::set<uint32_t> offered;
    for (const LiveryColourPart& part : liveryColourParts())
        if (!part.slide && part.takesColour) offered.insert(part.hash);
    ASSERT_FALSE(offered.empty());
    load("[Menu]\nFinish=1\n");
    std::set<uint32_t> bodies;
    for (const LiveryPart& part : liveryParts()) {
        if (part.slide) continue;
        bodies.insert(part.hash);
        SCOPED_TRACE(part.labelKey + " of " + std::to_string(part.weapon));
        host.world.hold(part.weapon);
        host.world.attached.insert(part.hash);
        const bool takes = offered.count(part.hash) != 0;
        EXPECT_EQ(callsNamed(refresh().natives, "pedWeaponComponentTintIndex").size(), takes ? 1u : 0u);
        EXPECT_EQ(colourMark(), takes ? "[1/32]" : "");
    }
    EXPECT_GT(bodies.size(), offered.size()) << "some liveries take none";
    // Every camo the shop offers a colour for is one the plugin walks (the XM3, which takes none, is not).
    for (uint32_t camo : offered) EXPECT_EQ(bodies.count(camo), 1u) << camo;
}
