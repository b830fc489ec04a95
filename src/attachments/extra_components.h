// Component hashes the settings file adds to each kind, for weapons the
// built-in catalogue does not know: [Components] Silencer1..Silencer32,
// Magazine1.., Grip1.., Flashlight1.., Scope1.., with [Menu] Finish Livery1..,
// and with [Menu] Upgrades Muzzle1.. and Barrel1..
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

constexpr size_t MaxExtraComponents = 32;

struct ExtraComponents {
    uint32_t hashes[MaxExtraComponents];
    const char* labelKeys[MaxExtraComponents];  // per hash; nullptr for one the plugin knows no name of
    size_t count;
};

extern ExtraComponents extraComponents[AttachmentKindCount];

// Reads every kind's numbered keys, kind by kind, numbers ascending. A kind's
// list ends at the first key that reads 0 (missing, empty or 0); a hash the
// catalogue or an earlier key already has is skipped and the list goes on,
// so no walk ever asks the host about one hash twice. A hash the release's
// file lists gets its label key.
void loadExtraComponents();
// Whether the hash is already an extra, of any kind.
bool inExtraComponents(uint32_t hash);
