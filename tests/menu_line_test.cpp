// One menu line: its native sequence, its single-precision geometry bit for
// bit, its styles, the row labels, and with [Menu] MarksRight each row's mark.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

#include "src/screen/menu_line.h"
#include "tests/test_support.h"

namespace {

// Expected float bits, worked out outside this code base by rounding to
// single precision after every operation, in the order the line is computed
// (1 / w and 1 / h first, then the products; line height 0.0287).
struct Geometry {
    // The bits of each expected float: textX and textY are the first two slots of both textDrawAt
    // and textMeasureLines, and centreX, centreY, width and height are drawRect's first four float
    // arguments in that order.
    uint32_t textX, textY, centreX, centreY, width, height;
};

// One call of probeDrawMenuLine together with the screen size and the line count the host answers;
// the last field holds the bits the call must produce.
struct LineCase {
    const char* what;
    int32_t screenWidth, screenHeight;
    const char* text;
    // Passed to the probe as they stand, in this order, after the text and before the two flags.
    float lineWidth, lineMargin, lineTop, textIndent;
    bool active, title;
    // The count host.world.textLines answers to textMeasureLines; in the table the two-line cases
    // differ from their one-line twins only in centreY and height, so the count moves the box's
    // centre and height and nothing else.
    int32_t lines;
    Geometry expected;
};

// clang-format off
const LineCase lineCases[] = {
    {"title at 1920x1080", 1920, 1080, vocab::MenuTitle, 300, 15, 18, 5, false, true, 1,
     {0x3C2AAAAB, 0x3CE81FF8, 0x3DB00001, 0x3D4D8F5E, 0x3E200001, 0x3D7BD01F}},
    {"highlighted row 3 at 1920x1080", 1920, 1080, "Grip Attachment    [ON]", 301, 11, 56 + 36 * 3, 7, true, false,
     1, {0x3C3BBBBC, 0x3E23A714, 0x3DB08889, 0x3E3A06EC, 0x3E208889, 0x3D5D78E4}},
    {"plain row 2 at 1920x1080", 1920, 1080, "Magazine Attachment [OFF]", 300, 9, 60 + 36 * 2, 9, false, false, 1,
     {0x3C4CCCCE, 0x3E036A66, 0x3DB00001, 0x3E19CA3E, 0x3E200001, 0x3D4E4D47}},
    {"plain row 2 on two lines at 1920x1080", 1920, 1080, "Magazine Attachment [OFF]", 300, 9, 60 + 36 * 2, 9,
     false, false, 2, {0x3C4CCCCE, 0x3E036A66, 0x3DB00001, 0x3E287C02, 0x3E200001, 0x3DA1EDB5}},
    {"title at 1280x720", 1280, 720, vocab::MenuTitle, 300, 15, 18, 5, false, true, 1,
     {0x3C800000, 0x3D32A3E5, 0x3E040000, 0x3D8611A4, 0x3E700000, 0x3D9A59D7}},
    {"highlighted row 3 at 1280x720", 1280, 720, "Grip Attachment    [ON]", 301, 11, 56 + 36 * 3, 7, true, false,
     1, {0x3C8CCCCD, 0x3E769D99, 0x3E046666, 0x3E867EB9, 0x3E70CCCD, 0x3D83986B}},
    {"plain row 2 at 1280x720", 1280, 720, "Magazine Attachment [OFF]", 300, 9, 60 + 36 * 2, 9, false, false, 1,
     {0x3C99999A, 0x3E464294, 0x3E040000, 0x3E5CA26C, 0x3E700000, 0x3D706F69}},
    {"plain row 2 on two lines at 1280x720", 1280, 720, "Magazine Attachment [OFF]", 300, 9, 60 + 36 * 2, 9,
     false, false, 2, {0x3C99999A, 0x3E464294, 0x3E040000, 0x3E6B5430, 0x3E700000, 0x3DB2FEC6}},
};
// clang-format on

class MenuLineTest : public PluginTest, public ::testing::WithParamInterface<LineCase> {
protected:
    // The line height is set after the load and before any case draws, because the expected bits
    // in the table were worked out with 0.0287.
    void SetUp() override {
        host.load();
        host.world.lineHeight = 0.0287f;
    }
    // Runs the probe inside one host frame and returns that frame's record, so a test can read
    // every native the single line asked for.
    const Frame& draw(const char* text, float width, float margin, float top, float indent, bool active, bool title) {
        return host.runInFrame([&] {
            host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine")(
                text, width, margin, top, indent, active, title);
        });
    }
};

