// The modal on-screen menu: a title and six rows (two more with [Menu]
// Upgrades, three more with [Menu] Finish; menu_rows.h) driven by the keypad
// (or the keys the settings give, or a controller).
#pragma once

#include <stdint.h>

#include "src/screen/menu_line.h"
#include "src/words/texts.h"

// The highlighted row's place among the rows shown, from 0 (not a row of the table: menu_rows.h maps it).
extern int32_t highlightedPlace;

// Backspace closes the menu whatever the settings say; the other menu keys
// come from the settings.
constexpr uint32_t KeyBackspace = 0x08;

// Pauses between button readings.
constexpr uint32_t OpenWaitMs = 150;
constexpr uint32_t MoveWaitMs = 150;
constexpr uint32_t SelectWaitMs = 200;

extern const MenuText MenuTitle;

// How the menu was closed: by a key (the back key, Backspace, the menu
// hotkey) or by the controller's back button.
enum class MenuClosedBy { Keyboard, PadBack };

// Runs the menu frame by frame until a back; the script loop is suspended
// here. Returns in the frame that read the back.
MenuClosedBy runMenu();
