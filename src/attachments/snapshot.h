// Which kinds of attachment the held weapon carries, for the menu's marks.
#pragma once

// Asks the host afresh and writes the attachment flags; with [Menu] Finish
// also the livery's and the tint the weapon wears.
void refreshAttachmentFlags();
