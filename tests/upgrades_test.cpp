// A Mk II weapon's upgrades ([Menu] Upgrades): the muzzle's and the barrel's
// walks from each of their sources, a brake and a silencer in one place, the
// own barrel after a heavy one comes off, and the plugin's table against the
// game's data.
#include <algorithm>
#include <cstdio>
#include <set>

#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

using vocab::part::FlatBrake;
using vocab::part::RifleSilencer;
using vocab::weapon::CarbineMk2;  // seven brakes, a heavy barrel
using vocab::weapon::Pistol;
using vocab::weapon::PistolMk2;
using vocab::weapon::Unlisted;
constexpr uint32_t OwnBarrel = vocab::part::CarbineOwnBarrel;
constexpr uint32_t HeavyBarrel = vocab::part::CarbineHeavyBarrel;
constexpr uint32_t TacticalBrake = 0xC867A07B;  // the carbine's second brake
constexpr uint32_t Compensator = vocab::part::PistolCompensator;
constexpr uint32_t SniperBrake = 0x6927E1A1;  // the heavy sniper's bell-end brake
constexpr int Silencer = vocab::Silencer, Livery = vocab::LiveryKind, Muzzle = Livery + 1, Barrel = Livery + 2;
const std::string Upgrades = "[Menu]\nUpgrades=1\n";

std::vector<uint32_t> partsOf(uint32_t weapon, bool barrel) {
    std::vector<uint32_t> parts;
    for (const UpgradePart& part : upgradesOf(weapon))
        if (part.barrel == barrel) parts.push_back(part.hash);
    return parts;
}

class UpgradesTest : public PluginTest {
protected:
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
};

}  // namespace

// Each kind's walk: the weapon's own parts from the table, then [Components]
// Muzzle1.. and Barrel1.., then with Discover the shop data's records (the
// Mk II weapons', which list their own parts, and an unlisted weapon's),
// none of it without the key.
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
         vocab::weapon::HeavySniperMk2,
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
        // The shop data lists a Mk II weapon's own parts too: walked already, each once.
        {"a rifle's own brakes and heavy barrel in its shop records",
         CarbineMk2,
         Upgrades + "[Components]\nDiscover=1\n",
         partsOf(CarbineMk2, false),
         {HeavyBarrel},
         carbineKeys,
         {"WCT_BARR2"}},
        {"a pistol's compensator in its shop records",
         PistolMk2,
         Upgrades + "[Components]\nDiscover=1\n",
         {Compensator},
         {},
         {"WCT_COMP"},
         {}},
    };
    eachCase(cases, [&](const Case& c) {
        host.world.hold(c.weapon);
        host.world.shop.weapons = {mk2ShopWeapon(CarbineMk2), mk2ShopWeapon(PistolMk2), shop};
        loadWith(c.file);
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
    });
}

