/*
 * Reads one recorded frame into a FrameReading in two passes. readFrame walks the frame's natives
 * once, passing every call the host acts on through a TextDecoder so the text style and string
 * state carry from call to call. From those calls it collects the drawn texts, the boxes, the
 * component requests and the sounds. Only once that list is complete do readMenu and readStatus
 * read the menu and the status message from the collected texts. readRowLabel is the one parser of
 * a row's caption and mark, and the renderer-side readers share it.
 */
#include "sim/frame_reader.h"

#include <algorithm>
#include <iterator>

namespace native = vocab::native;

namespace {

// Exact match of all four colour components, in order; a near colour counts as a different one.
bool colourIs(const TextStyle& style, const int32_t (&colour)[4]) {
    return std::equal(std::begin(colour), std::end(colour), std::begin(style.colour));
}

// Each text is either the menu title, a whole row label, or a caption whose mark is drawn apart as
// the next, right-justified text. A row drawn twice keeps what was read last.
void readMenu(FrameReading& reading) {
    const std::vector<DrawnText>& texts = reading.texts;
    for (size_t at = 0; at < texts.size(); ++at) {
        const DrawnText& text = texts[at];
        if (text.text == vocab::MenuTitle) {
            reading.menu.open = true;
            continue;
        }
        int row, mark;
        std::string markText;
        // A caption with its mark right-justified after it reads as the label they make.
        const bool markAfter = at + 1 < texts.size() && texts[at + 1].style.rightJustified;
        bool grey = colourIs(text.style, vocab::DimTextColour);
        // The caption and its mark are tried joined first; if that fails, the caption is tried
        // alone and the next text gets its own turn on the next pass.
        if (markAfter && readRowLabel(text.text + " " + texts[at + 1].text, row, mark, &markText)) {
            // Consumes the mark text so the loop does not read it again as a label.
            ++at;
            // A split row counts as grey only when both its caption and its mark are drawn in the
            // dim colour.
            grey = grey && colourIs(texts[at].style, vocab::DimTextColour);
        } else if (!readRowLabel(text.text, row, mark, &markText)) {
            continue;
        }
        reading.menu.rowMark[row] = mark;
        reading.menu.rowGrey[row] = grey;
        if (row == vocab::TintRow) reading.menu.tintMark = markText;
        if (row == vocab::LiveryColorRow) reading.menu.colourMark = markText;
        // When several rows are drawn at the active scale, the last one wins.
        if (text.style.scale == vocab::ActiveRowScale) reading.menu.activeRow = row;
    }
}

// Takes the first centred text at exactly the status position; the float comparison is exact, and
// later matches are ignored.
void readStatus(FrameReading& reading) {
    for (const DrawnText& text : reading.texts) {
        if (text.style.centred && text.x == vocab::StatusX && text.y == vocab::StatusY) {
            reading.status = text.text;
            return;
        }
    }
}

}  // namespace

// The mark is the text from the label's last " [" to its end, and the label must end in ']'. An
// empty label returns false at the rfind test, before back() is read.
bool readRowLabel(const std::string& label, int& row, int& mark, std::string* markText) {
    const size_t open = label.rfind(" [");
    if (open == std::string::npos || label.back() != ']') return false;
    const std::string shown = label.substr(open);
    // shown still carries its leading blank, so it is compared with the vocabulary's
    // blank-prefixed marks; any other bracketed text becomes mark 2.
    mark = shown == vocab::OnMark ? 1 : shown == vocab::OffMark ? 0 : shown == vocab::DimMark ? 3 : 2;
    std::string caption = label.substr(0, open);
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    for (row = 0; row < vocab::MostMenuRows; ++row) {
        if (caption != vocab::RowCaptions[row]) continue;
        // A count-style mark is accepted only on a counted row; on any other row the label is
        // rejected outright.
        if (mark == 2 && !vocab::countedRow(row)) return false;
        // Drops the leading blank: " [3/8]" gives "[3/8]".
        if (markText != nullptr) *markText = shown.substr(1);
        return true;
    }
    return false;
}

// Calls the host does not act on are skipped before the decoder sees them, so they change no text
// state. A draw whose arguments checkCall faults still advances the decoder but adds no text or
// box.
FrameReading readFrame(const Frame& frame) {
    FrameReading reading;
    TextDecoder decoder;
    for (const NativeCall& call : frame.natives) {
        if (!hostActsOn(call)) continue;
        const TextCommand* ended = decoder.follow(call);
        switch (call.hash) {
            case native::TextDrawAt:
                if (ended->mode == TextMode::Draw && checkCall(call).empty())
                    reading.texts.push_back({ended->style, ended->text, call.floatArg(0), call.floatArg(1)});
                break;
            case native::DrawRect: {
                if (!checkCall(call).empty()) break;
                Box box{call.floatArg(0), call.floatArg(1), call.floatArg(2), call.floatArg(3), {}};
                for (int i = 0; i < 4; ++i) box.colour[i] = call.intArg(4 + i);
                reading.boxes.push_back(box);
                break;
            }
            // Argument 2 is recorded whether or not the world accepted the component.
            case native::GiveComponent: reading.componentsGiven.push_back(call.uintArg(2)); break;
            case native::RemoveComponent: reading.componentsRemoved.push_back(call.uintArg(2)); break;
            case native::PlayFrontendSound:
                // texts.at throws std::out_of_range if the call carries fewer than three text
                // slots.
                reading.sounds.push_back({call.intArg(0), call.texts.at(1), call.texts.at(2)});
                break;
            default: break;
        }
    }
    // These run last because they need every text of the frame.
    readMenu(reading);
    readStatus(reading);
    return reading;
}
