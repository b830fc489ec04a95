// The host's text protocol, followed one native call at a time. Style calls
// set up the next text command; textBegin (to draw) or textMeasureBegin (to
// measure) opens it, textAddString adds to its text, textDrawAt or
// textMeasureLines ends it, and the command after it starts from the
// defaults again. The world follows it live, to measure the pending text;
// the frame reader follows it over a recorded frame, to list what was drawn.
#pragma once

#include <cstdint>
#include <string>

struct NativeCall;

// Everything that decides how a text looks, as the style natives set it.
struct TextStyle {
    int32_t font = 0;
    float scale = 1.0f;  // textScale's second argument
    int32_t colour[4] = {255, 255, 255, 255};
    // The text's one alignment, which textCentre and textJustification both
    // set, the last of them deciding: centred on x, from x on (the default),
    // or right-justified, its right end at wrapEnd whatever x is.
    bool centred = false;
    bool rightJustified = false;
    float wrapStart = 0.0f, wrapEnd = 1.0f;
    int32_t shadowDistance = 0;
    int32_t shadowColour[4] = {0, 0, 0, 0};
    bool outline = false;
    int32_t outlineColour[4] = {0, 0, 0, 0};
};

// Which begin call opened a text command.
enum class TextMode { None, Draw, Measure };

// One text command as built so far.
struct TextCommand {
    TextStyle style;
    std::string text;  // the textAddString pieces since its begin call
    TextMode mode = TextMode::None;
};

class TextDecoder {
public:
    // Follows one call that the host acts on (hostActsOn in world.h); the
    // caller leaves out any other. Answers the command the call ends
    // (textDrawAt, textMeasureLines), valid until the next call, or nullptr.
    const TextCommand* follow(const NativeCall& call);
    const TextCommand& pending() const { return pending_; }

private:
    TextCommand pending_;
    TextCommand ended_;
};
