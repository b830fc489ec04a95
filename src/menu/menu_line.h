// One menu line, a text on a filled box, and the label text of a row.
#pragma once

#include <stddef.h>

#include "src/core/fixed_text.h"

// The room a row caption has in any language, in bytes (the longest, a
// Cyrillic row 0, takes 47).
constexpr size_t LongestCaption = 64;
// Captions shorter than this are padded with blanks up to it.
constexpr size_t LabelWidth = 18;
// The room an on or off mark has after the blank that follows the caption.
constexpr size_t LongestMark = 16;

using MenuCaption = FixedText<LongestCaption>;
// The text of any menu line: the title or a row's label.
using MenuText = FixedText<(LongestCaption > LabelWidth ? LongestCaption : LabelWidth) + 1 + LongestMark>;

// Geometry in pixels; converted to screen fractions at the current size.
void drawMenuLine(MenuText text, float lineWidth, float lineMargin, float lineTop, float textIndent, bool active,
                  bool title);

// Caption padded with blanks to 18 bytes, then a blank and the mark ("[ON]",
// "[OFF]" or the language's own) or, with no mark, nothing. Always fits: the
// label's capacity is made for the longest caption and mark.
MenuText formatMenuLabel(const char* caption, const char* mark);
