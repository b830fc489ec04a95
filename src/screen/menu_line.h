// One menu line, a text on a filled box, and the label text of a row.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/core/fixed_text.h"

// The room a row caption has in any language, in bytes (the longest, a
// Cyrillic row 0, takes 47).
constexpr size_t LongestCaption = 64;
// Captions narrower than this many screen columns are padded with blanks up to it.
constexpr size_t LabelWidth = 18;
// The room an on or off mark has after the blank that follows the caption.
constexpr size_t LongestMark = 16;
// A caption of n bytes takes n / 4 columns at least, rounded up: no
// character is longer than four bytes, and a cut or stray one still takes a
// column. Bytes and blanks together never fall as a caption grows, so the
// longest caption with its blanks is 64 bytes of four-byte characters, 16
// columns, and 2 blanks.
constexpr size_t LongestPaddedCaption =
    LongestCaption + (LabelWidth > (LongestCaption + 3) / 4 ? LabelWidth - (LongestCaption + 3) / 4 : 0);

using MenuCaption = FixedText<LongestCaption>;
// A row's mark alone: "[ON]", "[OFF]", the tint's "[3/8]" or the language's own.
using MenuMark = FixedText<LongestMark>;
// A counted row's mark: "[3/8]" for index 2 of 8, "[-/8]" for an index outside the count.
MenuMark countedMark(int32_t index, int32_t count);
// The text of any menu line: the title, a row's label or, its mark apart, its caption.
using MenuText = FixedText<LongestPaddedCaption + 1 + LongestMark>;

// Geometry in pixels; converted to screen fractions at the current size.
// With a mark (not nullptr), the mark is a text of its own after the text's,
// its right end at the box's right edge less textIndent; the box's height
// comes from the text alone. A dim line ([Menu] DimNoFit) has its text in
// grey, unless it is active, which keeps the active style.
void drawMenuLine(MenuText text, const char* mark, float lineWidth, float lineMargin, float lineTop, float textIndent,
                  bool active, bool title, bool dim);

// Caption padded with blanks to 18 screen columns (screenColumns), then a
// blank and the mark ("[ON]", "[OFF]" or the language's own) or, with no
// mark, nothing. Always fits: the label's capacity is made for the longest
// caption, its blanks and the longest mark.
MenuText formatMenuLabel(const char* caption, const char* mark);

// Code points from first to last, both counted in.
struct CodeRange {
    uint32_t first, last;
};
constexpr size_t WideRangeCount = 8;
// The characters screenColumns counts two columns wide.
extern const CodeRange WideCharacters[WideRangeCount];

// The columns a fixed-width font gives the UTF-8 text: two for an East Asian
// wide or fullwidth character, one for any other character, and one for a
// cut or stray sequence.
size_t screenColumns(const char* text);