// The six style calls the line makes before its draw pass and again before its measure pass, as
// the host describes them; the marked-row test reuses them for the mark, replacing entry 3
// (textCentre) with textJustification.
std::vector<std::string> styleCalls(const char* font, const char* scale, const char* colour) {
    return {std::string("textFont(") + font + ")",
            std::string("textScale(0, ") + scale + ")",
            std::string("textColour(") + colour + ")",
            "textCentre(0)",
            "textShadow(0, 0, 0, 0, 0)",
            "textOutline(0, 0, 0, 0, 0)"};
}

}  // namespace

// Each case sets the screen and the measured line count first, because the line reads the screen
// size itself, and the geometry depends on 1 / w and 1 / h.
TEST_P(MenuLineTest, GeometryIsExactToTheBit) {
    const LineCase& c = GetParam();
    host.world.screenWidth = c.screenWidth;
    host.world.screenHeight = c.screenHeight;
    host.world.textLines = c.lines;
    const Frame& frame = draw(c.text, c.lineWidth, c.lineMargin, c.lineTop, c.textIndent, c.active, c.title);
    const std::vector<NativeCall> drawAt = callsNamed(frame.natives, "textDrawAt");
    const std::vector<NativeCall> measure = callsNamed(frame.natives, "textMeasureLines");
    const std::vector<NativeCall> rect = callsNamed(frame.natives, "drawRect");
    // Each of the three calls must appear exactly once before the tests below index [0].
    ASSERT_EQ(drawAt.size(), 1u);
    ASSERT_EQ(measure.size(), 1u);
    ASSERT_EQ(rect.size(), 1u);
    // textDrawAt carries a third slot of 0 after the two position floats.
    EXPECT_EQ(drawAt[0].slots, (std::vector<uint64_t>{c.expected.textX, c.expected.textY, 0}));
    EXPECT_EQ(measure[0].slots, (std::vector<uint64_t>{c.expected.textX, c.expected.textY}))
        << "measured where it is drawn";
    // floatBits(i) reads argument i of drawRect as float bits, so the comparison is exact rather
    // than within a tolerance.
    EXPECT_EQ(rect[0].floatBits(0), c.expected.centreX);
    EXPECT_EQ(rect[0].floatBits(1), c.expected.centreY);
    EXPECT_EQ(rect[0].floatBits(2), c.expected.width);
    EXPECT_EQ(rect[0].floatBits(3), c.expected.height);
}

// CaseNamedByWhat names each instance by its what field.
INSTANTIATE_TEST_SUITE_P(Lines, MenuLineTest, ::testing::ValuesIn(lineCases), CaseNamedByWhat());

