// The plugin's built-in component hashes of the five kinds of parts, each
// with its label key: their own source (catalogueSource), the same for every
// weapon.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"

// The components of one kind, in the order they are walked.
struct ComponentGroup {
    const Component* components;
    size_t count;
};

// The kind's group; empty for a kind that is not the catalogue's.
ComponentGroup componentGroup(AttachmentKind kind);

constexpr uint32_t GripComponent = 0x0C164F53u;

extern const OwnSource catalogueSource;