// The plugin's table of upgrades against the game's data, weapon by weapon:
// the muzzle parts in the data's order with their shop names, the heavy
// barrel, the own barrel that comes back after it, and every part of every
// weapon one the plugin lists, so that a [Components] key naming one adds
// nothing to the walk.
TEST_F(UpgradesTest, EveryMk2sMuzzlePartsHeavyBarrelAndOwnBarrelAreTheGameDatas) {
    std::vector<uint32_t> weapons = mk2Weapons();
    weapons.insert(weapons.end(), {Pistol, Unlisted});
    eachCase(weaponCases(weapons), [&](const WeaponCase& c) {
        const uint32_t weapon = c.weapon;
        loadWith(Upgrades);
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
        EXPECT_EQ(host.probe<uint32_t(int32_t)>("probeWalkComesBack")(Barrel), defaultBarrelOf(weapon));
        EXPECT_EQ(host.probe<uint32_t(int32_t)>("probeWalkComesBack")(Muzzle), 0u);
    });
    std::set<uint32_t> listed;
    for (const UpgradePart& part : upgradeParts()) listed.insert(part.hash);
    ASSERT_LE(listed.size(), 32u);
    std::string file = Upgrades + "[Components]\n";
    int number = 0;
    for (uint32_t hash : listed) file += "Muzzle" + std::to_string(++number) + "=" + std::to_string(hash) + "\n";
    loadWith(file);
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
    const struct {
        const char* what;
        const char* options;
    } modes[] = {{"hash by hash", ""},
                 {"one switch per kind", "[Toggles]\nOnePerKind=1\n"},
                 {"the cycle", "[Toggles]\nCycle=1\n"}};
    eachCase(modes, [&](const auto& c) {
        host.world.hold(CarbineMk2);
        loadWith(Upgrades + c.options + "[Messages]\nNames=1\n[Components]\nMuzzle1=0x7E0000D1\n");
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
    });

    // A weapon with no muzzle part, its file's muzzle not taken: nothing fits.
    loadWith(Upgrades + "[Messages]\nNoFit=1\n[Components]\nMuzzle1=0x7E0000D1\n");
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
    eachCase(cases, [&](const Case& c) {
        host.world.hold(c.weapon);
        host.world.ownBarrelComesBack = c.comesBack;
        host.world.accepted.insert(extraBarrel);
        host.world.slotOf[extraBarrel] = BarrelSlot;
        host.world.attached.erase(OwnBarrel);
        host.world.attached.insert(c.on);
        loadWith(c.file + "[Log]\nFile=1\n");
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
        // The log tells the calls from the removal on, in the order they were made.
        std::vector<std::string> told;
        for (const auto& [name, hash] : c.afterRemoval) {
            char line[64];
            if (name == "hasComponent")
                std::snprintf(line, sizeof line, "  ask 0x%08X of its own: on %s", hash, c.comesBack ? "yes" : "no");
            else std::snprintf(line, sizeof line, "  %s 0x%08X", name == "giveComponent" ? "give" : "remove", hash);
            told.push_back(line);
        }
        const auto removed = std::find_if(lines.begin(), lines.end(),
                                          [](const std::string& line) { return line.rfind("  remove ", 0) == 0; });
        const size_t after = static_cast<size_t>(lines.end() - removed);
        EXPECT_EQ(std::vector<std::string>(removed, removed + std::min(after, told.size())), told);
        refresh();
        EXPECT_FALSE(barrelOn());
    });
}

// The muzzle's and the barrel's marks are on while any part of their walks
// is, whichever comes later: the weapon's own, and [Components]' after them,
// an earlier one on while a later one the weapon takes is off.
TEST_F(UpgradesTest, TheMuzzleAndBarrelMarksAreOnWhileAnyOfTheirPartsIs) {
    const uint32_t muzzle1 = 0x7E0000D1, muzzle2 = 0x7E0000D3, barrel1 = 0x7E0000D2, barrel2 = 0x7E0000D4;
    struct Case {
        const char* what;
        std::set<uint32_t> on;  // besides the own barrel, unless the heavy one
        bool muzzleOn, barrelOn;
    };
    const Case cases[] = {
        {"none", {}, false, false},
        {"the heavy barrel and a brake", {HeavyBarrel, FlatBrake}, true, true},
        {"the file's earlier of each, the later off", {muzzle1, barrel1}, true, true},
        {"the file's later of each", {muzzle2, barrel2}, true, true},
    };
    eachCase(cases, [&](const Case& c) {
        host.world.hold(CarbineMk2);
        host.world.accepted.insert({muzzle1, muzzle2, barrel1, barrel2});
        if (c.on.count(HeavyBarrel) != 0) host.world.attached.erase(OwnBarrel);
        host.world.attached.insert(c.on.begin(), c.on.end());
        loadWith(Upgrades +
                 "[Components]\nMuzzle1=0x7E0000D1\nMuzzle2=0x7E0000D3\nBarrel1=0x7E0000D2\n"
                 "Barrel2=0x7E0000D4\n");
        refresh();
        EXPECT_EQ(muzzleOn(), c.muzzleOn);
        EXPECT_EQ(barrelOn(), c.barrelOn);
    });
}
