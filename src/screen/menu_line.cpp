#include "src/screen/menu_line.h"

#include <stdint.h>

#include "src/core/compiler.h"
#include "src/core/natives.h"
#include "src/core/utf8.h"
#include "src/input/settings.h"

namespace {

struct Rgba {
    int32_t r, g, b, a;
};

struct LineStyle {
    Rgba text;
    Rgba box;
    float scale;
    int32_t font;
};

constexpr LineStyle PlainStyle = {{240, 240, 240, 255}, {32, 32, 32, 255}, 0.35f, 0};
constexpr Rgba DimText = {120, 120, 120, 255};
constexpr Rgba ActiveText = {32, 32, 32, 255};
constexpr Rgba ActiveBox = {185, 177, 168, 255};
constexpr float ActiveScale = 0.4f;
constexpr Rgba TitleBox = {0, 70, 135, 255};
constexpr float TitleScale = 0.5f;
constexpr int32_t TitleFont = 1;

constexpr float LineLeftPx = 15.0f;
// The screen height the menu's pixels are meant for when it scales with the screen.
constexpr float ReferenceScreenHeight = 720.0f;
// Screen fractions, the same at every resolution.
constexpr float BoxTopOffset = 0.00278f;
constexpr float TextLift = 0.005f;

// Dim greys a plain line's text; active sets text, box and scale; title
// then overrides box, scale and font.
LineStyle styleFor(bool active, bool title, bool dim) {
    LineStyle style = PlainStyle;
    if (dim) style.text = DimText;
    if (active) {
        style.text = ActiveText;
        style.box = ActiveBox;
        style.scale = ActiveScale;
    }
    if (title) {
        style.box = TitleBox;
        style.scale = TitleScale;
        style.font = TitleFont;
    }
    return style;
}

}  // namespace

// The characters a fixed-width font draws two columns wide: Hangul's leading
// consonants; the CJK radicals, symbols and punctuation, kana, Bopomofo, the
// ideographs and Yi; Hangul syllables; the compatibility ideographs; the
// vertical compatibility forms; the fullwidth forms and signs; and the
// ideographs past U+FFFF. Every other character takes one column.
const CodeRange WideCharacters[WideRangeCount] = {
    {0x1100, 0x115F}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
};

namespace {

bool isWide(uint32_t character) {
    for (const CodeRange& range : WideCharacters)
        if (character >= range.first && character <= range.last) return true;
    return false;
}

// How a text stands on its line: from its x, as every line's text always
// has (textCentre(0)), or with its right end against its wrap's end.
enum class Alignment { FromX, Right };
// The host's justification for Right.
constexpr int32_t RightJustified = 2;

void applyTextStyle(const LineStyle& style, Alignment alignment) {
    textFont(style.font);
    textScale(0.0f, style.scale);
    textColour(style.text.r, style.text.g, style.text.b, style.text.a);
    if (alignment == Alignment::Right) textJustification(RightJustified);
    else textCentre(0);
    textShadow(0, 0, 0, 0, 0);
    textOutline(0, 0, 0, 0, 0);
}

}  // namespace

void drawMenuLine(MenuText text, const char* mark, float lineWidth, float lineMargin, float lineTop, float textIndent,
                  bool active, bool title, bool dim) {
    const LineStyle style = styleFor(active, title, dim);

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    screenSize(&screenWidth, &screenHeight);
    // A zero size would put infinities on screen; the host gets nothing instead.
    if (screenWidth == 0 || screenHeight == 0) return;

    float sx = 1.0f / static_cast<float>(screenWidth);
    float sy = 1.0f / static_cast<float>(screenHeight);
    if (settings.scaleWithScreen) {
        // The geometry is then in pixels of a 720-line screen; at 720 lines k is 1 and nothing changes.
        const float k = static_cast<float>(screenHeight) / ReferenceScreenHeight;
        sx = sx * k;
        sy = sy * k;
    }
    const float textX = (textIndent + LineLeftPx) * sx;
    const float boxLeft = LineLeftPx * sx;
    const float width = lineWidth * sx;
    const float margin = lineMargin * sy;
    const float boxTop = lineTop * sy + BoxTopOffset;
    const float textY = (boxTop + margin) - TextLift;

    applyTextStyle(style, Alignment::FromX);
    textBegin("STRING");
    textAddString(text.c_str());
    textDrawAt(textX, textY);

    if (mark != nullptr) {
        // The box's right edge less the line's indent, as far in from the
        // right as the text begins from the left: the host lines the marks
        // up there in any font, which blanks after a caption cannot.
        const float markRight = (LineLeftPx + lineWidth - textIndent) * sx;
        applyTextStyle(style, Alignment::Right);
        textWrap(0.0f, markRight);
        textBegin("STRING");
        textAddString(mark);
        textDrawAt(markRight, textY);
    }

    applyTextStyle(style, Alignment::FromX);
    textMeasureBegin("STRING");
    textAddString(text.c_str());
    const int32_t lines = textMeasureLines(textX, textY);
    const float oneLineHeight = textLineHeight(style.scale, 0);

    const float boxHeight = (static_cast<float>(lines) * oneLineHeight + margin * 2.0f) + TextLift;
    // Measurements that overflow (or are not numbers) would put a non-finite box on screen; draw none.
    if (!isFinite(boxHeight)) return;
    drawRect(boxLeft + width * 0.5f, boxTop + boxHeight * 0.5f, width, boxHeight, style.box.r, style.box.g, style.box.b,
             style.box.a);
}

MenuText formatMenuLabel(const char* caption, const char* mark) {
    MenuText label = MenuCaption::truncated(caption);
    // Blanks for the columns the caption lacks, not its bytes: a Cyrillic
    // letter takes two bytes and a kana three, but one and two columns, and
    // the mark should stand as far from a short caption in every script.
    const size_t columns = screenColumns(label.c_str());
    if (columns < LabelWidth) label.padTo(label.size() + (LabelWidth - columns), ' ');
    if (mark != nullptr) {
        label.append(" ");
        label.appendTruncated(mark);
    }
    return label;
}

size_t screenColumns(const char* text) {
    size_t columns = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0) {
        const unsigned char lead = *at++;
        const size_t following = utf8SequenceLength(lead) - 1;
        uint32_t character = lead & (0x7Fu >> following);
        size_t read = 0;
        for (; read < following && isUtf8Continuation(*at); ++read) character = (character << 6) | (*at++ & 0x3Fu);
        columns += read == following && isWide(character) ? 2 : 1;
    }
    return columns;
}

MenuMark countedMark(int32_t index, int32_t count) {
    MenuMark mark;
    mark.append("[");
    if (index >= 0 && index < count) mark.appendNumber(static_cast<uint32_t>(index) + 1);
    else mark.append("-");
    mark.append("/");
    mark.appendNumber(static_cast<uint32_t>(count));
    mark.append("]");
    return mark;
}
