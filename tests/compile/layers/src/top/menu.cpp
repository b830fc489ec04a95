// A unit's own header is no circle; the row's header is one half of one.
#include "src/top/menu.h"

#include "src/top/row.h"
