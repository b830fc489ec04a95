// toggleAttachment: the kind's walk switched hash by hash, as the plugin
// always has, or, with [Toggles] OnePerKind, as one switch for the kind.
#include "src/attachments/catalogue.h"
#include "src/attachments/extra_components.h"
#include "src/attachments/found_components.h"
#include "src/core/natives.h"
#include "src/input/settings.h"
#include "src/menu/status_message.h"

namespace {

struct KindMessages {
    StatusText attached;
    StatusText removed;
    StatusText noFit;
};

constexpr KindMessages kindMessages[AttachmentKindCount] = {
    {"Silencer Attached", "Silencer Removed", "No Silencer For This Weapon"},
    {"Extended Magazine Attached", "Extended Magazine Removed", "No Extended Magazine For This Weapon"},
    {"Grip Attached", "Grip Removed", "No Grip For This Weapon"},
    {"Flashlight Attached", "Flashlight Removed", "No Flashlight For This Weapon"},
    {"Scope Attached", "Scope Removed", "No Scope For This Weapon"},
};

// Every hash switched on its own state; the walk never stops early. Answers
// whether the weapon took any hash of the kind.
bool switchEachHash(AttachmentKind kind, const KindMessages& messages, int32_t character, uint32_t weapon) {
    bool anyAccepted = false;
    const size_t length = walkLength(kind);
    for (size_t i = 0; i < length; ++i) {
        const uint32_t component = walkHash(kind, i);
        if (weaponTakesComponent(weapon, component) == 0) continue;
        anyAccepted = true;
        if (hasComponent(character, weapon, component) != 0) {
            removeComponent(character, weapon, component);
            showStatus(messages.removed);
        } else {
            giveComponent(character, weapon, component);
            showStatus(messages.attached);
        }
    }
    return anyAccepted;
}

// Asks about every hash before changing anything, since on the host a give
// replaces whatever shares its slot. Then: whatever of the kind is on comes
// off; if nothing is on, only the first accepted hash goes on.
bool switchKindAsOne(AttachmentKind kind, const KindMessages& messages, int32_t character, uint32_t weapon) {
    bool on[LongestWalk] = {};
    size_t firstAccepted = LongestWalk;
    bool anyOn = false;
    const size_t length = walkLength(kind);
    for (size_t i = 0; i < length; ++i) {
        const uint32_t component = walkHash(kind, i);
        if (weaponTakesComponent(weapon, component) == 0) continue;
        if (firstAccepted == LongestWalk) firstAccepted = i;
        on[i] = hasComponent(character, weapon, component) != 0;
        anyOn = anyOn || on[i];
    }
    if (anyOn) {
        for (size_t i = 0; i < length; ++i) {
            if (!on[i]) continue;
            removeComponent(character, weapon, walkHash(kind, i));
            showStatus(messages.removed);
        }
    } else if (firstAccepted != LongestWalk) {
        giveComponent(character, weapon, walkHash(kind, firstAccepted));
        showStatus(messages.attached);
    }
    return firstAccepted != LongestWalk;
}

}  // namespace

void toggleAttachment(AttachmentKind kind) {
    const KindMessages& messages = kindMessages[static_cast<size_t>(kind)];
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    discoverComponents(weapon);
    const bool anyAccepted = settings.onePerKind ? switchKindAsOne(kind, messages, character, weapon)
                                                 : switchEachHash(kind, messages, character, weapon);
    // Without the word a toggle on a weapon that takes nothing of the kind
    // looks to the player exactly like a plugin that does not work.
    if (!anyAccepted && settings.noFitMessage) showStatus(messages.noFit);
}
