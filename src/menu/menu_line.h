// One menu line, a text on a filled box, and the label text of a row.
#pragma once

#include <stddef.h>

#include "src/core/fixed_text.h"

// The longest row caption, row 0's "Silencer EZ Toggle (Default: 'O')".
constexpr size_t LongestCaption = 33;
// Captions shorter than this are padded with blanks up to it.
constexpr size_t LabelWidth = 18;
// The longest mark after a caption, " [OFF]".
constexpr size_t LongestMark = 6;

using MenuCaption = FixedText<LongestCaption>;
// The text of any menu line: the title or a row's label.
using MenuText = FixedText<(LongestCaption > LabelWidth ? LongestCaption : LabelWidth) + LongestMark>;

// Geometry in pixels; converted to screen fractions at the current size.
void drawMenuLine(MenuText text, float lineWidth, float lineMargin, float lineTop, float textIndent, bool active,
                  bool title);

// Caption padded with blanks to 18 bytes, then " [ON]", " [OFF]" or, with no
// flag, nothing. Always fits: the label's capacity is made for the longest caption.
MenuText formatMenuLabel(MenuCaption caption, const bool* flag);
