/*
 * Turns the stream of text natives a script calls into whole text commands. Each style native
 * changes the style of the pending command, a begin native clears its text and sets whether it
 * draws or measures, and added strings join its text. A draw or measure native ends the command,
 * hands it back and resets the pending one, so the style does not carry over to the next command.
 */
#include "sim/text_commands.h"

#include <utility>

#include "sim/native_call.h"
#include "sim/vocabulary.h"

namespace native = vocab::native;

// Returns null until a call ends a command, then returns a pointer to ended_ that stays valid
// until the next ending call.
const TextCommand* TextDecoder::follow(const NativeCall& call) {
    TextStyle& style = pending_.style;
    switch (call.hash) {
        case native::TextFont: style.font = call.intArg(0); return nullptr;
        // Reads the second argument.
        case native::TextScale: style.scale = call.floatArg(1); return nullptr;
        case native::TextColour:
            for (int i = 0; i < 4; ++i) style.colour[i] = call.intArg(i);
            return nullptr;
        case native::TextWrap:
            style.wrapStart = call.floatArg(0);
            style.wrapEnd = call.floatArg(1);
            return nullptr;
        case native::TextCentre:
            style.centred = call.intArg(0) != 0;
            style.rightJustified = false;
            return nullptr;
        // 0 centred, 1 left, 2 right; any other value is taken as left.
        case native::TextJustification:
            style.centred = call.intArg(0) == 0;
            style.rightJustified = call.intArg(0) == 2;
            return nullptr;
        case native::TextShadow:
            style.shadowDistance = call.intArg(0);
            for (int i = 0; i < 4; ++i) style.shadowColour[i] = call.intArg(i + 1);
            return nullptr;
        // The host's textOutline does nothing at all; its outline is the
        // argument-less native, always dark and opaque.
        case native::TextOutline: return nullptr;
        case native::TextOutlineOn:
            style.outline = true;
            for (int i = 0; i < 3; ++i) style.outlineColour[i] = 0;
            style.outlineColour[3] = 255;
            return nullptr;
        case native::TextBegin:
        case native::TextMeasureBegin:
            pending_.text.clear();
            pending_.mode = call.hash == native::TextBegin ? TextMode::Draw : TextMode::Measure;
            return nullptr;
        case native::TextAddString:
            // Strings added before any begin are dropped; for example, begin, then "a", then "b",
            // then a draw gives the text "ab".
            if (pending_.mode != TextMode::None && !call.texts.empty()) pending_.text += call.texts[0];
            return nullptr;
        case native::TextDrawAt:
        case native::TextMeasureLines: ended_ = std::exchange(pending_, TextCommand()); return &ended_;
        default: return nullptr;
    }
}
