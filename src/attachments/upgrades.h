// The gun shop's upgrades of the twelve Mk II weapons, from the game's data,
// in the order its shop lists them: the muzzle parts (brakes and
// compensators, which sit in the silencer's place) and the heavy barrel,
// each fitting the weapons it is listed for, and the barrel each weapon
// carries of its own, which the heavy one replaces.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

// Takes the weapon's upgrades as the ones the functions below answer for
// (none for a weapon the data does not list).
void chooseWeaponUpgrades(uint32_t weapon);
// The chosen weapon's upgrades of the kind (the muzzle or the barrel): how
// many, and by index from 0 the hash and the key of the label that names it.
size_t weaponUpgradeCount(AttachmentKind kind);
uint32_t weaponUpgradeHash(AttachmentKind kind, size_t index);
const char* weaponUpgradeLabelKey(AttachmentKind kind, size_t index);
// The barrel the chosen weapon carries of its own; 0 for a weapon with none.
uint32_t weaponOwnBarrel();

// Whether the hash is a muzzle part or a heavy barrel of any weapon, and of
// the chosen weapon.
bool isListedUpgrade(uint32_t hash);
bool isChosenWeaponUpgrade(uint32_t hash);
