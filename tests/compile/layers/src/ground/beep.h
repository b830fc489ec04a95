// The ground floor reaching up: the one include the check must refuse.
#pragma once

#include "src/ground/clock.h"
#include "src/top/loop.h"
