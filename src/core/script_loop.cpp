#include "src/core/script_loop.h"

#include "src/attachments/catalogue.h"
#include "src/core/natives.h"
#include "src/input/gamepad.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/menu/language.h"
#include "src/menu/menu_controller.h"
#include "src/menu/status_message.h"
#include "src/platform/host_api.h"

void menuBeep() { playFrontendSound(-1, "NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET", 0); }

void serveSilencerHotkey() {
    // The switch is tested first, so while it is off a release stays in the table.
    if (settings.silencerToggleEnabled && takeKeyRelease(settings.silencerHotkey)) {
        toggleAttachment(AttachmentKind::Silencer);
    }
}

void finishFrame() {
    drawStatus();
    serveSilencerHotkey();
    scriptWait(0);
    endLanguageFrame();
}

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
