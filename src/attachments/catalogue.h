// The five kinds of attachment, the host's component hashes that make up
// each kind, and the toggle of one kind on the held weapon.
#pragma once

#include <cstddef>
#include <cstdint>

enum class AttachmentKind { Silencer, Magazine, Grip, Flashlight, Scope };

constexpr size_t AttachmentKindCount = 5;

// The hashes of one kind, in the order they are walked: the last accepted
// one decides which message stays on screen and what the snapshot reports.
struct ComponentGroup {
    const uint32_t* hashes;
    size_t count;
};

extern const ComponentGroup attachmentCatalogue[AttachmentKindCount];

constexpr uint32_t GripComponent = 0x0C164F53u;

// What the last snapshot found on the held weapon; one addressable byte each,
// because the menu rows point at them one by one.
extern bool silencerOn;
extern bool magazineOn;
extern bool gripOn;
extern bool flashlightOn;
extern bool scopeOn;

const ComponentGroup& componentGroup(AttachmentKind kind);

// Gives or removes every accepted hash of the kind on the held weapon, each on
// its own state, and posts one status message per switched hash.
void toggleAttachment(AttachmentKind kind);
