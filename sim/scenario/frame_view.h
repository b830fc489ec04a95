// What a recorded frame shows, read from the natives it called: the texts
// drawn (with their style and place), the menu and the status message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world.h"

namespace scenario {

// One text the plugin drew in a frame: textBegin .. textAddString .. textDrawAt,
// with the style calls made since the previous text command.
struct DrawnText {
    std::string text;
    float x = 0.0f, y = 0.0f;
    int32_t font = 0;
    float scale = 0.0f;  // textScale's second argument
    int32_t colour[4] = {255, 255, 255, 255};
    bool centred = false;
    bool outline = false;
};
std::vector<DrawnText> drawnTexts(const Frame& frame);

// What a frame shows of the menu, read from its drawn texts.
struct MenuView {
    bool open = false;        // the title was drawn
    int activeRow = -1;       // the row drawn highlighted, -1 if none
    int rowMark[6] = {-1, -1, -1, -1, -1, -1};  // per row: 1 [ON], 0 [OFF], -1 not drawn
};
MenuView menuView(const Frame& frame);
// The status message drawn in the frame, if any.
std::optional<std::string> statusDrawn(const Frame& frame);

}  // namespace scenario
