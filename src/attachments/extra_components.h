// Component hashes the settings file adds to each kind, for weapons the
// built-in catalogue does not know: [Components] Silencer1..Silencer32,
// Magazine1.., and so on for every kind that is walked (Livery1.. with
// [Menu] Finish, Muzzle1.. and Barrel1.. with [Menu] Upgrades), into
// extraComponents (added_components.h).
#pragma once

#include "src/attachments/added_components.h"

// Reads every kind's numbered keys, kind by kind, numbers ascending. A kind's
// list ends at the first key that reads 0 (missing, empty or 0); a hash
// walked already (walkedAlready, of any weapon) is skipped and the list goes
// on. A hash the release's file lists gets its label key.
void loadExtraComponents();
