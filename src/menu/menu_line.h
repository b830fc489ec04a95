// One menu line, a text on a filled box, and the label text of a row.
#pragma once

#include <string>

// Geometry in pixels; converted to screen fractions at the current size.
void drawMenuLine(std::string text, float lineWidth, float lineMargin, float lineTop, float textIndent, bool active,
                  bool title);

// Caption padded with blanks to 18 bytes, then " [ON]", " [OFF]" or, with no
// flag, nothing.
std::string formatMenuLabel(std::string caption, const bool* flag);

// An owned copy of a caption with room for its padding and mark, so that
// formatMenuLabel does not have to grow it: one allocation per label.
std::string captionWithLabelRoom(const char* caption);
