// The gun shop's upgrades of the twelve Mk II weapons, from the game's data,
// in the order its shop lists them: the muzzle parts (brakes and
// compensators, which sit in the silencer's place) and the heavy barrel,
// each fitting the weapons it is listed for: the muzzle's and the barrel's
// own source (upgradeSource), chosen by the weapon in hand. After a barrel
// comes off, the barrel the weapon carries of its own, which the heavy one
// replaces, comes back (WalkEntry::comesBack).
#pragma once

#include "src/attachments/attachment_kind.h"

extern const OwnSource upgradeSource;
