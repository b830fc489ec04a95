// The modal on-screen menu: a title and six rows (eight with [Menu] Finish)
// driven by the keypad (or the keys the settings give, or a controller).
#pragma once

#include <stdint.h>

#include "src/screen/menu_line.h"
#include "src/words/texts.h"

struct MenuItem {
    TextId caption;
    bool* flag;  // the state the row shows and its select action concerns; nullptr for the tint's
};

// The rows without [Menu] Finish, and with it: the tint and the livery under the scope.
constexpr int32_t PlainMenuRows = 6;
constexpr int32_t MenuRowCount = 8;
constexpr int32_t TintMenuRow = 6;
constexpr int32_t LiveryMenuRow = 7;

extern const MenuItem menuItems[MenuRowCount];
// How many rows the menu shows and moves through.
int32_t shownMenuRows();
extern int32_t activeLine;

// Backspace closes the menu whatever the settings say; the other menu keys
// come from the settings.
constexpr uint32_t KeyBackspace = 0x08;

// Pauses between button readings.
constexpr uint32_t OpenWaitMs = 150;
constexpr uint32_t MoveWaitMs = 150;
constexpr uint32_t SelectWaitMs = 200;

extern const MenuText MenuTitle;

// The row's mark as the menu draws it now, in the language of the texts:
// its flag's on or off mark, the tint's "[3/8]" (the off mark on a weapon
// with no tints).
MenuMark rowMark(int32_t row);
// The row's label as the menu draws it without [Menu] MarksRight: its
// caption padded, then its mark.
MenuText rowLabel(int32_t row);

// How the menu was closed: by a key (the back key, Backspace, the menu
// hotkey) or by the controller's back button.
enum class MenuClosedBy { Keyboard, PadBack };

// Runs the menu frame by frame until a back; the script loop is suspended
// here. Returns in the frame that read the back.
MenuClosedBy runMenu();
