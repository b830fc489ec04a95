// The frame expectations' checks: whether one recorded frame passes a step's
// Check, and the words a failure shows the frame with.
#pragma once

#include <string>

#include "sim/scenario/scenario_format.h"

namespace scenario {

// Empty when the frame passes the step's check; else what it shows instead.
std::string checkFrame(const Step& step, const Frame& frame);

// The names of the frame's natives, in order.
std::string callList(const Frame& frame);

}  // namespace scenario
