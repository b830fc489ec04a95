// Component hashes the game's shop data lists for the held weapon, with
// [Components] Discover: the add-on weapons that came after the plugin's
// lists, found by themselves. Each kind's walk takes them after its extras.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

constexpr size_t MaxFoundComponents = 32;
// A component record's name label key: 64 bytes, and so its copy here.
constexpr size_t LabelKeySize = 64;

struct FoundComponents {
    uint32_t hashes[MaxFoundComponents];
    // Each hash's name label key as its record held it, NUL-terminated.
    char labelKeys[MaxFoundComponents][LabelKeySize];
    size_t count;
};

extern FoundComponents foundComponents[AttachmentKindCount];

// With Discover on and a weapon other than the one looked up last (none
// after load): finds the weapon in the shop data and puts its optional
// components of the kinds it walks into their lists, replacing the last
// weapon's. Otherwise asks nothing.
void discoverComponents(uint32_t weapon);
