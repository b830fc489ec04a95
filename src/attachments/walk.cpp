#include "src/attachments/walk.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/liveries.h"
#include "src/attachments/upgrades.h"

// The upgrades first: the shop data's lookup skips the held weapon's own.
void followHeldWeapon(uint32_t weapon) {
    if (kindWalked(AttachmentKind::Muzzle)) chooseWeaponUpgrades(weapon);
    discoverComponents(weapon);
    if (kindWalked(AttachmentKind::Livery)) chooseWeaponLiveries(weapon);
}

namespace {

bool isUpgrade(AttachmentKind kind) { return kind == AttachmentKind::Muzzle || kind == AttachmentKind::Barrel; }

// The walk's first hashes, each kind's from its own source.
uint32_t ownHash(AttachmentKind kind, size_t index) {
    if (kind == AttachmentKind::Livery) return weaponLiveryHash(index);
    if (isUpgrade(kind)) return weaponUpgradeHash(kind, index);
    return componentGroup(kind).components[index].hash;
}

const char* ownLabelKey(AttachmentKind kind, size_t index) {
    if (kind == AttachmentKind::Livery) return weaponLiveryLabelKey(index);
    if (isUpgrade(kind)) return weaponUpgradeLabelKey(kind, index);
    return componentGroup(kind).components[index].labelKey;
}

}  // namespace

size_t ownLength(AttachmentKind kind) {
    if (kind == AttachmentKind::Livery) return weaponLiveryCount();
    if (isUpgrade(kind)) return weaponUpgradeCount(kind);
    return componentGroup(kind).count;
}

size_t walkLength(AttachmentKind kind) {
    const size_t k = static_cast<size_t>(kind);
    return ownLength(kind) + extraComponents[k].count + foundComponents[k].count;
}

namespace {

// Which part of the kind's walk holds the walk's hash at index, and where in it.
enum class WalkPart { Own, Extras, Found };
struct WalkPlace {
    WalkPart part;
    size_t index;
};

WalkPlace placeOf(AttachmentKind kind, size_t index) {
    const size_t own = ownLength(kind);
    if (index < own) return {WalkPart::Own, index};
    const size_t extras = extraComponents[static_cast<size_t>(kind)].count;
    if (index - own < extras) return {WalkPart::Extras, index - own};
    return {WalkPart::Found, index - own - extras};
}

}  // namespace

uint32_t walkHash(AttachmentKind kind, size_t index) {
    const WalkPlace place = placeOf(kind, index);
    const size_t k = static_cast<size_t>(kind);
    return place.part == WalkPart::Own      ? ownHash(kind, place.index)
           : place.part == WalkPart::Extras ? extraComponents[k].hashes[place.index]
                                            : foundComponents[k].hashes[place.index];
}

uint32_t walkPartner(AttachmentKind kind, size_t index) {
    return kind == AttachmentKind::Livery && index < weaponLiveryCount() ? weaponLiverySlide(index) : 0;
}

uint32_t walkReturning(AttachmentKind kind) { return kind == AttachmentKind::Barrel ? weaponOwnBarrel() : 0; }

const char* walkLabelKey(AttachmentKind kind, size_t index) {
    const WalkPlace place = placeOf(kind, index);
    const size_t k = static_cast<size_t>(kind);
    return place.part == WalkPart::Own      ? ownLabelKey(kind, place.index)
           : place.part == WalkPart::Extras ? extraComponents[k].labelKeys[place.index]
                                            : foundComponents[k].labelKeys[place.index];
}
