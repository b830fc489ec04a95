#include "src/attachments/upgrades.h"

namespace {

// The label keys of the muzzle parts' names, each once; a part names its key by index.
constexpr const char* MuzzleLabelKeys[] = {
    "WCT_COMP",  "WCT_MUZZ1", "WCT_MUZZ2", "WCT_MUZZ3", "WCT_MUZZ4", "WCT_MUZZ5",
    "WCT_MUZZ6", "WCT_MUZZ7", "WCT_MUZZ",  "WCT_MUZZ8", "WCT_MUZZ9",
};

// A muzzle part: its hash and its label key's index in MuzzleLabelKeys.
struct MuzzlePart {
    uint32_t hash;
    uint8_t labelKey;
};

// The muzzle parts, each weapon's run in the data's order; weapons with the same run share it.
// clang-format off
constexpr MuzzlePart MuzzleParts[] = {
    {0xAA8283BF, 0}, {0xB99402D4, 1}, {0xC867A07B, 2}, {0xDE11CBCF, 3},
    {0xEC9068CC, 4}, {0x02E7957A, 5}, {0x347EF8AC, 6}, {0x4DB62ABE, 7},
    {0x5F7DCE4D, 8}, {0x27077CCB, 0}, {0x5F7DCE4D, 9}, {0x6927E1A1, 10},
    {0x21E34793, 0},
};
// clang-format on

// A Mk II weapon's upgrades: its run of MuzzleParts, its heavy barrel (0 for none, the
// game's text WCT_BARR2) and the barrel it carries of its own, which the heavy one replaces.
struct WeaponUpgrades {
    uint32_t weapon;
    uint8_t firstMuzzle;
    uint8_t muzzles;
    uint32_t heavyBarrel;
    uint32_t ownBarrel;
};
// clang-format off
constexpr WeaponUpgrades WeaponRuns[] = {
    {0x88374054,  0, 1, 0,          0         },  // WEAPON_SNSPISTOL_MK2
    {0x6A6C02E0,  1, 7, 0x68373DDC, 0x381B5D89},  // WEAPON_MARKSMANRIFLE_MK2
    {0x555AF99A,  8, 1, 0,          0         },  // WEAPON_PUMPSHOTGUN_MK2
    {0x84D6FAFD,  1, 7, 0x3BF26DC7, 0x659AC11B},  // WEAPON_BULLPUPRIFLE_MK2
    {0x969C3D67,  1, 7, 0xF97F783B, 0xE73653A9},  // WEAPON_SPECIALCARBINE_MK2
    {0xCB96392F,  9, 1, 0,          0         },  // WEAPON_REVOLVER_MK2
    {0xFAD1F1C9,  1, 7, 0x8B3C480B, 0x833637FF},  // WEAPON_CARBINERIFLE_MK2
    {0xDBBD7280,  1, 7, 0xB5E2575B, 0xC34EF234},  // WEAPON_COMBATMG_MK2
    {0x78A97CD0,  1, 7, 0xA564D78B, 0xD9103EE1},  // WEAPON_SMG_MK2
    {0x394F415C,  1, 7, 0x5646C26A, 0x43A49D26},  // WEAPON_ASSAULTRIFLE_MK2
    {0x0A914799, 10, 2, 0x108AB09E, 0x909630B7},  // WEAPON_HEAVYSNIPER_MK2
    {0xBFE256D4, 12, 1, 0,          0         },  // WEAPON_PISTOL_MK2
};
// clang-format on

// A heavy barrel's name.
constexpr const char HeavyBarrelLabelKey[] = "WCT_BARR2";

constexpr bool everyRunFitsAWalk() {
    for (const WeaponUpgrades& run : WeaponRuns)
        if (run.muzzles > LongestGroup || run.firstMuzzle + run.muzzles > sizeof MuzzleParts / sizeof MuzzleParts[0])
            return false;
    return true;
}
static_assert(everyRunFitsAWalk(), "each run lies in MuzzleParts, and LongestGroup sizes the walks' storage");

// The weapon chosen last: a snapshot chooses every frame, the table is looked up once a weapon.
uint32_t chosenWeapon = 0;
// Whether any weapon was chosen since load.
bool anyChosen = false;
// The chosen weapon's run; nullptr for a weapon the data does not list.
const WeaponUpgrades* chosen = nullptr;

}  // namespace

void chooseWeaponUpgrades(uint32_t weapon) {
    if (anyChosen && weapon == chosenWeapon) return;
    anyChosen = true;
    chosenWeapon = weapon;
    chosen = nullptr;
    for (const WeaponUpgrades& run : WeaponRuns)
        if (run.weapon == weapon) chosen = &run;
}

size_t weaponUpgradeCount(AttachmentKind kind) {
    if (chosen == nullptr) return 0;
    if (kind == AttachmentKind::Muzzle) return chosen->muzzles;
    return kind == AttachmentKind::Barrel && chosen->heavyBarrel != 0 ? 1 : 0;
}

uint32_t weaponUpgradeHash(AttachmentKind kind, size_t index) {
    return kind == AttachmentKind::Barrel ? chosen->heavyBarrel : MuzzleParts[chosen->firstMuzzle + index].hash;
}

const char* weaponUpgradeLabelKey(AttachmentKind kind, size_t index) {
    return kind == AttachmentKind::Barrel ? HeavyBarrelLabelKey
                                          : MuzzleLabelKeys[MuzzleParts[chosen->firstMuzzle + index].labelKey];
}

uint32_t weaponOwnBarrel() { return chosen != nullptr ? chosen->ownBarrel : 0; }

bool isListedUpgrade(uint32_t hash) {
    for (const MuzzlePart& part : MuzzleParts)
        if (part.hash == hash) return true;
    for (const WeaponUpgrades& run : WeaponRuns)
        if (run.heavyBarrel == hash) return true;
    return false;
}

bool isChosenWeaponUpgrade(uint32_t hash) {
    if (chosen == nullptr) return false;
    for (size_t i = 0; i < chosen->muzzles; ++i)
        if (MuzzleParts[chosen->firstMuzzle + i].hash == hash) return true;
    return chosen->heavyBarrel == hash;
}