// Two lines in one frame show that every line asks the screen size itself rather than reusing the
// previous answer.
TEST_F(PluginTest, MenuLineDrawsThenMeasuresThenBoxesAndAsksTheSizeEachTime) {
    host.load();
    auto drawLine = host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine");
    host.world.lineHeight = 0.025f;
    const Frame& frame = host.runInFrame([&] {
        drawLine("Grip Attachment    [OFF]", 300, 9, 60, 9, false, false);
        drawLine("x", 300, 9, 96, 9, false, false);
    });
    // One line is 21 calls: screenSize, then two passes of six style calls plus begin, add and
    // draw or measure (2 x 9 = 18), then textLineHeight and drawRect.
    std::vector<std::string> expected = {"screenSize(&out, &out)"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& call : styleCalls("0", "0.349999994", "240, 240, 240, 255")) expected.push_back(call);
        if (pass == 0) {
            expected.push_back("textBegin(\"STRING\")");
            expected.push_back("textAddString(\"Grip Attachment    [OFF]\")");
        } else {
            // The measure pass adds the same text the draw pass added, so the box is sized from
            // the drawn text.
            expected.push_back("textMeasureBegin(\"STRING\")");
            expected.push_back("textAddString(\"Grip Attachment    [OFF]\")");
        }
        expected.push_back(pass == 0 ? "textDrawAt" : "textMeasureLines");
    }
    expected.push_back("textLineHeight(0.349999994, 0)");
    expected.push_back("drawRect");
    std::vector<std::string> actual;
    for (size_t i = 0; i < 21 && i < frame.natives.size(); ++i) {
        std::string line = frame.natives[i].describe();
        const std::string name = frame.natives[i].name();
        // Calls whose arguments are floats appear by name only here; their bits are checked in
        // GeometryIsExactToTheBit.
        if (name == "textDrawAt" || name == "textMeasureLines" || name == "drawRect") line = name;
        actual.push_back(line);
    }
    EXPECT_EQ(actual, expected);
    // 42 is two lines of 21 calls, so index 21 starts the second line.
    ASSERT_EQ(frame.natives.size(), 42u);
    EXPECT_EQ(frame.natives[21].name(), "screenSize") << "the size is asked again for the next line";
    const std::vector<NativeCall> rects = callsNamed(frame.natives, "drawRect");
    // drawRect has nine slots: four floats, the box's four colour bytes, and a final 0.
    EXPECT_EQ(rects[0].slots.size(), 9u);
    EXPECT_EQ((std::vector<uint64_t>(rects[0].slots.begin() + 4, rects[0].slots.end())),
              (std::vector<uint64_t>{32, 32, 32, 255, 0}));
}

TEST_F(PluginTest, MenuLineStylesAndBothFlagsTogether) {
    host.load();
    auto drawLine = host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine");
    struct Style {
        bool active, title;
        const char* font;
        const char* scale;
        const char* text;
        std::vector<uint64_t> box;
    };
    // Highlighting brings scale 0.4, dark text and a light box; the title brings font 1, scale 0.5
    // and the box 0, 70, 135 whether or not it is highlighted, while its text colour still follows
    // the highlight.
    const Style styles[] = {
        {false, false, "0", "0.349999994", "240, 240, 240, 255", {32, 32, 32, 255}},
        {true, false, "0", "0.400000006", "32, 32, 32, 255", {185, 177, 168, 255}},
        {false, true, "1", "0.5", "240, 240, 240, 255", {0, 70, 135, 255}},
        {true, true, "1", "0.5", "32, 32, 32, 255", {0, 70, 135, 255}},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(std::to_string(style.active) + std::to_string(style.title));
        const Frame& frame = host.runInFrame([&] { drawLine("t", 300, 9, 60, 9, style.active, style.title); });
        EXPECT_EQ(frame.natives.size(), 21u);
        // Skipping a case with a different count keeps the fixed indices below from reading past
        // the calls.
        if (frame.natives.size() != 21u) continue;
        const std::vector<std::string> expected = styleCalls(style.font, style.scale, style.text);
        // The style calls start at index 1 (after screenSize) and at index 10 (after the draw
        // pass's begin, add and draw at 7 to 9); textLineHeight is then 19 and drawRect 20.
        for (size_t pass : {1u, 10u}) {
            std::vector<std::string> actual;
            for (size_t i = 0; i < 6; ++i) actual.push_back(frame.natives[pass + i].describe());
            EXPECT_EQ(actual, expected);
        }
        EXPECT_EQ(frame.natives[19].describe(), std::string("textLineHeight(") + style.scale + ", 0)")
            << "font argument is 0 even for the title";
        // Slots 4 to 7 of drawRect hold the box colour.
        EXPECT_EQ(std::vector<uint64_t>(frame.natives[20].slots.begin() + 4, frame.natives[20].slots.begin() + 8),
                  style.box);
    }
}

