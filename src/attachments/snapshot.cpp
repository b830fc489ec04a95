#include "src/attachments/snapshot.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/tint.h"
#include "src/attachments/walk.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

// Silencer found on the held weapon at the last snapshot.
bool silencerOn = false;
// Extended magazine found at the last snapshot.
bool magazineOn = false;
// Grip found at the last snapshot.
bool gripOn = false;
// Flashlight found at the last snapshot.
bool flashlightOn = false;
// Scope found at the last snapshot.
bool scopeOn = false;
// Livery found at the last snapshot.
bool liveryOn = false;

namespace {

// The kind's flag from its walk, starting at hash `from` with the value `on`.
// As the plugin always has: the last hash the weapon accepts decides. With
// OnePerKind or Cycle, and for the livery, which always steps: on when any
// accepted hash is on, so the walk ends at the first.
bool kindIsOn(AttachmentKind kind, size_t from, bool on, int32_t character, uint32_t weapon) {
    const bool anyDecides = settings.onePerKind || settings.cycle || kind == AttachmentKind::Livery;
    const size_t length = walkLength(kind);
    for (size_t i = from; i < length; ++i) {
        if (on && anyDecides) break;
        const uint32_t component = walkHash(kind, i);
        if (weaponTakesComponent(weapon, component) != 0) on = hasComponent(character, weapon, component) != 0;
    }
    return on;
}

// The weapon's own liveries are asked directly, body then slide, with no
// question whether the weapon takes them: the data lists them for it. The
// settings file's and the shop data's are walked after them.
bool liveryIsOn(int32_t character, uint32_t weapon) {
    const size_t own = ownLength(AttachmentKind::Livery);
    for (size_t i = 0; i < own; ++i) {
        if (hasComponent(character, weapon, walkHash(AttachmentKind::Livery, i)) != 0) return true;
        const uint32_t slide = walkPartner(AttachmentKind::Livery, i);
        if (slide != 0 && hasComponent(character, weapon, slide) != 0) return true;
    }
    return kindIsOn(AttachmentKind::Livery, own, false, character, weapon);
}

}  // namespace

void refreshAttachmentFlags() {
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    followHeldWeapon(weapon);
    silencerOn = kindIsOn(AttachmentKind::Silencer, 0, false, character, weapon);
    magazineOn = kindIsOn(AttachmentKind::Magazine, 0, false, character, weapon);
    // The catalogue's grip is asked directly, without asking whether the
    // weapon takes it; the settings file's grips are walked after it.
    const bool builtInGrip = hasComponent(character, weapon, GripComponent) != 0;
    gripOn = kindIsOn(AttachmentKind::Grip, componentGroup(AttachmentKind::Grip).count, builtInGrip, character, weapon);
    flashlightOn = kindIsOn(AttachmentKind::Flashlight, 0, false, character, weapon);
    scopeOn = kindIsOn(AttachmentKind::Scope, 0, false, character, weapon);
    if (!settings.finish) return;
    refreshTint(character, weapon);
    liveryOn = liveryIsOn(character, weapon);
}
