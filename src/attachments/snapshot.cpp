#include "src/attachments/snapshot.h"

#include "src/attachments/kinds.h"
#include "src/attachments/livery_colour.h"
#include "src/attachments/tint.h"
#include "src/attachments/walk.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

// By kind, from the last snapshot.
bool kindOn[AttachmentKindCount] = {};

// By kind, from the last snapshot.
bool kindFits[AttachmentKindCount] = {};

namespace {

// The entry of each kind's walk that the last snapshot found on, by kind: valid while kindOn says it is on.
WalkEntry onEntries[AttachmentKindCount] = {};

// The walk of the kind being asked, kept here rather than on the script's stack.
Walk kindWalk;

void refreshKind(AttachmentKind kind, int32_t character, uint32_t weapon) {
    buildWalk(kind, kindWalk);
    const OnEntry found = findOnEntry(kindWalk, character, weapon);
    kindOn[kindIndex(kind)] = found.on;
    kindFits[kindIndex(kind)] = found.anyTaken;
    if (found.on) onEntries[kindIndex(kind)] = kindWalk.entries[found.index];
}

// The kinds walked, those of the finish's rows or the others.
void refreshKinds(bool finish, int32_t character, uint32_t weapon) {
    for (size_t k = 0; k < AttachmentKindCount; ++k)
        if ((kindRow(kindAt(k)).walkedWith == Feature::Finish) == finish && kindWalked(kindAt(k)))
            refreshKind(kindAt(k), character, weapon);
}

}  // namespace

void refreshAttachmentFlags() {
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    followHeldWeapon(weapon);
    refreshKinds(false, character, weapon);
    if (!settings.finish) return;
    // The finish's rows are asked in the order the menu shows them: the tint first.
    refreshTint(character, weapon);
    refreshKinds(true, character, weapon);
    refreshLiveryColour(character, weapon, onEntry(AttachmentKind::Livery));
}

const WalkEntry* onEntry(AttachmentKind kind) { return kindOn[kindIndex(kind)] ? &onEntries[kindIndex(kind)] : nullptr; }
