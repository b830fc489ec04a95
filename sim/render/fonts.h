// The faces the simulated host draws text with, found through fontconfig
// and loaded once per process: font 0 is DejaVu Sans, font 1 DejaVu Serif
// Bold (both from fonts-dejavu-core). Any other font number draws as font 0.
// A character a DejaVu face lacks (Chinese, Japanese, Korean) is drawn with
// its fallback, Noto Sans CJK JP for font 0 and Noto Serif CJK JP Bold for
// font 1 (fonts-noto-cjk), so text that DejaVu covers measures and draws
// exactly as with DejaVu alone.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Borrowed; lives for the whole process. Throws std::runtime_error when the
// face is not installed (rather than drawing with a stand-in face).
cairo_font_face_t* fontFace(int32_t font);

// A piece of a text drawn with one face: DejaVu's, or its fallback's.
struct FaceRun {
    cairo_font_face_t* face;
    std::string utf8;
};
// The valid UTF-8 text in runs of one face each, in order: a character goes
// to the first face that has it, and to DejaVu when neither has it. A text
// DejaVu covers whole is one run. Throws as fontFace does.
std::vector<FaceRun> faceRuns(int32_t font, const std::string& utf8);

// Whether every character of the valid UTF-8 text has a glyph in the font's
// face or its fallback: false where a picture would show a missing glyph's box.
bool drawable(int32_t font, const std::string& utf8);

// Fixed font options, so metrics and pictures are the same on every machine
// whatever the local font configuration says: grey antialiasing, no hinting,
// unhinted (linear) metrics. Borrowed; lives for the whole process.
const cairo_font_options_t* fontOptions();

}  // namespace render
