// The kinds of attachment and what every source of a kind's hashes gives
// the walk: the ground of this folder. A kind's own hashes come from its
// source (the catalogue's groups, the weapon's liveries, a Mk II weapon's
// upgrades); the table of kinds (kinds.h) names each kind's source, its
// words and its rules, and the walk (walk.h) lists its hashes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/label_keys.h"

// The five kinds of parts are the catalogue's; the livery is the weapon's
// finish, walked with [Menu] Finish; the muzzle part and the heavy barrel
// are a Mk II weapon's upgrades, walked with [Menu] Upgrades.
enum class AttachmentKind : uint8_t { Silencer, Magazine, Grip, Flashlight, Scope, Livery, Muzzle, Barrel };

// Counted from the last kind, so a kind added at the end is counted too.
constexpr size_t AttachmentKindCount = static_cast<size_t>(AttachmentKind::Barrel) + 1;

constexpr size_t kindIndex(AttachmentKind kind) { return static_cast<size_t>(kind); }
constexpr AttachmentKind kindAt(size_t index) { return static_cast<AttachmentKind>(index); }

// One component hash and the key of the game's text label that names it.
struct Component {
    uint32_t hash;
    LabelKey labelKey;
};

// The most hashes a kind's own source gives one weapon: the catalogue's
// magazines; no weapon has more liveries. It sizes the walks' storage.
constexpr size_t LongestGroup = 22;

// One hash of a kind's walk on the weapon in hand, with what goes with it.
struct WalkEntry {
    uint32_t hash;
    // Goes on and comes off with the hash, as one: a Mk II pistol's camo slide; 0 for none.
    uint32_t partner;
    // Comes back after the hash comes off, so the gun is never left without
    // it: a Mk II weapon's own barrel, after a heavy one; 0 for none.
    uint32_t comesBack;
    // The key of the game's label that names it; nullptr where the plugin knows none.
    const char* labelKey;
    // A camo that takes a colour ([Menu] Finish's Livery Color).
    bool takesColour;
};

// Where a source looks for a hash: among what it gives any weapon, or the weapon in hand alone.
enum class Scope : uint8_t { AnyWeapon, HeldWeapon };

// A kind's own source of hashes: the first part of its walk.
struct OwnSource {
    // Takes the weapon in hand's hashes as the ones answered below; nullptr
    // for a source that gives every weapon the same.
    void (*follow)(uint32_t weapon);
    // How many hashes of the kind the weapon has here, and each by index from 0.
    size_t (*count)(AttachmentKind kind);
    WalkEntry (*entry)(AttachmentKind kind, size_t index);
    // Whether the hash is one of the kind's here, in the scope.
    bool (*has)(AttachmentKind kind, uint32_t hash, Scope scope);
    // What comes back after any hash of the kind's walk comes off (WalkEntry::comesBack); nullptr for nothing.
    uint32_t (*comesBack)(AttachmentKind kind);
};
