// Which kinds of attachment the held weapon carries, for the menu's marks.
#pragma once

// Asks the host afresh and writes all five attachment flags.
void refreshAttachmentFlags();
