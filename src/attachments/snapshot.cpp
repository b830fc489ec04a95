#include "src/attachments/snapshot.h"

#include "src/attachments/catalogue.h"
#include "src/core/natives.h"

// On exactly when the last hash of the group that the weapon accepts is on it.
static bool lastAcceptedIsOn(const ComponentGroup& group, int32_t character, uint32_t weapon) {
    bool on = false;
    for (size_t i = 0; i < group.count; ++i) {
        const uint32_t component = group.hashes[i];
        if (weaponTakesComponent(weapon, component) != 0) on = hasComponent(character, weapon, component) != 0;
    }
    return on;
}

void refreshAttachmentFlags() {
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    silencerOn = lastAcceptedIsOn(componentGroup(AttachmentKind::Silencer), character, weapon);
    magazineOn = lastAcceptedIsOn(componentGroup(AttachmentKind::Magazine), character, weapon);
    // The grip is asked directly, without asking whether the weapon takes it.
    gripOn = hasComponent(character, weapon, GripComponent) != 0;
    flashlightOn = lastAcceptedIsOn(componentGroup(AttachmentKind::Flashlight), character, weapon);
    scopeOn = lastAcceptedIsOn(componentGroup(AttachmentKind::Scope), character, weapon);
}
