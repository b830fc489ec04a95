#include "src/attachments/snapshot.h"

#include "src/attachments/catalogue.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

// The kind's flag from its walk, starting at hash `from` with the value `on`.
// As the plugin always has: the last hash the weapon accepts decides. With
// OnePerKind or Cycle: on when any accepted hash is on, so the walk ends at
// the first.
static bool kindIsOn(AttachmentKind kind, size_t from, bool on, int32_t character, uint32_t weapon) {
    const size_t length = walkLength(kind);
    for (size_t i = from; i < length; ++i) {
        if (on && (settings.onePerKind || settings.cycle)) break;
        const uint32_t component = walkHash(kind, i);
        if (weaponTakesComponent(weapon, component) != 0) on = hasComponent(character, weapon, component) != 0;
    }
    return on;
}

void refreshAttachmentFlags() {
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    silencerOn = kindIsOn(AttachmentKind::Silencer, 0, false, character, weapon);
    magazineOn = kindIsOn(AttachmentKind::Magazine, 0, false, character, weapon);
    // The catalogue's grip is asked directly, without asking whether the
    // weapon takes it; the settings file's grips are walked after it.
    const bool builtInGrip = hasComponent(character, weapon, GripComponent) != 0;
    gripOn = kindIsOn(AttachmentKind::Grip, componentGroup(AttachmentKind::Grip).count, builtInGrip, character, weapon);
    flashlightOn = kindIsOn(AttachmentKind::Flashlight, 0, false, character, weapon);
    scopeOn = kindIsOn(AttachmentKind::Scope, 0, false, character, weapon);
}
