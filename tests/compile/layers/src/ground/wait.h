// The ground floor reaching up: refused. It is not the first file read, so a
// check that reads only its first file passes this house.
#pragma once

#include "src/ground/clock.h"
#include "src/top/loop.h"
