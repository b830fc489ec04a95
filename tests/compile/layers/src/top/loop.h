// The top floor: may use the ground floor, and its units one way.
#pragma once

#include "src/ground/clock.h"
#include "src/top/menu.h"
#include "src/top/row.h"
