// The weapon's tint, with [Menu] Finish: how many tints the weapon in hand
// has, which one it wears, and the menu row's select, which puts on the
// next one and names it as the game does.
#pragma once

#include <stdint.h>

#include "src/core/fixed_text.h"
#include "src/screen/menu_line.h"

// The most tints the plugin takes of a weapon, whatever the game counts.
constexpr int32_t MostTints = 64;
// The unarmed hand has no tints, whatever the game would count.
constexpr uint32_t UnarmedHand = 0xA2719263u;

// For the snapshot: the weapon's count, asked once per weapon (again after
// the weapon in hand changes; never for the unarmed hand), and, when it has
// tints, the one it wears.
void refreshTint(int32_t character, uint32_t weapon);

// Whether the weapon at the last snapshot has a tint to step to.
bool tintFits();

using TintMark = MenuMark;
// What the tint row shows after its caption, from the last snapshot: "[3/8]"
// (the tint worn, from 1, and the count), "[-/8]" for an index outside the
// count; empty for a weapon with no tints, whose row shows the off mark.
TintMark tintMark();

// The row's select: the tint after the one the weapon wears goes on, the
// first after the last or from an index outside the count, with one write.
// Its message is the game's name of the new tint, or "Tint N" where the
// game has none. On a weapon with no tints nothing changes; with [Messages]
// NoFit it says so.
void stepTint();
