/*
 * Builds each kind's list of component hashes for the held weapon, and reads from that list which
 * entry is on. followHeldWeapon has to run first in a frame, because buildWalk reads the choice
 * the own sources made and the found components it refreshed. findOnEntry then goes down a built
 * walk, asking the host about each entry.
 */
#include "src/attachments/walk.h"

#include "src/attachments/found_components.h"
#include "src/attachments/kinds.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

void followHeldWeapon(uint32_t weapon) {
    for (size_t k = 0; k < AttachmentKindCount; ++k) {
        const OwnSource* own = kindRow(kindAt(k)).own;
        // Only walked kinds whose source has a follow hook are told which weapon is held.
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
    // The own entries come first, so the first ownLength entries of the walk are always the
    // source's.
    for (size_t i = 0; i < walk.ownLength; ++i) walk.entries[walk.length++] = own->entry(kind, i);
    const ExtraComponents& extras = extraComponents[kindIndex(kind)];
    for (size_t i = 0; i < extras.count; ++i)
        walk.entries[walk.length++] = {extras.hashes[i], 0, 0, labelKeyText(extras.labelKeys[i]), false};
    const FoundComponents& found = foundComponents[kindIndex(kind)];
    for (size_t i = 0; i < found.count; ++i)
        walk.entries[walk.length++] = {found.hashes[i], 0, 0, found.labelKeys[i], false};
    // The single comesBack hash is set on every entry, extras and found ones included, so removing
    // any of them gives it back.
    for (size_t i = 0; i < walk.length; ++i) walk.entries[i].comesBack = comesBack;
}

OnEntry findOnEntry(const Walk& walk, int32_t character, uint32_t weapon) {
    const bool byAny = markedByAny(walk.kind);
    const OwnAsked ownAsked = kindRow(walk.kind).ownAsked;
    // The search starts off, with index equal to length meaning none, and nothing taken.
    OnEntry found = {false, walk.length, false};
    for (size_t i = 0; i < walk.length; ++i) {
        const bool decided = found.on && byAny;
        // Once a kind marked by any has its mark, the walk ends as soon as a fit is known, or at
        // once without DimNoFit.
        if (decided && (found.anyTaken || !settings.dimNoFit)) break;
        const WalkEntry& entry = walk.entries[i];
        // Entries after the kind's own are always asked as any hash.
        const OwnAsked asked = i < walk.ownLength ? ownAsked : OwnAsked::AsAnyHash;
        if (decided) {
            // The mark is decided; only whether anything fits is still to be known.
            found.anyTaken = asked == OwnAsked::OnFitting || weaponTakesComponent(weapon, entry.hash) != 0;
            continue;
        }
        if (asked == OwnAsked::AsAnyHash && weaponTakesComponent(weapon, entry.hash) == 0) continue;
        bool on = hasComponent(character, weapon, entry.hash) != 0;
        if (!on && entry.partner != 0) on = hasComponent(character, weapon, entry.partner) != 0;
        // The built-in grip is asked whether the weapon takes it only where the dim rows need to know.
        const bool taken =
            asked != OwnAsked::OnOnly || (settings.dimNoFit && weaponTakesComponent(weapon, entry.hash) != 0);
        // Every entry asked overwrites found, so unless the kind is marked by any, the last entry
        // decides. For example, entry 0 on and entry 2 off gives off. anyTaken only accumulates
        // across entries.
        found = {on, on ? i : walk.length, found.anyTaken || taken};
    }
    return found;
}
