// The plugin's built-in component hashes of the five kinds of parts, each
// with its label key: the first source of each kind's walk (walk.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

// The components of one kind, in the order they are walked: the last accepted
// one decides which message stays on screen and what the snapshot reports.
struct ComponentGroup {
    const Component* components;
    size_t count;
};

// By kind; the livery's, the muzzle's and the barrel's groups are empty:
// their hashes depend on the weapon (liveries.h, upgrades.h).
extern const ComponentGroup attachmentCatalogue[AttachmentKindCount];

constexpr uint32_t GripComponent = 0x0C164F53u;

const ComponentGroup& componentGroup(AttachmentKind kind);

// Whether the hash is already one of the catalogue's, of any kind, or with
// [Menu] Finish a livery of any weapon: one the walks have as a kind's own.
bool inCatalogue(uint32_t hash);
