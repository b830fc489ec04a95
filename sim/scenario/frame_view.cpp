/*
 * Reads what a recorded frame put on screen by replaying its text natives. drawnTexts rebuilds
 * each drawn string together with the style calls made before it, and menuView and statusDrawn
 * work only from that list. menuView matches the strings against the title and the six row
 * captions, and statusDrawn picks the text centred on the screen's middle. Nothing is kept between
 * calls, so each call walks the frame's natives afresh.
 */
#include "frame_view.h"

namespace scenario {

namespace {

// The menu's title, drawn while it is open.
const char* const MenuTitleText = "Brassfit by Tolvane";
// The captions of the menu's six rows, top to bottom.
const char* const RowCaptions[6] = {
    "Silencer EZ Toggle (Default: 'O')", "Silencer Attachment",   "Magazine Attachment",
    "Grip Attachment",                   "Flashlight Attachment", "Scope Attachment",
};
// The text scale of the highlighted row.
constexpr float ActiveRowScale = 0.4f;

}  // namespace

// Style calls and textAddString build up one pending text. textDrawAt emits it only when textBegin
// opened it, and both textDrawAt and textMeasureLines reset the whole pending text, style
// included, to DrawnText's defaults.
std::vector<DrawnText> drawnTexts(const Frame& frame) {
    std::vector<DrawnText> out;
    DrawnText current;
    enum class Building { None, Draw, Measure } building = Building::None;
    for (const NativeCall& call : frame.natives) {
        // Calls with no known native, or with a slot count unlike the native's, are skipped, so
        // each call read below has one slot per declared argument.
        if (call.info == nullptr || call.slots.size() != call.info->args.size()) continue;
        const std::string name = call.info->name;
        if (name == "textFont") {
            current.font = call.intArg(0);
        } else if (name == "textScale") {
            current.scale = call.floatArg(1);
        } else if (name == "textColour") {
            for (int i = 0; i < 4; ++i) current.colour[i] = call.intArg(i);
        } else if (name == "textCentre") {
            current.centred = call.intArg(0) != 0;
        } else if (name == "textOutline") {
            current.outline = call.intArg(0) != 0;
        } else if (name == "textBegin") {
            building = Building::Draw;
            current.text.clear();
        } else if (name == "textMeasureBegin") {
            building = Building::Measure;
            current.text.clear();
        } else if (name == "textAddString") {
            if (building != Building::None) current.text += call.texts[0];
        } else if (name == "textDrawAt") {
            if (building == Building::Draw) {
                current.x = call.floatArg(0);
                current.y = call.floatArg(1);
                out.push_back(current);
            }
            // A measured text is dropped here, so texts that were only sized through
            // textMeasureBegin never reach the list.
            current = DrawnText();
            building = Building::None;
        } else if (name == "textMeasureLines") {
            current = DrawnText();
            building = Building::None;
        }
    }
    return out;
}

MenuView menuView(const Frame& frame) {
    MenuView view;
    for (const DrawnText& text : drawnTexts(frame)) {
        if (text.text == MenuTitleText) {
            view.open = true;
            continue;
        }
        std::string label = text.text;
        int mark;
        // Example: "Grip Attachment [OFF]" loses " [OFF]" and any trailing blanks, matches row 3
        // and sets rowMark[3] to 0. A text with neither suffix is not a row.
        if (label.size() >= 5 && label.compare(label.size() - 5, 5, " [ON]") == 0) {
            mark = 1;
            label.resize(label.size() - 5);
        } else if (label.size() >= 6 && label.compare(label.size() - 6, 6, " [OFF]") == 0) {
            mark = 0;
            label.resize(label.size() - 6);
        } else {
            continue;
        }
        while (!label.empty() && label.back() == ' ') label.pop_back();
        for (int row = 0; row < 6; ++row) {
            if (label != RowCaptions[row]) continue;
            view.rowMark[row] = mark;
            // The highlight is told only by an exact scale of 0.4. When several rows are drawn at
            // that scale, the last one drawn wins.
            if (text.scale == ActiveRowScale) view.activeRow = row;
        }
    }
    return view;
}

std::optional<std::string> statusDrawn(const Frame& frame) {
    for (const DrawnText& text : drawnTexts(frame))
        if (text.centred && text.x == 0.5f && text.y == 0.5f) return text.text;
    return std::nullopt;
}

}  // namespace scenario
