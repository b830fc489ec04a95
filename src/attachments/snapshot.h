// What the held weapon carries of each kind, for the menu's marks, asked at
// the head of each menu cycle.
#pragma once

#include "src/attachments/attachment_kind.h"

// Whether the last snapshot found the kind on the held weapon, by kind; one
// addressable byte each, as a menu row reads it. A kind that is not walked
// keeps what it had.
extern bool kindOn[AttachmentKindCount];
// Whether the last snapshot found that the held weapon takes anything of the
// kind's walk (a select would find something that fits), by kind.
extern bool kindFits[AttachmentKindCount];

// The entry of the kind's walk found on at the last snapshot (the one that
// decided its mark); nullptr while the kind is off.
const WalkEntry* onEntry(AttachmentKind kind);

// Asks the host afresh and writes kindOn, kind by kind in the menu's order:
// the kinds of parts and the upgrades, then with [Menu] Finish the tint the
// weapon wears, its livery and the livery's colour.
void refreshAttachmentFlags();