TEST_F(PluginTest, MenuLineOnAZeroSizedScreenDrawsNothingAfterAskingTheSize) {
    host.load();
    auto drawLine = host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine");
    // Either dimension at zero is enough to stop the line once the size has been read.
    for (auto size : {std::pair<int32_t, int32_t>{0, 1080}, {1920, 0}, {0, 0}}) {
        host.world.screenWidth = size.first;
        host.world.screenHeight = size.second;
        const Frame& frame = host.runInFrame([&] { drawLine("t", 300, 9, 60, 9, false, false); });
        EXPECT_EQ(nativeNames(frame), std::vector<std::string>{"screenSize"});
    }
}

// A caption is padded with blanks to 18 screen columns; with a mark, one more blank and the mark
// follow, so 15 columns take four blanks and 19 or more take exactly one.
TEST_F(PluginTest, LabelsArePaddedTo18ColumnsThenMarked) {
    host.load();
    auto format = host.probe<void(const char*, const char*, char*, size_t)>("probeFormatMenuLabel");
    // 16 four-byte characters of one column each: the 64 bytes that get the most blanks.
    std::string fourByteCaption;
    for (int i = 0; i < 16; ++i) fourByteCaption += "\xF0\x90\x80\x80";
    const std::string longestMark = "[" + std::string(14, 'M') + "]";
    struct Case {
        std::string caption;
        const char* mark;  // null: no flag
        std::string label;
    };
    // For example, フラッシュライト is eight wide characters, 16 columns, so it gets 2 blanks of padding
    // and 1 before the mark; without a mark nothing follows the padding, as "abc" plus 15 blanks
    // shows.
    const Case cases[] = {
        {"Grip Attachment", "[OFF]", "Grip Attachment    [OFF]"},
        {"Grip Attachment", "[ON]", "Grip Attachment    [ON]"},
        {"Silencer Attachment", "[ON]", "Silencer Attachment [ON]"},
        {"Silencer EZ Toggle (Default: 'O')", "[OFF]", "Silencer EZ Toggle (Default: 'O') [OFF]"},
        {"", "[ON]", "                   [ON]"},
        {"", nullptr, "                  "},
        {"abc", nullptr, "abc               "},
        {"exactly eighteen b", "[OFF]", "exactly eighteen b [OFF]"},
        {"Глушитель", "[ВКЛ]", "Глушитель          [ВКЛ]"},
        {"グリップ", "[オフ]", "グリップ           [オフ]"},
        {"フラッシュライト", "[オフ]", "フラッシュライト   [オフ]"},
        {"サプレッサー切替キー（初期：O）", "[オン]", "サプレッサー切替キー（初期：O） [オン]"},
        {fourByteCaption, longestMark.c_str(), fourByteCaption + "   " + longestMark},
    };
    for (const Case& c : cases) {
        // The probe is given the buffer's size; the longest expected label here is 83 bytes (64
        // caption bytes, 3 blanks and the 16-byte mark), so it fits.
        char out[128];
        format(c.caption.c_str(), c.mark, out, sizeof out);
        EXPECT_EQ(out, c.label) << '"' << c.caption << '"';
    }
}

