#include "src/attachments/walk.h"

#include "src/attachments/found_components.h"
#include "src/attachments/kinds.h"
#include "src/core/natives.h"

void followHeldWeapon(uint32_t weapon) {
    for (size_t k = 0; k < AttachmentKindCount; ++k) {
        const OwnSource* own = kindRow(kindAt(k)).own;
        if (own != nullptr && own->follow != nullptr && kindWalked(kindAt(k))) own->follow(weapon);
    }
    discoverComponents(weapon);
}

void buildWalk(AttachmentKind kind, Walk& walk) {
    const OwnSource* own = kindRow(kind).own;
    const uint32_t comesBack = own != nullptr && own->comesBack != nullptr ? own->comesBack(kind) : 0;
    walk.kind = kind;
    walk.ownLength = own != nullptr ? own->count(kind) : 0;
    walk.length = 0;
    for (size_t i = 0; i < walk.ownLength; ++i) walk.entries[walk.length++] = own->entry(kind, i);
    const ExtraComponents& extras = extraComponents[kindIndex(kind)];
    for (size_t i = 0; i < extras.count; ++i)
        walk.entries[walk.length++] = {extras.hashes[i], 0, 0, labelKeyText(extras.labelKeys[i]), false};
    const FoundComponents& found = foundComponents[kindIndex(kind)];
    for (size_t i = 0; i < found.count; ++i)
        walk.entries[walk.length++] = {found.hashes[i], 0, 0, found.labelKeys[i], false};
    for (size_t i = 0; i < walk.length; ++i) walk.entries[i].comesBack = comesBack;
}

OnEntry findOnEntry(const Walk& walk, int32_t character, uint32_t weapon) {
    const bool byAny = markedByAny(walk.kind);
    const size_t fit = kindRow(walk.kind).ownFit ? walk.ownLength : 0;
    OnEntry found = {false, walk.length};
    for (size_t i = 0; i < walk.length; ++i) {
        if (found.on && byAny) break;
        const WalkEntry& entry = walk.entries[i];
        if (i >= fit && weaponTakesComponent(weapon, entry.hash) == 0) continue;
        bool on = hasComponent(character, weapon, entry.hash) != 0;
        if (!on && entry.partner != 0) on = hasComponent(character, weapon, entry.partner) != 0;
        found = {on, on ? i : walk.length};
    }
    return found;
}
