// The simulated world itself, where the plugin's tests take its answers as
// the host's: the Mk II weapons' data as the files give it, a Mk II held
// with its muzzle parts and barrels in their slots, and the component
// colour natives' answers and refusals.
#include <algorithm>
#include <cstring>
#include <functional>

#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "tests/test_support.h"

namespace {

using vocab::part::FlatBrake;
using vocab::part::RifleSilencer;
using vocab::weapon::AssaultRifleMk2;
using vocab::weapon::HeavySniperMk2;
using vocab::weapon::Pistol;
using vocab::weapon::PistolMk2;
// The rifle comes with this barrel already attached when held, and it shares one slot with
// HeavyBarrel, so giving either one takes the other off.
constexpr uint32_t OwnBarrel = 0x43A49D26;         // COMPONENT_AT_AR_BARREL_01
constexpr uint32_t HeavyBarrel = 0x5646C26A;       // COMPONENT_AT_AR_BARREL_02
constexpr uint32_t SplitBrake = 0x4DB62ABE;        // COMPONENT_AT_MUZZLE_07
// Not among the parts that hold accepts, so the slot test adds it to world.accepted; once given,
// it sits in the same slot as the brakes and RifleSilencer.
constexpr uint32_t ReleasedSilencer = 0xAC42DF71;  // the release file's Silencer1
constexpr uint32_t Camo = 0x911B24AF;              // COMPONENT_ASSAULTRIFLE_MK2_CAMO
// Shares Camo's slot: giving it takes Camo off and drops Camo's recorded colour, which is why
// several cases below expect -1 for Camo afterwards.
constexpr uint32_t SecondCamo = 0x37E5444B;
constexpr int32_t Other = 0x3B07;  // a character or a weapon that is not the player's held one

// Casting through uint32_t zero-extends into the 64-bit argument slot instead of sign-extending.
// For example, -1 becomes 0x00000000FFFFFFFF, not all ones, and 0x3B07 is passed unchanged.
uint64_t handle(int32_t value) { return static_cast<uint32_t>(value); }

// The low half of the result slot, as the plugin reads an int.
int32_t answered(World& world, NativeCall call) {
    // call is a by-value copy, so answer writes the result into this local copy only. Only the low
    // 32 bits are kept, because the world fills the high half with resultHighBits.
    world.answer(call);
    return static_cast<int32_t>(static_cast<uint32_t>(call.result));
}

void give(World& world, uint32_t component) {
    // Acts on whatever weapon the world currently holds, not on a fixed one. The answer is
    // discarded, so a refused give shows only in world.attached.
    answered(world, callOf("giveComponent", {handle(world.player), world.weapon, component}));
}

void remove(World& world, uint32_t component) {
    answered(world, callOf("removeComponent", {handle(world.player), world.weapon, component}));
}

// Reads the player's held weapon. The cases below show -1 for a component that is off or whose
// colour was forgotten.
int32_t colourOf(World& world, uint32_t component) {
    return answered(world, callOf("pedWeaponComponentTintIndex", {handle(world.player), world.weapon, component}));
}

// A case expecting success matches the text "no error" by substring. An exception that is not a
// runtime_error is not caught here and leaves the test.
std::string expectThrows(const std::function<void()>& read) {
    try {
        read();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace

TEST(GameData, TheMk2WeaponsUpgradesBarrelsAndColoursAreTheFilesAndNameTheGamesTexts) {
    const std::vector<uint32_t> weapons = mk2Weapons();
    // The count and the first entry pin the file's order, because mk2Weapons returns the rows in
    // the order the file lists them.
    ASSERT_EQ(weapons.size(), 12u);
    EXPECT_EQ(weapons.front(), 0x88374054u) << "the SNS Pistol Mk II is the file's first";

    struct Barrel {
        const char* what;
        uint32_t weapon, own;
    };
    // A weapon without its own barrel gets 0, whether the file lists it with only a brake or
    // compensator or does not list it at all.
    const Barrel barrels[] = {{"a rifle", AssaultRifleMk2, OwnBarrel},
                              {"the heavy sniper", HeavySniperMk2, 0x909630B7},
                              {"a pistol with a compensator only", PistolMk2, 0},
                              {"the pump shotgun, a brake only", 0x555AF99A, 0},
                              {"a weapon the file lacks", Pistol, 0}};
    for (const Barrel& c : barrels) EXPECT_EQ(defaultBarrelOf(c.weapon), c.own) << c.what;

    // The heavy sniper's rows come muzzle, muzzle, barrel, which is the order the walk tests later
    // expect from upgradesOf.
    const std::vector<UpgradePart> sniper = upgradesOf(HeavySniperMk2);
    ASSERT_EQ(sniper.size(), 3u);
    EXPECT_EQ(sniper[0].hash, 0x5F7DCE4Du);
    EXPECT_EQ(sniper[0].labelKey, "WCT_MUZZ8");
    // labelKey is the part's numbered key, while metaLabelKey is the shared kind key. Both must
    // resolve in the label check at the end.
    EXPECT_EQ(sniper[0].metaLabelKey, "WCT_MUZZ");
    EXPECT_FALSE(sniper[1].barrel);
    EXPECT_TRUE(sniper[2].barrel);
    EXPECT_EQ(sniper[2].hash, 0x108AB09Eu);

    const std::vector<LiveryColourPart>& colours = liveryColourParts();
    // The slide is found by its flag, and body names the part it goes with, so the pair is checked
    // as one row.
    const auto slide = std::find_if(colours.begin(), colours.end(), [](const auto& part) { return part.slide; });
    ASSERT_NE(slide, colours.end());
    EXPECT_EQ(slide->hash, 0xE7EE68EAu);
    EXPECT_EQ(slide->body, 0x0F7BEEDDu);
    const auto woodland = std::find_if(colours.begin(), colours.end(), [](const auto& part) {
        return part.hash == 0x538B7B97u;  // the rifle's Woodland camo: no colour in the shop
    });
    ASSERT_NE(woodland, colours.end());
    EXPECT_FALSE(woodland->takesColour);
    // A part the shop does not colour still carries a count of 32, so its label keys are generated
    // and checked below like any other.
    EXPECT_EQ(woodland->colours, 32);

    // Every key the two files name is one of the game's text labels.
    std::vector<std::string> keys;
    for (const UpgradePart& part : upgradeParts()) keys.insert(keys.end(), {part.labelKey, part.metaLabelKey});
    for (const LiveryColourPart& part : colours)
        for (int32_t colour = 0; colour < part.colours; ++colour)
            keys.push_back(part.labelStem + std::to_string(colour));
    // gameLabelTexts is expected to throw for a key it lacks, so each unknown key fails here with
    // its name attached.
    for (const std::string& key : keys) EXPECT_NO_THROW(gameLabelTexts(key)) << key;
}

// The readers refuse a broken row, naming its line.
TEST(GameData, AMalformedUpgradeOrColourRowIsRefusedByItsLine) {
    std::string header;
    // Eight comment lines, each naming a weapon and its own barrel hash. The reader counts them,
    // so dropping one gives the "7 ..., not 8" error below.
    for (const char* line : {"WEAPON_MARKSMANRIFLE_MK2 A 0x381B5D89", "WEAPON_BULLPUPRIFLE_MK2 B 0x659AC11B",
                             "WEAPON_SPECIALCARBINE_MK2 C 0xE73653A9", "WEAPON_CARBINERIFLE_MK2 D 0x833637FF",
                             "WEAPON_COMBATMG_MK2 E 0xC34EF234", "WEAPON_SMG_MK2 F 0xD9103EE1",
                             "WEAPON_ASSAULTRIFLE_MK2 G 0x43A49D26", "WEAPON_HEAVYSNIPER_MK2 H 0x909630B7"})
        header += std::string("#   ") + line + "\n";
    header += "hash\tweapon_hash\tweapon\tcomponent\tkind\tlabel_key\tslot\tmeta_label_key\tdefault_barrel\n";
    std::string eachListed;
    for (const char* weapon : {"MARKSMANRIFLE_MK2\t0x381B5D89", "BULLPUPRIFLE_MK2\t0x659AC11B",
                               "SPECIALCARBINE_MK2\t0xE73653A9", "CARBINERIFLE_MK2\t0x833637FF",
                               "COMBATMG_MK2\t0xC34EF234", "SMG_MK2\t0xD9103EE1", "ASSAULTRIFLE_MK2\t0x43A49D26"}) {
        // The weapon name is the text before the tab. The strchr tail that follows adds the tab
        // and the header's hash, so each row's default_barrel matches its header line.
        const std::string name(weapon, std::strchr(weapon, '\t'));
        eachListed +=
            "0xB99402D4\t0x00000001\tWEAPON_" + name + "\tC\tmuzzle\tK\tS\tM" + std::strchr(weapon, '\t') + "\n";
    }
    // Only the first four fields and their tabs. Each case appends kind, label_key, slot,
    // meta_label_key and default_barrel itself.
    const std::string sniper = "0x5F7DCE4D\t0x0A914799\tWEAPON_HEAVYSNIPER_MK2\tC\t";
    struct Case {
        const char* what;
        std::string tsv;
        const char* error;
    };
    const Case upgrades[] = {
        {"as the file has it", header + eachListed + sniper + "muzzle\tK\tS\tM\t0x909630B7\n", "no error"},
        {"a kind of neither", header + eachListed + sniper + "scope\tK\tS\tM\t0x909630B7\n",
         "upgrades.tsv:17: scope, neither barrel nor muzzle"},
        {"another own barrel", header + eachListed + sniper + "muzzle\tK\tS\tM\t0x381B5D89\n",
         "upgrades.tsv:17: WEAPON_HEAVYSNIPER_MK2's own barrel is not the one the header lists"},
        {"an own barrel on an unlisted weapon",
         header + eachListed + sniper + "muzzle\tK\tS\tM\t0x909630B7\n" +
             "0x21E34793\t0xBFE256D4\tWEAPON_PISTOL_MK2\tC\tmuzzle\tK\tS\tM\t0x909630B7\n",
         "upgrades.tsv:18: WEAPON_PISTOL_MK2's own barrel"},
        {"a heavy barrel without an own one",
         header + eachListed + sniper + "muzzle\tK\tS\tM\t0x909630B7\n" +
             "0x21E34793\t0xBFE256D4\tWEAPON_PISTOL_MK2\tC\tbarrel\tK\tS\tM\t-\n",
         "upgrades.tsv:18: a heavy barrel on a weapon without its own"},
        {"a hash that is none",
         header + eachListed + "0x5F7DCE\t0x0A914799\tWEAPON_HEAVYSNIPER_MK2\tC\tmuzzle\tK\tS\tM\t0x909630B7\n",
         "upgrades.tsv:17: not a hash: 0x5F7DCE"},
        {"a listed weapon without rows", header + eachListed,
         "the header lists WEAPON_HEAVYSNIPER_MK2, which has no row"},
        {"a header of seven", header.substr(header.find('\n') + 1) + eachListed, "lists 7 weapons' own barrels, not 8"},
        {"a field short", header + eachListed + sniper + "muzzle\tK\tS\t0x909630B7\n",
         "upgrades.tsv:17: 8 fields, not 9"},
    };
    for (const Case& c : upgrades) {
        const std::string error = expectThrows([&] { readUpgradeParts(c.tsv.c_str()); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }

    const std::string columns =
        "# colours\nhash\tweapon_hash\tweapon\tcomponent\tpart\twith\tshop_colour\tcolours\tlabel_stem\n";
    // The first four fields. Each case appends part, with, shop_colour, colours and label_stem.
    const std::string row = "0xE7EE68EA\t0x88374054\tW\tC\t";
    const Case rows[] = {
        {"a slide with its body", columns + row + "slide\t0x0F7BEEDD\tyes\t32\tWCT_C_TINT_\n", "no error"},
        {"a slide without its body", columns + row + "slide\t-\tyes\t32\tWCT_C_TINT_\n",
         "livery_colours.tsv:3: not a hash: -"},
        {"a body with another", columns + row + "body\t0x0F7BEEDD\tyes\t32\tWCT_C_TINT_\n",
         "livery_colours.tsv:3: a body goes with no other"},
        {"a shop colour neither", columns + row + "body\t-\tmaybe\t32\tWCT_C_TINT_\n",
         "livery_colours.tsv:3: maybe, neither yes nor no"},
        {"a count that is none", columns + row + "body\t-\tno\t-1\tWCT_C_TINT_\n",
         "livery_colours.tsv:3: not a count of colours: -1"},
    };
    for (const Case& c : rows) {
        const std::string error = expectThrows([&] { readLiveryColourParts(c.tsv.c_str()); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WorldHold, AMk2RifleTakesItsBrakesAndHeavyBarrelAndComesWithItsOwnBarrelOn) {
    World world;
    // hold replaces both the attached set, which becomes the weapon's own barrel, and the accepted
    // set, which becomes every part the rifle takes.
    world.hold(AssaultRifleMk2);
    EXPECT_EQ(world.attached, (std::set<uint32_t>{OwnBarrel}));
    // 20 in all, with no silencer among them, which is why the slot test below adds them by hand.
    EXPECT_EQ(world.accepted.size(), 11u + 7u + 1u + 1u) << "camos, brakes, the heavy barrel and its own";
    for (uint32_t component : {FlatBrake, SplitBrake, HeavyBarrel, OwnBarrel, Camo}) {
        EXPECT_EQ(answered(world, callOf("weaponTakesComponent", {AssaultRifleMk2, component})), 1) << component;
    }
    // The own barrel reads as on with no give at all, because hold attaches it.
    EXPECT_EQ(answered(world, callOf("hasComponent", {handle(world.player), AssaultRifleMk2, OwnBarrel})), 1);
    EXPECT_EQ(answered(world, callOf("weaponTakesComponent", {AssaultRifleMk2, 0x5F7DCE4D})), 0)
        << "the heavy sniper's brake is not the rifle's";

    world.hold(PistolMk2);
    // The earlier rifle's barrel is gone: hold does not keep the previous weapon's parts.
    EXPECT_TRUE(world.attached.empty()) << "a compensator and no barrel of its own";
    EXPECT_EQ(world.accepted.count(vocab::part::PistolCompensator), 1u);
    world.hold(Pistol);
    EXPECT_TRUE(world.attached.empty());
    // The previous Mk II's twenty accepted parts are replaced, not added to.
    EXPECT_EQ(world.accepted.size(), 1u) << "its one luxury finish";
}

// Each step a give or a removal through the natives, on the rifle held with
// the silencers accepted, and what is on after it.
TEST(WorldHold, MuzzlePartsAndSilencersReplaceEachOtherAsTheBarrelsDo) {
    enum Action { Give, Remove };
    struct Step {
        const char* what;
        Action action;
        uint32_t component;
        std::set<uint32_t> on;
    };
    const Step steps[] = {
        {"a brake beside the barrel", Give, FlatBrake, {OwnBarrel, FlatBrake}},
        {"a silencer replaces the brake", Give, RifleSilencer, {OwnBarrel, RifleSilencer}},
        {"a brake replaces the silencer", Give, SplitBrake, {OwnBarrel, SplitBrake}},
        {"a brake replaces a brake", Give, FlatBrake, {OwnBarrel, FlatBrake}},
        {"the release's silencer too", Give, ReleasedSilencer, {OwnBarrel, ReleasedSilencer}},
        {"the heavy barrel replaces its own", Give, HeavyBarrel, {HeavyBarrel, ReleasedSilencer}},
        {"its own replaces the heavy one", Give, OwnBarrel, {OwnBarrel, ReleasedSilencer}},
        {"the heavy one again", Give, HeavyBarrel, {HeavyBarrel, ReleasedSilencer}},
        {"off, and its own is back", Remove, HeavyBarrel, {OwnBarrel, ReleasedSilencer}},
        {"its own off leaves none", Remove, OwnBarrel, {ReleasedSilencer}},
        {"a camo is in no muzzle's slot", Give, Camo, {ReleasedSilencer, Camo}},
    };
    World world;
    world.hold(AssaultRifleMk2);
    // Added after hold because hold would otherwise reset accepted. Each step then builds on the
    // attached set left by the one before.
    world.accepted.insert({RifleSilencer, ReleasedSilencer});
    for (const Step& step : steps) {
        // give and remove both act on world.weapon, which stays the rifle throughout this loop.
        step.action == Give ? give(world, step.component) : remove(world, step.component);
        EXPECT_EQ(world.attached, step.on) << step.what;
    }

    // A weapon without muzzle parts keeps the silencers in no slot, as before, after a Mk II too.
    world.hold(Pistol);
    // Added again because hold(Pistol) replaced the accepted set. With no muzzle slot, the second
    // silencer leaves the first on.
    world.accepted.insert({RifleSilencer, ReleasedSilencer});
    give(world, RifleSilencer);
    give(world, ReleasedSilencer);
    EXPECT_EQ(world.attached, (std::set<uint32_t>{RifleSilencer, ReleasedSilencer}));
}

// The component colour natives on the rifle held with its camo on at
// colour 5: one call of a case, then what the host answers for the camo.
TEST(WorldColours, TheHostAnswersAndTakesAComponentsColourOnlyForTheCamoOnTheHeldWeapon) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        int32_t camoColour;   // what the host answers for the camo afterwards
        int32_t askedColour;  // what it answers for the asked call, where one is made
        // An empty list means the camo on the player's held weapon is asked. A non-empty list asks
        // exactly those arguments instead.
        std::vector<uint64_t> asked = {};
    };
    // Returns a change rather than calling at once, so each case runs it on its own fresh world.
    // The colour is cast, so -1 travels as 0xFFFFFFFF in its slot.
    auto set = [](int32_t ped, uint32_t weapon, uint32_t component, int32_t colour) {
        return [=](World& world) {
            answered(world, callOf("setPedWeaponComponentTintIndex",
                                   {handle(ped), weapon, component, static_cast<uint32_t>(colour)}));
        };
    };
    // Taken from a default World, so it equals world.player in each fresh world the cases build.
    const int32_t Player = World().player;
    // With the camo's count of 32, colours 0 to 31 are taken, while 32 and -1 leave the earlier 5.
    const Case cases[] = {
        {"the last colour is taken", set(Player, AssaultRifleMk2, Camo, 31), 31, 31},
        {"the first", set(Player, AssaultRifleMk2, Camo, 0), 0, 0},
        {"32 is past the count", set(Player, AssaultRifleMk2, Camo, 32), 5, 5},
        {"-1 is refused", set(Player, AssaultRifleMk2, Camo, -1), 5, 5},
        {"another character's", set(Other, AssaultRifleMk2, Camo, 7), 5, -1, {handle(Other), AssaultRifleMk2, Camo}},
        {"another weapon's", set(Player, Other, Camo, 7), 5, -1, {handle(Player), handle(Other), Camo}},
        {"a camo not on",
         set(Player, AssaultRifleMk2, SecondCamo, 7),
         5,
         -1,
         {handle(Player), AssaultRifleMk2, SecondCamo}},
        {"a component on with no colours",
         set(Player, AssaultRifleMk2, OwnBarrel, 7),
         5,
         0,
         {handle(Player), AssaultRifleMk2, OwnBarrel}},
        {"a count told otherwise",
         [&](World& world) {
             // Overriding the count widens the range, so 39 is taken under a count of 40.
             world.colourCounts[Camo] = 40;
             set(Player, AssaultRifleMk2, Camo, 39)(world);
         },
         39, 39},
        {"given again: 0", [](World& world) { give(world, Camo); }, 0, 0},
        {"taken off: forgotten", [](World& world) { remove(world, Camo); }, -1, -1},
        {"off and on again: 0",
         [](World& world) {
             remove(world, Camo);
             give(world, Camo);
         },
         0, 0},
        {"told a colour while off, then given: 0",
         [](World& world) {
             remove(world, Camo);
             // The colour written while the camo is off does not survive the give: the give resets
             // it to 0.
             world.componentColours[Camo] = 9;
             give(world, Camo);
         },
         0, 0},
        {"replaced by another camo",
         [](World& world) { give(world, SecondCamo); },
         -1,
         0,
         {handle(Player), AssaultRifleMk2, SecondCamo}},
        {"told -1", [](World& world) { world.componentColours[Camo] = -1; }, -1, -1},
        {"told 32", [](World& world) { world.componentColours[Camo] = 32; }, 32, 32},
        {"told 1000", [](World& world) { world.componentColours[Camo] = 1000; }, 1000, 1000},
        {"put on by hand, no give: 0",
         [](World& world) {
             world.attached.insert(SecondCamo);
             // Attached without a give and without a recorded colour, SecondCamo is answered as 0,
             // while the camo keeps 5.
             world.componentColours.erase(SecondCamo);
         },
         5,
         0,
         {handle(Player), AssaultRifleMk2, SecondCamo}},
        {"a set one argument short does nothing",
         [](World& world) {
             // Only three arguments with no colour, so the world takes nothing and the camo stays
             // at 5.
             answered(world, callOf("setPedWeaponComponentTintIndex", {handle(world.player), AssaultRifleMk2, Camo}));
         },
         5, 5},
        {"another weapon held", [](World& world) { world.hold(HeavySniperMk2); }, -1, -1},
    };
    forEachCase(cases, [&](const Case& c) {
        World world;
        // Each case starts from the same state, with the camo on at colour 5. The ASSERT stops a
        // case whose starting state is not 5.
        world.hold(AssaultRifleMk2);
        give(world, Camo);
        set(world.player, AssaultRifleMk2, Camo, 5)(world);
        ASSERT_EQ(colourOf(world, Camo), 5);
        c.change(world);
        const std::vector<uint64_t> asked =
            c.asked.empty() ? std::vector<uint64_t>{handle(world.player), world.weapon, Camo} : c.asked;
        NativeCall ask = callOf("pedWeaponComponentTintIndex", asked);
        // Answered directly rather than through answered so that the high half of the result stays
        // available to check.
        world.answer(ask);
        EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(ask.result)), c.askedColour);
        // The high 32 bits equal world.resultHighBits, so a reader that used all 64 bits would not
        // see the colour.
        EXPECT_EQ(ask.result >> 32, world.resultHighBits) << "junk in the high half, as every answer";
        EXPECT_EQ(colourOf(world, Camo), c.camoColour);
    });

    // What the world holds, as a scenario's expect colour reads it: a camo
    // that came off, by a removal or a slot-mate's give, holds none.
    World world;
    world.hold(AssaultRifleMk2);
    give(world, Camo);
    // Giving SecondCamo takes Camo off its shared slot, and removing SecondCamo does not bring
    // Camo back, so neither holds a colour.
    give(world, SecondCamo);
    remove(world, SecondCamo);
    EXPECT_EQ(world.componentColours.count(Camo), 0u);
    EXPECT_EQ(world.componentColours.count(SecondCamo), 0u);
}
