#include "src/attachments/upgrades.h"

namespace {

using K = LabelKey;

// A muzzle part: its hash and the key of the label that names it.
using MuzzlePart = Component;

// The muzzle parts, each weapon's run in the data's order; weapons with the same run share it.
// clang-format off
constexpr MuzzlePart MuzzleParts[] = {
    {0xAA8283BF, K::WCT_COMP},
    {0xB99402D4, K::WCT_MUZZ1},
    {0xC867A07B, K::WCT_MUZZ2},
    {0xDE11CBCF, K::WCT_MUZZ3},
    {0xEC9068CC, K::WCT_MUZZ4},
    {0x02E7957A, K::WCT_MUZZ5},
    {0x347EF8AC, K::WCT_MUZZ6},
    {0x4DB62ABE, K::WCT_MUZZ7},
    {0x5F7DCE4D, K::WCT_MUZZ},
    {0x27077CCB, K::WCT_COMP},
    {0x5F7DCE4D, K::WCT_MUZZ8},
    {0x6927E1A1, K::WCT_MUZZ9},
    {0x21E34793, K::WCT_COMP},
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

void chooseWeaponUpgrades(uint32_t weapon) {
    if (anyChosen && weapon == chosenWeapon) return;
    anyChosen = true;
    chosenWeapon = weapon;
    chosen = nullptr;
    for (const WeaponUpgrades& run : WeaponRuns)
        if (run.weapon == weapon) chosen = &run;
}

size_t upgradeCount(AttachmentKind kind) {
    if (chosen == nullptr) return 0;
    if (kind == AttachmentKind::Muzzle) return chosen->muzzles;
    return kind == AttachmentKind::Barrel && chosen->heavyBarrel != 0 ? 1 : 0;
}

WalkEntry upgradeEntry(AttachmentKind kind, size_t index) {
    if (kind == AttachmentKind::Barrel) return {chosen->heavyBarrel, 0, 0, labelKeyText(K::WCT_BARR2), false};
    const MuzzlePart& part = MuzzleParts[chosen->firstMuzzle + index];
    return {part.hash, 0, 0, labelKeyText(part.labelKey), false};
}

// Of any weapon: a [Components] hash holds for every weapon, so one that a
// Mk II lists is that weapon's own whichever is held. Of the weapon in hand:
// another weapon that the data gives the same brake finds it in its shop records.
bool upgradeHas(AttachmentKind kind, uint32_t hash, Scope scope) {
    if (scope == Scope::HeldWeapon) {
        const size_t count = upgradeCount(kind);
        for (size_t i = 0; i < count; ++i)
            if (upgradeEntry(kind, i).hash == hash) return true;
        return false;
    }
    if (kind == AttachmentKind::Barrel) {
        for (const WeaponUpgrades& run : WeaponRuns)
            if (run.heavyBarrel != 0 && run.heavyBarrel == hash) return true;
        return false;
    }
    for (const MuzzlePart& part : MuzzleParts)
        if (part.hash == hash) return true;
    return false;
}

uint32_t ownBarrelComesBack(AttachmentKind kind) {
    return kind == AttachmentKind::Barrel && chosen != nullptr ? chosen->ownBarrel : 0;
}

}  // namespace

const OwnSource upgradeSource = {chooseWeaponUpgrades, upgradeCount, upgradeEntry, upgradeHas, ownBarrelComesBack};
