// The row reaching back to the menu that includes it: the circle refused.
#include "src/top/row.h"

#include "src/top/menu.h"
