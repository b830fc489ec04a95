#include "src/menu/frame.h"

#include "src/attachments/toggle.h"
#include "src/core/natives.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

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
