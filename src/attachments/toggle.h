// toggleAttachment: the kind's walk switched hash by hash, as the plugin
// always has; with [Toggles] OnePerKind, as one switch for the kind; with
// [Toggles] Cycle, and for the livery and the muzzle always, one step through the hashes
// the weapon takes. A hash with a partner (a camo's slide) goes on and
// comes off with it, as one switch with one message; after a heavy barrel
// comes off, the weapon's own barrel goes back on if it is not.
#pragma once

#include "src/attachments/attachment_kind.h"

// Gives or removes the kind's accepted hashes on the held weapon and posts a
// status message per switched hash; how is the settings' choice, but the
// livery and the muzzle always step, since the weapon carries one of each.
void toggleAttachment(AttachmentKind kind);
