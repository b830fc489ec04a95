#include "src/plugin/script_loop.h"

#include "src/input/gamepad.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/menu/frame.h"
#include "src/menu/menu_controller.h"

void scriptEntry() {
    // Whether the controller's back button that closed the menu is still down.
    bool padBackHeld = false;
    for (;;) {
        // Taken before the menu opens, so one release opens it once; when
        // both hotkeys are the same key, the menu gets the release. The
        // controller is asked only when the key did not open the menu.
        if (takeKeyRelease(settings.menuHotkey) || padOpensMenu()) {
            menuBeep();
            padBackHeld = runMenu() == MenuClosedBy::PadBack;
        } else if (padBackHeld) {
            padBackHeld = padHeld(PadBack);
        }
        // The frame that read B and each one after it while B stays down: the
        // game keeps ignoring the menu's controls, as it did under the menu.
        if (padBackHeld) holdGameControlsAfterPadBack();
        finishFrame();
    }
}
