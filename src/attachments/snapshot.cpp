#include "src/attachments/snapshot.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/livery_colour.h"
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
// Muzzle part found at the last snapshot.
bool muzzleOn = false;
// Barrel of the walk found at the last snapshot.
bool barrelOn = false;

namespace {

// The kind's flag from its walk, starting at hash `from` with the value `on`.
// As the plugin always has: the last hash the weapon accepts decides. With
// OnePerKind or Cycle, for the livery and the muzzle, which always step, and
// for the barrel: on when any accepted hash is on, so the walk ends at the first.
bool kindIsOn(AttachmentKind kind, size_t from, bool on, int32_t character, uint32_t weapon) {
    const bool anyDecides =
        settings.onePerKind || settings.cycle || kindAlwaysSteps(kind) || kind == AttachmentKind::Barrel;
    const size_t length = walkLength(kind);
    for (size_t i = from; i < length; ++i) {
        if (on && anyDecides) break;
        const uint32_t component = walkHash(kind, i);
        if (weaponTakesComponent(weapon, component) != 0) on = hasComponent(character, weapon, component) != 0;
    }
    return on;
}

// A kind's own upgrades are asked directly, as the liveries are; the rest of
// its walk after them.
bool upgradeIsOn(AttachmentKind kind, int32_t character, uint32_t weapon) {
    const size_t own = ownLength(kind);
    for (size_t i = 0; i < own; ++i)
        if (hasComponent(character, weapon, walkHash(kind, i)) != 0) return true;
    return kindIsOn(kind, own, false, character, weapon);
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
    if (settings.upgrades) {
        muzzleOn = upgradeIsOn(AttachmentKind::Muzzle, character, weapon);
        barrelOn = upgradeIsOn(AttachmentKind::Barrel, character, weapon);
    }
    if (!settings.finish) return;
    refreshTint(character, weapon);
    liveryOn = refreshLiveryColour(character, weapon);
}
