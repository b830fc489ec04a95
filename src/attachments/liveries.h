// The liveries the game's data gives its hand weapons, in the order its
// shop lists them: the Mk II weapons' camos and the base weapons' luxury
// finishes. Each fits the one weapon it is listed for; the two Mk II
// pistols' camos have a slide half, which goes on and comes off with them.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Takes the weapon's liveries as the ones the functions below answer for
// (none for a weapon the data does not list).
void chooseWeaponLiveries(uint32_t weapon);
// The chosen weapon's liveries: how many, and by index from 0 the body's
// hash, its slide's (0 for none) and the key of the label that names it.
size_t weaponLiveryCount();
uint32_t weaponLiveryHash(size_t index);
uint32_t weaponLiverySlide(size_t index);
const char* weaponLiveryLabelKey(size_t index);
// Whether the chosen weapon's camos take a colour (the twelve Mk II
// weapons'), and whether its livery at index is one that does.
bool weaponTakesLiveryColours();
bool weaponLiveryTakesColour(size_t index);

// Whether the hash is a livery of any weapon, body or slide.
bool isListedLivery(uint32_t hash);
