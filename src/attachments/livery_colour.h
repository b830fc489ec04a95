// The colour of a Mk II weapon's camo, with [Menu] Finish: which of its 32
// the camo on wears, the Livery Color row's mark, and its select, which puts
// on the next one and names it as the game does.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/core/fixed_text.h"
#include "src/screen/menu_line.h"

// How many colours a camo has, as the game's shop offers them: index 0..31.
constexpr int32_t LiveryColourCount = 32;

// For the snapshot, after it found the livery the held weapon wears (worn;
// nullptr for none): only when that is a camo that takes a colour is its
// colour asked, once.
void refreshLiveryColour(int32_t character, uint32_t weapon, const WalkEntry* worn);

// Whether the livery worn at the last snapshot is a camo that takes a colour.
bool liveryColourFits();

using ColourMark = MenuMark;
// What the row shows after its caption, from the last snapshot: "[5/32]"
// (the colour worn, from 1), "[-/32]" for an answer outside 0..31; empty
// while no camo that takes a colour is on, whose row shows the off mark.
ColourMark liveryColourMark();

// The row's select, on the camo the weapon in hand wears now: the colour after the
// one it wears goes on, the first after the last or from an answer outside
// the range, on its body and again on its slide when that is on. Its message
// is the game's name of the colour, or "Color N" where the game has none.
// With no camo that takes a colour nothing changes; with [Messages] NoFit it
// says why: the weapon takes no colour, no livery is on, or the one on takes none.
void stepLiveryColour();
