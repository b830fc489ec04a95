// Controller navigation of the menu, through the host's control natives.
// Off unless the settings turn it on; then the menu can be opened with a
// button combination and driven with the d-pad, A and B.
#pragma once

#include <stdint.h>

// Control IDs as the host numbers them; valid IDs are 0..359.
constexpr uint32_t ControlIdCount = 360;
constexpr int32_t PadSelect = 201;  // A
constexpr int32_t PadBack = 202;    // B
constexpr int32_t PadUp = 188;      // d-pad up
constexpr int32_t PadDown = 187;    // d-pad down

// The open combination was just made on the controller: the last input came
// from it, openHold is held and openPress was just pressed. Asked in that
// order and only as far as each holds; nothing is asked when the option is
// off or either ID is out of range.
bool padOpensMenu();
// At the head of every menu frame while a controller is in use: the game
// ignores, for this frame, the controls that would act beside the menu.
void holdGameControlsForMenu();
// The same controls, for this frame, whatever the last input was: after the
// controller's back closed the menu, while that button is still down, so the
// closing press stays in the menu instead of reaching the game.
void holdGameControlsAfterPadBack();
// Whether the controller's buttons count in this reading of the menu's
// buttons: the option is on and the last input came from the controller.
bool padDrivesMenu();
// The control is held, also when it is disabled this frame.
bool padHeld(int32_t control);
