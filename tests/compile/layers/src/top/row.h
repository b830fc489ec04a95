// The row, a unit used by the menu.
#pragma once
