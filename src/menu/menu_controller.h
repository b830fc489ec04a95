// The modal on-screen menu: a title and six rows driven by the keypad (or
// the keys the settings give, or a controller).
#pragma once

#include <stdint.h>

#include "src/screen/menu_line.h"
#include "src/words/texts.h"

struct MenuItem {
    TextId caption;
    bool* flag;  // the state the row shows and its select action concerns
};

constexpr int32_t MenuRowCount = 6;

extern const MenuItem menuItems[MenuRowCount];
extern int32_t activeLine;

// Backspace closes the menu whatever the settings say; the other menu keys
// come from the settings.
constexpr uint32_t KeyBackspace = 0x08;

// Pauses between button readings.
constexpr uint32_t OpenWaitMs = 150;
constexpr uint32_t MoveWaitMs = 150;
constexpr uint32_t SelectWaitMs = 200;

extern const MenuText MenuTitle;

// The row's label as the menu draws it now: its caption and its flag's mark
// in the language of the texts.
MenuText rowLabel(int32_t row);

// How the menu was closed: by a key (the back key, Backspace, the menu
// hotkey) or by the controller's back button.
enum class MenuClosedBy { Keyboard, PadBack };

// Runs the menu frame by frame until a back; the script loop is suspended
// here. Returns in the frame that read the back.
MenuClosedBy runMenu();
