// The top floor: may use the ground floor.
#pragma once

#include "src/ground/clock.h"
