// The five kinds of attachment, the host's component hashes that make up
// each kind, and the toggle of one kind on the held weapon.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class AttachmentKind { Silencer, Magazine, Grip, Flashlight, Scope };

constexpr size_t AttachmentKindCount = 5;

// One component hash and the key of the game's text label that names it, in
// the player's language.
struct Component {
    uint32_t hash;
    const char* labelKey;
};

// The components of one kind, in the order they are walked: the last accepted
// one decides which message stays on screen and what the snapshot reports.
struct ComponentGroup {
    const Component* components;
    size_t count;
};

extern const ComponentGroup attachmentCatalogue[AttachmentKindCount];

// The largest group of the catalogue, the magazines'.
constexpr size_t LongestGroup = 22;

constexpr uint32_t GripComponent = 0x0C164F53u;

// What the last snapshot found on the held weapon; one addressable byte each,
// because the menu rows point at them one by one.
extern bool silencerOn;
extern bool magazineOn;
extern bool gripOn;
extern bool flashlightOn;
extern bool scopeOn;

const ComponentGroup& componentGroup(AttachmentKind kind);

// The kind's whole walk: its catalogue group, then the hashes the settings
// file adds to it (extra_components.h), in the order they were numbered,
// then those the shop data lists for the held weapon (found_components.h).
size_t walkLength(AttachmentKind kind);
uint32_t walkHash(AttachmentKind kind, size_t index);
// The label key of the walk's hash at index; nullptr when the plugin knows
// none (an extra hash the player added). A hash the shop data gave has the
// key its record held.
const char* walkLabelKey(AttachmentKind kind, size_t index);

// Whether the hash is already one of the catalogue's, of any kind.
bool inCatalogue(uint32_t hash);

// Gives or removes the kind's accepted hashes on the held weapon and posts a
// status message per switched hash; how is the settings' choice (toggle.cpp).
void toggleAttachment(AttachmentKind kind);
