// What one recorded frame drew and did, read from its natives once: every
// text with its style and place, every box, what that shows of the menu and
// the status message, and what the frame asked of the world. The renderer,
// the preview, the tests, the fuzz targets and the benchmarks all read frames
// through here, so each fact about a frame is decided in one place.
//
// The reader follows the calls the world answers (hostActsOn: a known native
// given all its arguments); a textDrawAt or drawRect whose arguments the host
// finds fault with (checkCall: a non-finite float, say) draws nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/text_commands.h"
#include "sim/vocabulary.h"
#include "sim/world.h"

// One textBegin .. textAddString .. textDrawAt(x, y) with the style calls
// made since the previous text command: x is the left edge (the centre when
// centred), y the top of the first line, as screen fractions. Measuring
// commands (textMeasureBegin .. textMeasureLines) draw nothing.
struct DrawnText {
    TextStyle style;
    std::string text;
    float x = 0.0f, y = 0.0f;
};

// One drawRect: centre, width and height as screen fractions, colour 0..255.
struct Box {
    float centreX = 0, centreY = 0, width = 0, height = 0;
    int32_t colour[4] = {0, 0, 0, 0};
};

// What a frame shows of the menu, read from its drawn texts: a row is one
// label, or with [Menu] MarksRight its caption and then its mark, right-justified.
struct MenuView {
    bool open = false;   // the title was drawn
    int activeRow = -1;  // the row drawn at the highlighted row's scale, -1 if none
    // By row (vocab's, as the caption names it): 1 [ON], 0 [OFF], -1 not drawn, 2 another, 3 dim's [-].
    int rowMark[vocab::MostMenuRows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // By row: its caption (and its mark, drawn apart) in the dim rows' grey.
    bool rowGrey[vocab::MostMenuRows] = {};
    std::string tintMark;    // the tint row's mark as drawn ("[3/8]", "[OFF]"), empty when not drawn
    std::string colourMark;  // the livery colour row's, the same way
};

// One playFrontendSound.
struct Sound {
    int32_t id = 0;
    std::string name, set;
};

struct FrameReading {
    std::vector<DrawnText> texts;  // in the order submitted
    std::vector<Box> boxes;        // in the order submitted
    MenuView menu;
    // The centred text drawn at the middle of the screen, if any.
    std::optional<std::string> status;
    // What the frame asked of the world, in order: the component argument of
    // each giveComponent and removeComponent (whether the world took it or not).
    std::vector<uint32_t> componentsGiven, componentsRemoved;
    std::vector<Sound> sounds;
};

FrameReading readFrame(const Frame& frame);

// The menu row whose caption a drawn label carries, with its mark: the label
// is the caption, blanks, then " [ON]", " [OFF]", a dim row's " [-]" (mark
// 3) or, on the tint and livery colour rows, the count's " [i/N]" (mark 2;
// markText has the mark without its blank). False for any other text.
bool readRowLabel(const std::string& label, int& row, int& mark, std::string* markText = nullptr);
