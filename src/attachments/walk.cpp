#include "src/attachments/walk.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/liveries.h"

void followHeldWeapon(uint32_t weapon) {
    discoverComponents(weapon);
    if (kindWalked(AttachmentKind::Livery)) chooseWeaponLiveries(weapon);
}

size_t ownLength(AttachmentKind kind) {
    return kind == AttachmentKind::Livery ? weaponLiveryCount() : componentGroup(kind).count;
}

size_t walkLength(AttachmentKind kind) {
    const size_t k = static_cast<size_t>(kind);
    return ownLength(kind) + extraComponents[k].count + foundComponents[k].count;
}

uint32_t walkHash(AttachmentKind kind, size_t index) {
    const size_t own = ownLength(kind);
    if (index < own)
        return kind == AttachmentKind::Livery ? weaponLiveryHash(index) : componentGroup(kind).components[index].hash;
    const ExtraComponents& extras = extraComponents[static_cast<size_t>(kind)];
    index -= own;
    if (index < extras.count) return extras.hashes[index];
    return foundComponents[static_cast<size_t>(kind)].hashes[index - extras.count];
}

uint32_t walkPartner(AttachmentKind kind, size_t index) {
    return kind == AttachmentKind::Livery && index < weaponLiveryCount() ? weaponLiverySlide(index) : 0;
}

const char* walkLabelKey(AttachmentKind kind, size_t index) {
    const size_t own = ownLength(kind);
    if (index < own)
        return kind == AttachmentKind::Livery ? weaponLiveryLabelKey(index)
                                              : componentGroup(kind).components[index].labelKey;
    const ExtraComponents& extras = extraComponents[static_cast<size_t>(kind)];
    index -= own;
    if (index < extras.count) return extras.labelKeys[index];
    return foundComponents[static_cast<size_t>(kind)].labelKeys[index - extras.count];
}
