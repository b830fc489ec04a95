// Component hashes the game's shop data lists for the held weapon, with
// [Components] Discover: the add-on weapons that came after the plugin's
// lists, found by themselves, into foundComponents (added_components.h).
#pragma once

#include <stdint.h>

#include "src/attachments/added_components.h"

// With Discover on and a weapon other than the one looked up last (none
// after load): finds the weapon in the shop data and puts its optional
// components of the kinds it walks into their lists, replacing the last
// weapon's; a hash walked already (walkedAlready, of the weapon in hand) is
// skipped. Otherwise asks nothing.
void discoverComponents(uint32_t weapon);