TEST_F(PluginTest, ScreenColumnsCountWideCharactersTwice) {
    host.load();
    auto columns = host.probe<size_t(const char*)>("probeScreenColumns");
    struct Case {
        const char* text;
        size_t columns;
    };
    // The cases pin the count for each kind of input: wide characters count 2, and in （初期：O） five
    // wide characters and one ASCII letter give 11.
    const Case cases[] = {
        {"", 0},
        {"Grip Attachment", 15},
        {"Глушитель", 9},
        {"Powiększony magazynek", 21},
        {"サプレッサー", 12},
        {"（初期：O）", 11},
        {"소음기 단축키", 13},
        {"消音器", 6},
        {"\xF0\xA0\x80\x80", 2},  // an ideograph past U+FFFF
        {"\xF0\x90\x80\x80", 1},  // a Linear B syllable: four bytes, one column
        {"\xEF\xBD\xA1", 1},      // U+FF61, the first halfwidth form after the fullwidth ones
        {"ab\xE3\x82", 3},        // a kana cut after two of its three bytes
        {"\xBF\xBFx\xFF", 4},     // stray continuation bytes and a byte that starts nothing
    };
    for (const Case& c : cases) EXPECT_EQ(columns(c.text), c.columns) << '"' << c.text << '"';
}

