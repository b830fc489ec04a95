// The kinds of attachment and what names each: the ground every source of
// a kind's hashes stands on (the catalogue, the weapon's liveries, the
// settings file's extras, the shop data's finds) and the walk above them.
// The five kinds of parts are the catalogue's; the sixth, the livery, is the
// weapon's finish, walked with [Menu] Finish alone; the seventh and eighth,
// a Mk II weapon's muzzle part and heavy barrel, with [Menu] Upgrades alone.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class AttachmentKind { Silencer, Magazine, Grip, Flashlight, Scope, Livery, Muzzle, Barrel };

constexpr size_t AttachmentKindCount = 8;

// One component hash and the key of the game's text label that names it, in
// the player's language.
struct Component {
    uint32_t hash;
    const char* labelKey;
};

// The most hashes a kind's own source gives one weapon: the catalogue's
// magazines; no weapon has more liveries. It sizes the walks' storage.
constexpr size_t LongestGroup = 22;

// Whether the kind is walked at all: the livery only with [Menu] Finish, the
// muzzle and the barrel only with [Menu] Upgrades.
bool kindWalked(AttachmentKind kind);

// Whether a toggle of the kind always steps, as [Toggles] Cycle makes every
// kind step: the weapon carries one livery and one muzzle part at a time.
bool kindAlwaysSteps(AttachmentKind kind);

// The stem of the kind's [Components] keys, "Silencer" for Silencer1..: the kind's name in the log too.
const char* kindKeyStem(AttachmentKind kind);
