// A unit's own header is no circle; the label's is a branch that ends, and
// the row's header one half of a circle.
#include "src/top/menu.h"

#include "src/top/label.h"
#include "src/top/row.h"
