// The ground floor using its own floor: allowed.
#pragma once

#include "src/ground/clock.h"
