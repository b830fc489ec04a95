#include "src/screen/status_message.h"

#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/platform/host_api.h"

// Text of the latest message; kept after it expires, until the next post.
StatusText statusText;
// Tick count of the latest post.
uint32_t statusPostedAt = 0;
// Whether the latest message is still within its lifetime. Once it expires it
// stays expired, so a message is not shown again when the counter comes round.
bool statusShowing = false;

// A status message as it is posted.
static void logMessage(const char* text) {
    logText("  message ");
    logGameText(text, LogBound);
    logLineEnd();
}

void showStatus(StatusText text) {
    statusText = text;
    statusPostedAt = GetTickCount();
    statusShowing = true;
    logMessage(statusText.c_str());
}

void drawStatus() {
    if (!statusShowing) return;
    // Elapsed time in unsigned arithmetic, right across the counter's wrap.
    if (GetTickCount() - statusPostedAt >= StatusLifetimeMs) {
        statusShowing = false;
        return;
    }
    textFont(0);
    textScale(0.55f, 0.55f);
    textColour(255, 255, 255, 255);
    textWrap(0.0f, 1.0f);
    textCentre(1);
    textShadow(0, 0, 0, 0, 0);
    textOutline(1, 0, 0, 0, 205);
    // The call above draws nothing on the host: this one gives the outline
    // that keeps white text readable on a bright sky.
    textOutlineOn();
    textBegin("STRING");
    textAddString(statusText.c_str());
    textDrawAt(0.5f, 0.5f);
}
