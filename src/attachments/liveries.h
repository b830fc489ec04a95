// The liveries the game's data gives its hand weapons, in the order its
// shop lists them: the Mk II weapons' camos and the base weapons' luxury
// finishes, the livery kind's own source (liverySource), chosen by the
// weapon in hand. Each fits the one weapon it is listed for; the two Mk II
// pistols' camos have a slide half, which goes on and comes off with them
// (WalkEntry::partner), and the Mk II weapons' camos but two take a colour
// (WalkEntry::takesColour).
#pragma once

#include "src/attachments/attachment_kind.h"

extern const OwnSource liverySource;

// Whether the chosen weapon's camos take a colour (the twelve Mk II weapons').
bool weaponTakesLiveryColours();
