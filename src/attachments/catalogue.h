// The kinds of attachment, the host's component hashes that make up each
// kind, and the toggle of one kind on the held weapon. The five kinds of
// parts are the catalogue's; the sixth, the livery, is the weapon's finish,
// walked with [Menu] Finish alone, and its hashes are the weapon's own
// (liveries.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

enum class AttachmentKind { Silencer, Magazine, Grip, Flashlight, Scope, Livery };

constexpr size_t AttachmentKindCount = 6;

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

// By kind; the livery's group is empty, its hashes depend on the weapon.
extern const ComponentGroup attachmentCatalogue[AttachmentKindCount];

// The largest group of the catalogue, the magazines'; no weapon has more liveries.
constexpr size_t LongestGroup = 22;

constexpr uint32_t GripComponent = 0x0C164F53u;

// What the last snapshot found on the held weapon; one addressable byte each,
// because the menu rows point at them one by one.
extern bool silencerOn;
extern bool magazineOn;
extern bool gripOn;
extern bool flashlightOn;
extern bool scopeOn;
// Any livery found on the held weapon at the last snapshot, with [Menu] Finish.
extern bool liveryOn;

const ComponentGroup& componentGroup(AttachmentKind kind);

// Whether the kind is walked at all: the livery only with [Menu] Finish.
bool kindWalked(AttachmentKind kind);

// What every walk on the weapon in hand starts from, in the frame it is
// asked: its components in the shop data, with [Components] Discover, and
// its liveries, with [Menu] Finish.
void followHeldWeapon(uint32_t weapon);

// The kind's whole walk: its catalogue group (for the livery, the held
// weapon's liveries), then the hashes the settings file adds to it
// (extra_components.h), in the order they were numbered, then those the
// shop data lists for the held weapon (found_components.h).
size_t walkLength(AttachmentKind kind);
// The number of the walk's first hashes that are the kind's own (the catalogue's, or the weapon's liveries).
size_t ownLength(AttachmentKind kind);
uint32_t walkHash(AttachmentKind kind, size_t index);
// The component that goes on and comes off with the walk's hash at index,
// as one: a Mk II pistol's camo slide; 0 for none.
uint32_t walkPartner(AttachmentKind kind, size_t index);
// The label key of the walk's hash at index; nullptr when the plugin knows
// none (an extra hash the player added). A hash the shop data gave has the
// key its record held.
const char* walkLabelKey(AttachmentKind kind, size_t index);

// Whether the hash is already one of the catalogue's, of any kind, or with
// [Menu] Finish a livery of any weapon.
bool inCatalogue(uint32_t hash);

// Gives or removes the kind's accepted hashes on the held weapon and posts a
// status message per switched hash; how is the settings' choice, but the
// livery always steps, since the weapon carries one (toggle.cpp).
void toggleAttachment(AttachmentKind kind);
