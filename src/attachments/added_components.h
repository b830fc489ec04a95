// The hashes added to each kind's own: the settings file's extras
// ([Components] Silencer1.., loaded by extra_components.h) and the shop
// data's finds for the weapon looked up last (found_components.h), each
// kind's walked after its own hashes in this order; and the one rule by
// which a hash is walked already, so no walk asks the host about a hash twice.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

constexpr size_t MaxExtraComponents = 32;

struct ExtraComponents {
    uint32_t hashes[MaxExtraComponents];
    LabelKey labelKeys[MaxExtraComponents];  // per hash; None for one the plugin knows no name of
    size_t count;
};

// By kind; zero until loaded.
extern ExtraComponents extraComponents[AttachmentKindCount];

constexpr size_t MaxFoundComponents = 32;
// A component record's name label key: 64 bytes, and so its copy here.
constexpr size_t LabelKeySize = 64;

struct FoundComponents {
    uint32_t hashes[MaxFoundComponents];
    // Each hash's name label key as its record held it, NUL-terminated.
    char labelKeys[MaxFoundComponents][LabelKeySize];
    size_t count;
};

// By kind, from the shop data of the weapon looked up last, in record order.
extern FoundComponents foundComponents[AttachmentKindCount];

// Whether the hash is walked already: one of the own hashes of a kind that
// is walked (in the scope: of any weapon for the settings file's, which hold
// for every weapon; of the weapon in hand for the shop data's), an extra, or a find.
bool walkedAlready(uint32_t hash, Scope scope);
