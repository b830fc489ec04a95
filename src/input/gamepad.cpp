#include "src/input/gamepad.h"

#include "src/core/natives.h"
#include "src/input/settings.h"

namespace {

// The readers ask the host's frontend controls; disabling is for the game's own.
constexpr int32_t ReadPadGroup = 2;
constexpr int32_t GamePadGroup = 0;

// What the game would otherwise do with the menu's buttons and their
// neighbours: character wheel, sprint, jump, phone, weapon wheel, reload,
// talk, detonate, special HUD, context, dive, headlight, cinematic camera,
// radio wheel, melee, and the phone's own navigation.
constexpr int32_t ControlsHeldForMenu[] = {19, 21, 22,  27,  37,  45,  46,  47,  48,  51,  55,  74,
                                           80, 85, 140, 141, 142, 143, 172, 173, 174, 175, 176, 177};

bool lastInputFromController() { return lastInputWasKeyboard(ReadPadGroup) == 0; }

void disableControlsHeldForMenu() {
    for (const int32_t control : ControlsHeldForMenu) disableControlThisFrame(GamePadGroup, control, 1);
}

}  // namespace

bool padOpensMenu() {
    const GamepadSettings& pad = settings.gamepad;
    if (!pad.enabled || pad.openHold >= ControlIdCount || pad.openPress >= ControlIdCount) return false;
    return lastInputFromController() && controlHeld(ReadPadGroup, static_cast<int32_t>(pad.openHold)) != 0 &&
           controlJustPressed(ReadPadGroup, static_cast<int32_t>(pad.openPress)) != 0;
}

void holdGameControlsForMenu() {
    if (!settings.gamepad.enabled || !lastInputFromController()) return;
    disableControlsHeldForMenu();
}

void holdGameControlsAfterPadBack() { disableControlsHeldForMenu(); }

bool padDrivesMenu() { return settings.gamepad.enabled && lastInputFromController(); }

bool padHeld(int32_t control) { return controlHeld(ReadPadGroup, control) != 0; }
