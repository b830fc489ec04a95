#include "src/menu/menu_controller.h"

#include "src/attachments/snapshot.h"
#include "src/input/gamepad.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/menu/frame.h"
#include "src/menu/menu_rows.h"
#include "src/platform/host_api.h"
#include "src/screen/menu_line.h"
#include "src/words/language.h"

const MenuText MenuTitle = "Brassfit by Tolvane";

// The highlighted row, from 0; kept across openings so the menu reopens where it was left.
int32_t highlightedPlace = 0;

namespace {

enum class MenuButton { None, Select, Back, PadBack, Up, Down };

// One line's argument set for drawMenuLine, in pixels.
struct LineLayout {
    float width;
    float margin;
    float top;
    float indent;
    bool active;
    bool title;
    bool dim;
};

constexpr LineLayout TitleLayout = {300.0f, 15.0f, 18.0f, 5.0f, false, true, false};

// A plain row, dim where a select would find nothing that fits ([Menu] DimNoFit).
LineLayout rowLayout(int32_t place, bool dim) {
    return {300.0f, 9.0f, 60.0f + 36.0f * static_cast<float>(place), 9.0f, false, false, dim};
}

// 4 px higher, 1 px wider, 2 px more margin and its text 2 px further left
// than the plain row; the active style, dim or not.
LineLayout highlightedRowLayout(int32_t place) {
    return {301.0f, 11.0f, 56.0f + 36.0f * static_cast<float>(place), 7.0f, true, false, false};
}

void drawLine(MenuText text, const char* mark, const LineLayout& layout) {
    drawMenuLine(text, mark, layout.width, layout.margin, layout.top, layout.indent, layout.active, layout.title,
                 layout.dim);
}

// A row of the table as one label, or with [Menu] MarksRight as its bare
// caption and its mark apart.
void drawRow(int32_t row, const LineLayout& layout) {
    if (!settings.marksRight) {
        drawLine(rowLabel(row), nullptr, layout);
        return;
    }
    const MenuMark mark = rowMark(row);
    drawLine(rowCaption(row), mark.c_str(), layout);
}

// The title, the plain rows in order, then the highlighted row above them.
void drawMenuFrame() {
    holdGameControlsForMenu();
    drawLine(MenuTitle, nullptr, TitleLayout);
    const int32_t places = shownMenuRows();
    for (int32_t place = 0; place < places; ++place) {
        if (place == highlightedPlace) continue;
        const int32_t row = shownRowAt(place);
        drawRow(row, rowLayout(place, rowDim(row)));
    }
    drawRow(shownRowAt(highlightedPlace), highlightedRowLayout(highlightedPlace));
}

// One menu frame: the menu lines, then what the script loop does every frame.
void showMenuFrame() {
    drawMenuFrame();
    finishFrame();
}

// All four buttons are read before any is acted on; the back tests stop at
// the first that holds, so the menu hotkey's release is taken only when the
// back key is not held. A controller button is asked only when the keys of
// the same button failed, and only after a controller was the last input.
MenuButton readButtons() {
    const MenuKeys& keys = settings.menuKeys;
    const bool pad = padDrivesMenu();
    const bool select = isKeyHeld(keys.select) || (pad && padHeld(PadSelect));
    const bool keyBack = isKeyHeld(keys.back) || takeKeyRelease(settings.menuHotkey) || isKeyHeld(KeyBackspace);
    const bool padBack = !keyBack && pad && padHeld(PadBack);
    const bool up = isKeyHeld(keys.up) || (pad && padHeld(PadUp));
    const bool down = isKeyHeld(keys.down) || (pad && padHeld(PadDown));
    if (select) return MenuButton::Select;
    if (keyBack) return MenuButton::Back;
    if (padBack) return MenuButton::PadBack;
    if (up) return MenuButton::Up;
    if (down) return MenuButton::Down;
    return MenuButton::None;
}

// The place a move up (or down) comes to from place, wrapping round as the
// rows do, past every dim row ([Menu] DimNoFit). Row 0 is never dim, so the
// search ends within one round; the bound holds whatever the rows say.
int32_t placeAfterMove(int32_t place, bool up) {
    const int32_t places = shownMenuRows();
    for (int32_t tries = 0; tries < places; ++tries) {
        place = up ? (place == 0 ? places - 1 : place - 1) : (place >= places - 1 ? 0 : place + 1);
        if (!rowDim(shownRowAt(place))) return place;
    }
    return 0;
}

}  // namespace

MenuClosedBy runMenu() {
    // The rows are drawn in the language the game has as the menu opens.
    followGameLanguage();
    uint32_t waitTime = OpenWaitMs;
    for (;;) {
        refreshAttachmentFlags();
        // Measured as elapsed time, so a phase ends on time across the counter's wrap.
        const uint32_t phaseStart = GetTickCount();
        do {
            showMenuFrame();
        } while (GetTickCount() - phaseStart < waitTime);
        waitTime = 0;

        switch (readButtons()) {
            case MenuButton::Select:
                menuBeep();
                selectRow(shownRowAt(highlightedPlace));
                waitTime = SelectWaitMs;
                break;
            case MenuButton::Back: menuBeep(); return MenuClosedBy::Keyboard;
            case MenuButton::PadBack: menuBeep(); return MenuClosedBy::PadBack;
            case MenuButton::Up:
                menuBeep();
                highlightedPlace = placeAfterMove(highlightedPlace, true);
                waitTime = MoveWaitMs;
                break;
            case MenuButton::Down:
                menuBeep();
                highlightedPlace = placeAfterMove(highlightedPlace, false);
                waitTime = MoveWaitMs;
                break;
            case MenuButton::None: break;
        }
    }
}
