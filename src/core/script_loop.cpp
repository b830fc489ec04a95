#include "script_loop.h"

#include "../attachments/catalogue.h"
#include "../input/gamepad.h"
#include "../input/key_table.h"
#include "../input/settings.h"
#include "../menu/menu_controller.h"
#include "../menu/status_message.h"
#include "../platform/host_api.h"
#include "natives.h"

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
}

void scriptEntry() {
    for (;;) {
        // Taken before the menu opens, so one release opens it once; when
        // both hotkeys are the same key, the menu gets the release. The
        // controller is asked only when the key did not open the menu.
        if (takeKeyRelease(settings.menuHotkey) || padOpensMenu()) {
            menuBeep();
            runMenu();
        }
        finishFrame();
    }
}
