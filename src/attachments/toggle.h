// toggleAttachment: the kind's walk switched hash by hash, as the plugin
// always has; with [Toggles] OnePerKind, as one switch for the kind; with
// [Toggles] Cycle, and for the livery always, one step through the hashes
// the weapon takes. A hash with a partner (a camo's slide) goes on and
// comes off with it, as one switch with one message.
#pragma once

#include "src/attachments/attachment_kind.h"

// Gives or removes the kind's accepted hashes on the held weapon and posts a
// status message per switched hash; how is the settings' choice, but the
// livery always steps, since the weapon carries one.
void toggleAttachment(AttachmentKind kind);
