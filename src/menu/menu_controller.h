// The modal on-screen menu: a title and six rows driven by the keypad.
#pragma once

#include <cstdint>

#include "menu_line.h"

struct MenuItem {
    MenuCaption caption;
    bool* flag;  // the state the row shows and its select action concerns
};

constexpr int32_t MenuRowCount = 6;

extern const MenuItem menuItems[MenuRowCount];
extern int32_t activeLine;

// Fixed menu keys, by virtual-key code.
constexpr uint32_t KeySelect = 0x65;    // keypad 5
constexpr uint32_t KeyBack = 0x60;      // keypad 0
constexpr uint32_t KeyBackspace = 0x08;
constexpr uint32_t KeyUp = 0x68;        // keypad 8
constexpr uint32_t KeyDown = 0x62;      // keypad 2

// Pauses between button readings.
constexpr uint32_t OpenWaitMs = 150;
constexpr uint32_t MoveWaitMs = 150;
constexpr uint32_t SelectWaitMs = 200;

extern const MenuText MenuTitle;

// Runs the menu frame by frame until a back; the script loop is suspended here.
void runMenu();
