// The two faces the simulated host draws text with, found through fontconfig
// and loaded once per process: font 0 is DejaVu Sans, font 1 DejaVu Serif
// Bold (both from fonts-dejavu-core). Any other font number draws as font 0.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace render {

// Borrowed; lives for the whole process. Throws std::runtime_error when the
// face is not installed (rather than drawing with a stand-in face).
cairo_font_face_t* fontFace(int32_t font);

// Fixed font options, so metrics and pictures are the same on every machine
// whatever the local font configuration says: grey antialiasing, no hinting,
// unhinted (linear) metrics. Borrowed; lives for the whole process.
const cairo_font_options_t* fontOptions();

}  // namespace render
