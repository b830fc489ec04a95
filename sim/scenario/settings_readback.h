// "expect settings": which settings the plugin took from its file, read back
// through its behaviour alone, so the same check runs on a host that cannot
// look inside the plugin (the DLL under Wine).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/scenario/scenario.h"

namespace scenario {

// What the read-back borrows from the scenario that runs it: its frames and
// its unload, so the host's rules are checked there as anywhere else.
struct ReadbackHooks {
    std::function<Frame()> frame;
    std::function<void()> unload;
    uint32_t frameStep = 0;  // the scenario's, set again afterwards
};

// Loads the plugin afresh (it must be unloaded) in a scratch world, finds
// which key opens the menu and which toggles the silencer by releasing every
// key 0..254, reads the switch from menu row 0 and unloads it again; world
// and clock are then as they were. Returns how what it saw differs from
// wanted, in order (empty: it matches). Throws what the host throws.
std::vector<std::string> readSettingsBack(Host& host, const SettingsValues& wanted, const ReadbackHooks& hooks);

}  // namespace scenario
