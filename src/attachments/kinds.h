// The kinds of attachment as one table, a row a kind: its key stem, the
// switch that walks it, how its mark is decided and how a toggle switches
// it, its own source of hashes, its messages and its menu row's caption.
// It stands on the sources, and the walk on it. A new kind is its value in
// AttachmentKind, its row here, its own source if it has one, its texts in
// src/words/texts.cpp and its line in the menu's rows.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/input/settings.h"
#include "src/words/texts.h"

// The longest key stem, "Flashlight"'s, with room to spare: a key name is a stem and two digits.
constexpr size_t LongestKeyStem = 13;

// How the snapshot asks about a kind's own hashes.
enum class OwnAsked : uint8_t {
    // Whether the weapon takes each first, as any other hash.
    AsAnyHash,
    // Only whether it is on, as the plugin always has for the built-in grip;
    // with [Menu] DimNoFit, then whether the weapon takes it.
    OnOnly,
    // Only whether it is on: the game's data says the weapon takes them.
    OnFitting,
};

struct KindRow {
    // The stem of the kind's [Components] keys, "Silencer" for Silencer1..: the kind's name in the log too.
    const char* keyStem;
    // The kind is walked only with this switch on: the livery with [Menu] Finish, say.
    Feature walkedWith;
    // Its mark is on while any hash of its walk is on, as every kind's is
    // with OnePerKind or Cycle; otherwise the last hash the weapon takes decides.
    bool markedByAny;
    // How the snapshot asks about its own hashes.
    OwnAsked ownAsked;
    // A toggle always steps to the next, as [Toggles] Cycle makes every kind
    // step: the weapon carries one livery and one muzzle part at a time.
    bool alwaysSteps;
    // The first part of its walk; nullptr for a kind with none of its own.
    const OwnSource* own;
    // Its messages: put on, taken off, and nothing of it fits ([Messages] NoFit).
    TextId attached;
    TextId removed;
    TextId noFit;
    // Its menu row's caption.
    TextId caption;
};

const KindRow& kindRow(AttachmentKind kind);

// Whether the kind is walked at all, its switch on.
bool kindWalked(AttachmentKind kind);
// Whether a toggle of the kind steps, by [Toggles] Cycle or by the kind's own rule.
bool kindSteps(AttachmentKind kind);
// Whether the kind's mark is on while any hash of its walk is.
bool markedByAny(AttachmentKind kind);
// Whether the hash is one of the own hashes of a kind that is walked, in the scope.
bool ownOfAWalkedKind(uint32_t hash, Scope scope);
