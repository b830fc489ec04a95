// A kind's whole walk on the weapon in hand: its own hashes (the catalogue's
// group, for the livery the held weapon's liveries, for the muzzle and the
// barrel its upgrades), then the hashes the
// settings file adds to it (extra_components.h), in the order they were
// numbered, then those the shop data lists for the held weapon
// (found_components.h). Every toggle and snapshot walks a kind through here;
// a new source of hashes is one more part of this walk.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/attachments/extra_components.h"
#include "src/attachments/found_components.h"

// The longest walk any kind can have, for answers kept on the stack.
constexpr size_t LongestWalk = LongestGroup + MaxExtraComponents + MaxFoundComponents;

// What every walk on the weapon in hand starts from, in the frame it is
// asked: its components in the shop data, with [Components] Discover, and
// its liveries, with [Menu] Finish, and its upgrades, with [Menu] Upgrades.
void followHeldWeapon(uint32_t weapon);

size_t walkLength(AttachmentKind kind);
// The number of the walk's first hashes that are the kind's own (the catalogue's, the weapon's liveries or upgrades).
size_t ownLength(AttachmentKind kind);
uint32_t walkHash(AttachmentKind kind, size_t index);
// The component that goes on and comes off with the walk's hash at index,
// as one: a Mk II pistol's camo slide; 0 for none.
uint32_t walkPartner(AttachmentKind kind, size_t index);
// The component that comes back when any hash of the kind's walk comes off,
// so the gun is never left without it: a Mk II weapon's own barrel, after a
// heavy barrel; 0 for none.
uint32_t walkReturning(AttachmentKind kind);
// The label key of the walk's hash at index; nullptr when the plugin knows
// none (an extra hash the player added). A hash the shop data gave has the
// key its record held.
const char* walkLabelKey(AttachmentKind kind, size_t index);