namespace {

// The code point's UTF-8 bytes, encoded here rather than by the plugin.
std::string utf8(uint32_t character) {
    // Each branch is the standard UTF-8 form for its range: one byte below 0x80, two below 0x800,
    // three below 0x10000, four above.
    if (character < 0x80) return std::string(1, static_cast<char>(character));
    if (character < 0x800)
        return {static_cast<char>(0xC0 | (character >> 6)), static_cast<char>(0x80 | (character & 0x3F))};
    if (character < 0x10000)
        return {static_cast<char>(0xE0 | (character >> 12)), static_cast<char>(0x80 | ((character >> 6) & 0x3F)),
                static_cast<char>(0x80 | (character & 0x3F))};
    return {static_cast<char>(0xF0 | (character >> 18)), static_cast<char>(0x80 | ((character >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((character >> 6) & 0x3F)), static_cast<char>(0x80 | (character & 0x3F))};
}

// Used only for failure messages; 0x3000, for example, reads "U+3000".
std::string codePoint(uint32_t character) {
    std::ostringstream name;
    name << "U+" << std::hex << std::uppercase << character;
    return name.str();
}

}  // namespace

// Checks the plugin's own table of wide ranges at its edges, so a range that is off by one at
// either end fails here.
TEST_F(PluginTest, ScreenColumnsCountEveryWideRangeTwiceFromItsFirstCharacterToItsLast) {
    host.load();
    auto columns = host.probe<size_t(const char*)>("probeScreenColumns");
    // WideRangeCount gives the table's length; the probe answers a pointer to its first entry.
    const CodeRange* ranges = host.probe<const CodeRange*()>("probeWideCharacters")();
    const auto inARange = [&](uint32_t character) {
        for (size_t i = 0; i < WideRangeCount; ++i)
            if (character >= ranges[i].first && character <= ranges[i].last) return true;
        return false;
    };
    for (size_t i = 0; i < WideRangeCount; ++i) {
        const CodeRange range = ranges[i];
        EXPECT_LE(range.first, range.last) << i;
        // An inverted range has already been reported above, and its ends would give meaningless
        // expectations.
        if (range.first > range.last) continue;
        EXPECT_EQ(columns(utf8(range.first).c_str()), 2u) << codePoint(range.first) << ", the first of range " << i;
        EXPECT_EQ(columns(utf8(range.last).c_str()), 2u) << codePoint(range.last) << ", the last of range " << i;
        // The character just past a range may begin the next range, so it is expected to be wide
        // only when some range covers it.
        const uint32_t after = range.last + 1;
        EXPECT_EQ(columns(utf8(after).c_str()), inARange(after) ? 2u : 1u) << codePoint(after) << ", after range " << i;
    }
}

TEST_F(PluginTest, MenuLineWhoseMeasuredBoxOverflowsDrawsTheTextButNoBox) {
    host.load();
    auto drawLine = host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine");
    struct Answer {
        int32_t lines;
        float lineHeight;
    };
    // Each pair gives a line height that is huge, NaN or infinite; with any of them the text is
    // still drawn once and no box is drawn.
    const Answer answers[] = {{-1229539658, 4.5e29f},
                              {2, std::numeric_limits<float>::quiet_NaN()},
                              {1, std::numeric_limits<float>::infinity()}};
    for (const Answer& answer : answers) {
        host.world.textLines = answer.lines;
        host.world.lineHeight = answer.lineHeight;
        const Frame& frame = host.runInFrame([&] { drawLine("t", 300, 9, 60, 9, false, false); });
        EXPECT_EQ(callsNamed(frame.natives, "textDrawAt").size(), 1u);
        EXPECT_TRUE(callsNamed(frame.natives, "drawRect").empty()) << answer.lines << " x " << answer.lineHeight;
    }
}

namespace {

// Every call of the menu's first frame at 1280x720, one readable line each
// (floats as %.9g, which tells every float apart; texts by their bytes).
std::vector<std::string> firstMenuFrameAt720(const char* settings) {
    // A host of its own, so the call without settings and the call with settings share no state.
    SimHost host;
    if (settings != nullptr) host.writeSettings(settings);
    host.world.screenWidth = 1280;
    host.world.screenHeight = 720;
    host.load();
    host.runFrame();
    // The frame after key 116 is released is the one whose calls are collected.
    host.release(116);
    const Frame& frame = host.runFrame();
    std::vector<std::string> calls;
    for (const NativeCall& call : frame.natives) calls.push_back(call.describe());
    // Anything the host flagged during the session fails the calling test.
    for (const std::string& problem : host.problems()) ADD_FAILURE() << "host saw: " << problem;
    return calls;
}

}  // namespace

TEST(MenuScaling, At720LinesEveryArgumentIsAsWithTheOptionOff) {
    const std::vector<std::string> off = firstMenuFrameAt720(nullptr);
    const std::vector<std::string> on = firstMenuFrameAt720("[Menu]\r\nScaleWithScreen=1\r\n");
    const auto boxes =
        std::count_if(off.begin(), off.end(), [](const std::string& call) { return call.rfind("drawRect(", 0) == 0; });
    // Seven boxes confirm the frame really is the open menu before the two lists are compared.
    ASSERT_EQ(boxes, 7) << "the title and six rows were drawn";
    EXPECT_EQ(on, off);
}

namespace {

// A float's bits as a call describes it (%.9g tells every float apart).
std::string floatText(uint32_t bits) {
    // Copies the bits into a float instead of casting the pointer, then prints through double with
    // %.9g, the same form the call descriptions use.
    float value;
    std::memcpy(&value, &bits, sizeof value);
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

using vocab::weapon::PistolMk2;  // 33 tints; its digital camo's body and slide below
// Both hashes are added to the attached set by pistolInCamo.
constexpr uint32_t DigitalCamo[] = {0x5C6C749C, 0xB4FC92B0};

// One row as the menu draws it with [Menu] MarksRight, and the same row
// without the key. Expected bits worked out outside this code base as the
// line's are, with R = ((15 + lineWidth) - textIndent) x sx.
struct MarkedRowCase {
    // With R as above, for example, a plain row at 1280 wide gives ((15 + 300) - 9) / 1280 = 306 /
    // 1280, the markRight bits 0x3E74CCCD, and a highlighted row gives ((15 + 301) - 7) / 1280 =
    // 309 / 1280, the bits 0x3E773333.
    const char* what;
    const char* menu;    // the lines of [Menu] besides MarksRight
    const char* others;  // the file's other sections
    int32_t screenWidth, screenHeight;
    // Passed to World::setLanguage before the load.
    int32_t language;
    // Called on the world before the settings are written and the plugin loads.
    void (*prepare)(World&);
    // row is the menu place under test; active is the place set highlighted through
    // probeSetHighlightedPlace.
    int32_t row, active;
    const char* caption;
    const char* mark;
    const char* label;  // the row's one text without the key
    // textX and textY are where the caption is drawn and measured; markRight is R, used both as
    // the wrap's right end and as the mark's x.
    uint32_t textX, textY, markRight;
};

void nothing(World&) {}
// The grip is both accepted and attached, so the grip row reads [ON].
void gripOn(World& world) { world.accepted = world.attached = {vocab::component::Grip}; }
// A Mk II pistol wearing its third tint and its digital camo.
void pistolInCamo(World& world) {
    world.hold(PistolMk2);
    world.attached.insert(std::begin(DigitalCamo), std::end(DigitalCamo));
    // Tint index 2 is the third, which the tint row shows as [3/33].
    world.tints[PistolMk2] = 2;
}

// clang-format off
const MarkedRowCase markedRowCases[] = {
    {"plain row 3 at 1280x720", "", "", 1280, 720, vocab::American, nothing, 3, 0,
     "Grip Attachment", "[OFF]", "Grip Attachment    [OFF]", 0x3C99999A, 0x3E7975C7, 0x3E74CCCD},
    {"highlighted row 3 at 1280x720", "", "", 1280, 720, vocab::American, gripOn, 3, 3,
     "Grip Attachment", "[ON]", "Grip Attachment    [ON]", 0x3C8CCCCD, 0x3E769D99, 0x3E773333},
    {"highlighted row 3 scaled at 3840x2160", "ScaleWithScreen=1\n", "", 3840, 2160, vocab::American, gripOn, 3, 3,
     "Grip Attachment", "[ON]", "Grip Attachment    [ON]", 0x3C8CCCCE, 0x3E769D98, 0x3E773335},
    {"the tint row at 1920x1080", "Finish=1\n", "", 1920, 1080, vocab::American, pistolInCamo, 6, 0,
     "Tint", "[3/33]", "Tint               [3/33]", 0x3C4CCCCE, 0x3E85F976, 0x3E233334},
    {"the livery row highlighted at 1280x720", "Finish=1\n", "", 1280, 720, vocab::American, pistolInCamo, 7, 7,
     "Livery", "[ON]", "Livery             [ON]", 0x3C8CCCCD, 0x3EE1B533, 0x3E773333},
    {"the longest caption, Russian row 0, at 1280x720", "", "[Messages]\nGameLanguage=1\n[Toggles]\nSilencerToggle=0\n",
     1280, 720, vocab::Russian, nothing, 0, 3, "Кнопка глушителя (станд. O)", "[ВЫКЛ]",
     "Кнопка глушителя (станд. O) [ВЫКЛ]", 0x3C99999A, 0x3DBFB859, 0x3E74CCCD},
};
// clang-format on

class MarkedRowTest : public ::testing::TestWithParam<MarkedRowCase> {
protected:
    // Every call of the row's line in the frame the menu opens, one readable line each (a host of its own).
    static std::vector<std::string> rowLine(const MarkedRowCase& c, bool marksRight) {
        // Each call builds a new host, so the marked and the plain runs start from the same world.
        SimHost host;
        host.world.screenWidth = c.screenWidth;
        host.world.screenHeight = c.screenHeight;
        host.world.setLanguage(c.language);
        c.prepare(host.world);
        host.writeSettings(std::string("[Menu]\n") + c.menu + (marksRight ? "MarksRight=1\n" : "") + c.others);
        host.load();
        host.runFrame();
        // The highlight is set after the first frame and before F5 is released, so the frame that
        // opens the menu already draws it.
        host.probe<void(int32_t)>("probeSetHighlightedPlace")(c.active);
        host.release(vocab::key::F5);
        const Frame& frame = host.runFrame();
        for (const std::string& problem : host.problems()) ADD_FAILURE() << "host saw: " << problem;
        // Each line from its screenSize to its drawRect: the title, the other rows in order, the highlighted row.
        std::vector<std::vector<std::string>> lines;
        bool inLine = false;
        for (const NativeCall& call : frame.natives) {
            if (call.name() == "screenSize") {
                lines.emplace_back();
                inLine = true;
            }
            if (inLine) lines.back().push_back(call.describe());
            if (call.name() == "drawRect") inLine = false;
        }
        // Group 0 is the title; the remaining groups are the rows.
        const size_t rows = lines.size() - 1;
        // The highlighted row is drawn last, and the others in order with it skipped: row 3 with
        // place 0 highlighted is group 1 + 3 - 1 = 3, while a highlighted row is the last group.
        const size_t line = c.row == c.active ? rows : 1 + c.row - (c.row > c.active ? 1 : 0);
        // An index past the groups gives an empty list, so the size assertion fails instead of
        // reading past the end.
        return line < lines.size() ? lines[line] : std::vector<std::string>{};
    }
};

}  // namespace

TEST_P(MarkedRowTest, TheMarkIsATextOfItsOwnAtTheBoxsRightEdgeAndTheCaptionIsTheDesignsLine) {
    const MarkedRowCase& c = GetParam();
    const bool active = c.row == c.active;
    const std::vector<std::string> style =
        styleCalls("0", active ? "0.400000006" : "0.349999994", active ? "32, 32, 32, 255" : "240, 240, 240, 255");
    const std::string x = floatText(c.textX), y = floatText(c.textY), right = floatText(c.markRight);
    const auto quoted = [](const char* text) { return std::string("\"") + text + "\""; };

    std::vector<std::string> expected = {"screenSize(&out, &out)"};
    expected.insert(expected.end(), style.begin(), style.end());
    expected.insert(expected.end(), {"textBegin(\"STRING\")", "textAddString(" + quoted(c.caption) + ")",
                                     "textDrawAt(" + x + ", " + y + ", 0)"});
    // The mark: the row's font, scale and colour, right-justified against a wrap from 0 to R, drawn at R.
    std::vector<std::string> markStyle = style;
    // Index 3 of the style calls is textCentre; the mark justifies right instead.
    markStyle[3] = "textJustification(2)";
    expected.insert(expected.end(), markStyle.begin(), markStyle.end());
    expected.insert(expected.end(),
                    {"textWrap(0, " + right + ")", "textBegin(\"STRING\")", "textAddString(" + quoted(c.mark) + ")",
                     "textDrawAt(" + right + ", " + y + ", 0)"});
    // Then the caption alone is measured, and the box drawn from it.
    expected.insert(expected.end(), style.begin(), style.end());
    expected.insert(expected.end(), {"textMeasureBegin(\"STRING\")", "textAddString(" + quoted(c.caption) + ")",
                                     "textMeasureLines(" + x + ", " + y + ")"});
    std::vector<std::string> marked = rowLine(c, true);
    // The two calls after the measure, textLineHeight and drawRect, are not in the expected list.
    ASSERT_EQ(marked.size(), expected.size() + 2) << "the line's line height and box after the measure";
    EXPECT_EQ(std::vector<std::string>(marked.begin(), marked.begin() + expected.size()), expected);

    // Without the key the row is its one label, and everything else of the line as it was.
    std::vector<std::string> plain = rowLine(c, false);
    // Indices 10 to 19 are the mark's six style calls, its wrap, its begin, its add and its draw;
    // after erasing them, the caption's adds sit at 8 and 17.
    marked.erase(marked.begin() + 10, marked.begin() + 20);
    for (size_t call : {8u, 17u}) marked[call] = "textAddString(" + quoted(c.label) + ")";
    // Equality means that without the key the position, the measure and the box are unchanged, and
    // only the text differs.
    EXPECT_EQ(plain, marked);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkedRowTest, ::testing::ValuesIn(markedRowCases), CaseNamedByWhat());
