// A kind's whole walk on the weapon in hand, as a list: its own hashes (its
// source's, kinds.h), then the hashes the settings file adds to it, in the
// order they were numbered, then those the shop data lists for the held
// weapon (added_components.h). Every toggle and snapshot builds a kind's
// walk here once and goes down the list; a new source of hashes is one more
// part of this list.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/added_components.h"
#include "src/attachments/attachment_kind.h"

// The longest walk any kind can have.
constexpr size_t LongestWalk = LongestGroup + MaxExtraComponents + MaxFoundComponents;

struct Walk {
    AttachmentKind kind;
    size_t length;
    // How many of the first entries are the kind's own.
    size_t ownLength;
    WalkEntry entries[LongestWalk];
};

// What every walk on the weapon in hand starts from, in the frame it is
// asked: the own sources follow it (its liveries, with [Menu] Finish, its
// upgrades, with [Menu] Upgrades), then its components in the shop data,
// with [Components] Discover, which skip the weapon's own.
void followHeldWeapon(uint32_t weapon);

// The kind's walk on the weapon followed last.
void buildWalk(AttachmentKind kind, Walk& walk);

// The entry of a walk that is on, as a snapshot decides a kind's mark, and
// whether the weapon takes anything of the walk.
struct OnEntry {
    bool on;
    size_t index;  // the entry that decided, while on
    // Whether any hash of the walk fits the weapon, as a toggle would find:
    // one it takes, or one of the kind's own the game's data gives it.
    bool anyTaken;
};
// Asks the host down the walk: a hash is asked whether it is on only where
// the weapon takes it (the kind's own without asking, as its row says), and
// a partner where its hash is not on. The last accepted hash decides; where
// the kind is marked by any, the first on does, and the walk ends there. With
// [Menu] DimNoFit the built-in grip is also asked whether the weapon takes
// it, right after whether it is on, and a walk that found its mark on a hash
// the weapon does not take goes on asking that of the rest until one fits.
OnEntry findOnEntry(const Walk& walk, int32_t character, uint32_t weapon);
