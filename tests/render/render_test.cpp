// The frame renderer on the plugin's own frames: each box in its colour where
// the plugin put it, texts above boxes, the status centred, labels inside
// their boxes with the renderer's metrics installed in the host.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sim/render/frame_render.h"
#include "tests/test_support.h"

namespace {

struct Resolution {
    int32_t width, height;
};

struct InkBounds {
    int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // inclusive pixels
    bool empty() const { return right < 0; }
};

InkBounds inkBounds(const render::Image& image, const std::function<bool(const render::Rgba&)>& isInk) {
    InkBounds bounds;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y))) {
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
    return bounds;
}

bool anyInk(const render::Rgba& p) { return p.a > 0; }

// A box's edges in pixels at a resolution.
struct PixelBox {
    double left, top, right, bottom;
};
PixelBox pixelBox(const Box& box, const Resolution& size) {
    return {(box.centreX - box.width / 2) * size.width, (box.centreY - box.height / 2) * size.height,
            (box.centreX + box.width / 2) * size.width, (box.centreY + box.height / 2) * size.height};
}

std::string colourText(const render::Rgba& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

// The host with the renderer's metrics at one resolution, a status posted
// and the menu open on row 3: the frame as a player would see it.
class RenderTest : public PluginTest {
protected:
    void startAt(const Resolution& size) {
        render::installMetrics(host.world);
        host.world.screenWidth = size.width;
        host.world.screenHeight = size.height;
        start();
        host.probe<void(int32_t)>("probeSetHighlightedPlace")(3);
        host.probe<void(const char*)>("probeShowStatus")("Grip Attached");
    }
    Frame menuFrame() {
        tap(keys::F5);
        host.runFrame();
        return host.runFrame();
    }
    // Boxes in the order the plugin submits them: title, the other rows top down, the highlighted row.
    static constexpr size_t TitleBox = 0, Row1Box = 2, HighlightedRow3Box = 6;
};

class RenderAtResolution : public RenderTest, public ::testing::WithParamInterface<Resolution> {};

std::string resolutionName(const ::testing::TestParamInfo<Resolution>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace

TEST_P(RenderAtResolution, BoxesShowTheirColoursWhereThePluginPutThem) {
    const Resolution size = GetParam();
    startAt(size);
    const render::Scene scene = render::sceneOf(menuFrame());
    ASSERT_EQ(scene.boxes.size(), 7u);
    ASSERT_EQ(scene.texts.size(), 8u);
    // Boxes only: labels sit on the centres.
    const render::Image image = render::renderScene(scene, size.width, size.height, {true, true, false});
    ASSERT_EQ(image.width(), size.width);
    ASSERT_EQ(image.height(), size.height);

    const PixelBox title = pixelBox(scene.boxes[TitleBox], size);
    const PixelBox row1 = pixelBox(scene.boxes[Row1Box], size);
    const PixelBox row3 = pixelBox(scene.boxes[HighlightedRow3Box], size);
    const PixelBox row0 = pixelBox(scene.boxes[1], size);
    struct Probe {
        const char* what;
        double x, y;
        render::Rgba colour;
        bool expectEqual;
    };
    // clang-format off
    const Probe probes[] = {
        {"title box centre", (title.left + title.right) / 2, (title.top + title.bottom) / 2, {0, 70, 135, 255}, true},
        {"plain row 1 centre", (row1.left + row1.right) / 2, (row1.top + row1.bottom) / 2, {32, 32, 32, 255}, true},
        {"plain row 1 near its left edge", row1.left + 1.5, (row1.top + row1.bottom) / 2, {32, 32, 32, 255}, true},
        {"left of plain row 1", row1.left - 1.5, (row1.top + row1.bottom) / 2, {32, 32, 32, 255}, false},
        {"right of plain row 1", row1.right + 0.5, (row1.top + row1.bottom) / 2, {32, 32, 32, 255}, false},
        {"highlighted row 3 centre", (row3.left + row3.right) / 2, (row3.top + row3.bottom) / 2, {185, 177, 168, 255},
         true},
        {"highlighted row 3 past the plain rows' right edge", row3.right - 0.5, (row3.top + row3.bottom) / 2,
         {185, 177, 168, 255}, true},
        // Row 0 is submitted after the title and overlaps its foot: the later box is on top.
        {"title foot under row 0", (title.left + title.right) / 2, (row0.top + title.bottom) / 2, {32, 32, 32, 255},
         true},
    };
    // clang-format on
    for (const Probe& probe : probes) {
        const render::Rgba seen = image.pixel(static_cast<int32_t>(probe.x), static_cast<int32_t>(probe.y));
        if (probe.expectEqual) EXPECT_EQ(seen, probe.colour) << probe.what << " shows " << colourText(seen);
        else EXPECT_NE(seen, probe.colour) << probe.what;
    }
}

TEST_P(RenderAtResolution, StatusIsCentredAcrossTheScreenWithADarkOutline) {
    const Resolution size = GetParam();
    startAt(size);
    const render::Scene scene = render::sceneOf(host.runFrame());
    ASSERT_EQ(scene.texts.size(), 1u);
    ASSERT_TRUE(scene.boxes.empty());
    const render::Image image = render::renderScene(scene, size.width, size.height, {false, true, true});
    const InkBounds ink = inkBounds(image, anyInk);
    ASSERT_FALSE(ink.empty());
    const double inkCentre = (ink.left + ink.right + 1) / 2.0;
    EXPECT_NEAR(inkCentre, size.width / 2.0, 1.5);
    // y is the top of the line: the ink hangs just below the middle, within one line.
    const double line = render::lineHeight(0.55f, 0) * size.height;
    EXPECT_GE(ink.top, size.height / 2);
    EXPECT_LT(ink.bottom, size.height / 2 + line);
    EXPECT_GT(ink.right - ink.left, 5 * line) << "the whole message, not one letter";

    auto isWhite = [](const render::Rgba& p) { return p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255; };
    auto isDark = [](const render::Rgba& p) { return p.a >= 64 && p.r < 64; };
    const InkBounds white = inkBounds(image, isWhite);
    const InkBounds dark = inkBounds(image, isDark);
    EXPECT_FALSE(white.empty()) << "white fill";
    ASSERT_FALSE(dark.empty()) << "dark outline";
    EXPECT_LE(dark.left, white.left - 1) << "the outline rims the letters";
    EXPECT_GE(dark.right, white.right + 1);

    // The outline comes from the argument-less native alone: without it the
    // host draws the message with none, whatever textOutline asked for.
    Frame withoutOutlineOn = host.runFrame();
    const size_t before = withoutOutlineOn.natives.size();
    auto& natives = withoutOutlineOn.natives;
    natives.erase(std::remove_if(natives.begin(), natives.end(),
                                 [](const NativeCall& call) { return call.name() == "textOutlineOn"; }),
                  natives.end());
    ASSERT_EQ(natives.size(), before - 1);
    const render::Image bare =
        render::renderScene(render::sceneOf(withoutOutlineOn), size.width, size.height, {false, true, true});
    EXPECT_FALSE(inkBounds(bare, isWhite).empty());
    EXPECT_TRUE(inkBounds(bare, isDark).empty()) << "textOutline(1, 0, 0, 0, 205) outlines nothing";
}

TEST_P(RenderAtResolution, TextsDrawAboveBoxesSubmittedAfterThem) {
    const Resolution size = GetParam();
    startAt(size);
    const render::Scene scene = render::sceneOf(menuFrame());
    const render::Image image = render::renderScene(scene, size.width, size.height);
    struct Case {
        size_t box;
        render::Rgba textColour;
    };
    for (const Case& c : {Case{Row1Box, {240, 240, 240, 255}}, Case{HighlightedRow3Box, {32, 32, 32, 255}}}) {
        const PixelBox box = pixelBox(scene.boxes[c.box], size);
        bool labelShows = false;
        for (int32_t y = static_cast<int32_t>(box.top) + 1; y < static_cast<int32_t>(box.bottom) && !labelShows; ++y)
            for (int32_t x = static_cast<int32_t>(box.left) + 1; x < static_cast<int32_t>(box.right); ++x)
                if (image.pixel(x, y) == c.textColour) labelShows = true;
        EXPECT_TRUE(labelShows) << "label ink in box " << c.box;
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, RenderAtResolution, ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}),
                         resolutionName);

// At 1280x720 every line's box, sized by the plugin from the renderer's
// metrics, holds its label's ink. (At 1920x1080 the plugin's boxes stay
// 300 pixels wide while text grows with the screen, and row 0 overflows.)
TEST_F(RenderTest, EveryLabelsInkIsInsideItsOwnBox) {
    const Resolution size{1280, 720};
    startAt(size);
    const render::Scene scene = render::sceneOf(menuFrame());
    ASSERT_EQ(scene.boxes.size(), 7u);

    // A label too long for one line: wrapped at the screen's right edge, drawn on as many lines as measured.
    // A line holds at most 39 bytes, so the screen is made narrow enough for one word a line;
    // many lines, so that a line height answered short shows past the margins.
    const Resolution narrow{104, size.height};
    const std::string wrapped = "xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx";
    host.world.screenWidth = narrow.width;
    const Frame& single = host.runInFrame([&] {
        host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine")(
            wrapped.c_str(), 300, 9, 400, 9, false, false);
    });
    host.world.screenWidth = size.width;
    const std::vector<NativeCall> measured = callsNamed(single.natives, "textMeasureLines");
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_GE(static_cast<int32_t>(measured[0].result), 5);
    const render::Scene wrappedScene = render::sceneOf(single);
    ASSERT_EQ(wrappedScene.texts.size(), 1u);
    ASSERT_EQ(wrappedScene.boxes.size(), 1u);

    auto inkOf = [&](const DrawnText& text, const Resolution& at) {
        render::Scene alone;
        alone.texts.push_back(text);
        return inkBounds(render::renderScene(alone, at.width, at.height, {false, false, true}), anyInk);
    };
    for (size_t i = 0; i < scene.boxes.size(); ++i) {
        SCOPED_TRACE(scene.texts[i].text);
        const InkBounds ink = inkOf(scene.texts[i], size);
        ASSERT_FALSE(ink.empty());
        const PixelBox edges = pixelBox(scene.boxes[i], size);
        EXPECT_GE(ink.left, edges.left);
        EXPECT_GE(ink.top, edges.top);
        EXPECT_LE(ink.right + 1, edges.right);
        EXPECT_LE(ink.bottom + 1, edges.bottom);
    }

    // The wrapped label runs past its box on the right (the edge is the screen's), but its lines fit the height.
    const InkBounds ink = inkOf(wrappedScene.texts[0], narrow);
    const PixelBox edges = pixelBox(wrappedScene.boxes[0], narrow);
    const double oneLine = render::lineHeight(0.35f, 0) * narrow.height;
    EXPECT_LE(ink.right + 1, narrow.width);
    EXPECT_GE(ink.top, edges.top);
    EXPECT_LE(ink.bottom + 1, edges.bottom);
    EXPECT_GT(ink.bottom - ink.top, oneLine) << "drawn on more than one line";
}

// With [Menu] MarksRight every mark's ink ends at its box's right edge less
// the row's indent, 306 pixels from the screen's left for a plain row and 309
// for the highlighted one: the marks stand in one column, whatever the caption.
TEST_F(RenderTest, TheMarksStandInOneColumnAtTheBoxsRightEdge) {
    const Resolution size{1280, 720};
    host.writeSettings("[Menu]\nMarksRight=1\n");
    startAt(size);
    const render::Scene scene = render::sceneOf(menuFrame());
    ASSERT_EQ(scene.boxes.size(), 7u);
    ASSERT_EQ(scene.texts.size(), 14u) << "the title, six captions and their marks, the status";
    for (size_t line = 1; line < scene.boxes.size(); ++line) {
        const DrawnText& mark = scene.texts[2 * line];
        SCOPED_TRACE(scene.texts[2 * line - 1].text + " " + mark.text);
        render::Scene alone;
        alone.texts.push_back(mark);
        const InkBounds ink =
            inkBounds(render::renderScene(alone, size.width, size.height, {false, false, true}), anyInk);
        ASSERT_FALSE(ink.empty());
        const double right = line == HighlightedRow3Box ? 309.0 : 306.0;
        EXPECT_LE(ink.right + 1, right);
        EXPECT_GE(ink.right + 1, right - 1.5) << "the bracket's own bearing at most";
        EXPECT_GE(ink.left, pixelBox(scene.boxes[line], size).left + 150) << "far right of the box's middle";
    }
}

TEST_F(RenderTest, FontsZeroAndOneAreDifferentFaces) {
    render::Scene scenes[2];
    for (int32_t font : {0, 1}) {
        DrawnText text;
        text.style.font = font;
        text.style.scale = 0.5f;
        text.text = vocab::MenuTitle;
        text.x = 0.1f;
        text.y = 0.1f;
        scenes[font].texts.push_back(text);
    }
    const render::Image a = render::renderScene(scenes[0], 640, 360, {false, false, true});
    const render::Image b = render::renderScene(scenes[1], 640, 360, {false, false, true});
    const InkBounds inkA = inkBounds(a, anyInk), inkB = inkBounds(b, anyInk);
    ASSERT_FALSE(inkA.empty());
    ASSERT_FALSE(inkB.empty());
    // The bold serif face runs visibly wider than the sans one.
    EXPECT_GT(inkB.right - inkB.left, (inkA.right - inkA.left) * 21 / 20);
}

// Style natives belong to the next text command only, and measuring draws
// nothing. Of the two outline natives only the argument-less one outlines; a
// call short of the arguments the host reads is not acted on.
TEST(SceneOf, StylesLastOneTextAndMeasuringDrawsNothing) {
    const uint64_t address = 0x1000;  // any non-null text address
    Frame frame;
    frame.natives = {
        callOf("textColour", {1, 2, 3, 4}),
        callOf("textCentre", {1}),
        callOf("textOutlineOn", {}),
        callOf("textBegin", {address}, {"STRING"}),
        callOf("textAddString", {address}, {"first"}),
        callOf("textAddString", {address}, {" part"}),
        callOf("textDrawAt", {bitsOf(0.25f), bitsOf(0.5f), 0}),
        callOf("textOutline", {1, 0, 0, 0, 205}),
        callOf("textBegin", {address}, {"STRING"}),
        callOf("textAddString", {address}, {"second"}),
        callOf("textDrawAt", {bitsOf(0.5f), bitsOf(0.75f), 0}),
        callOf("textBegin", {address}, {"STRING"}),
        callOf("textAddString", {address}, {"two arguments"}),
        callOf("textDrawAt", {bitsOf(0.5f), bitsOf(0.75f)}),
        callOf("textColour", {9, 9, 9, 9}),
        callOf("textMeasureBegin", {address}, {"STRING"}),
        callOf("textAddString", {address}, {"measured"}),
        callOf("textMeasureLines", {bitsOf(0.1f), bitsOf(0.1f)}),
        callOf("drawRect", {bitsOf(0.5f), bitsOf(0.5f), bitsOf(0.1f), bitsOf(0.2f), 10, 20, 30, 40, 0}),
        callOf("drawRect", {bitsOf(0.5f), bitsOf(0.5f), bitsOf(NAN), bitsOf(0.2f), 1, 1, 1, 1, 0}),
        callOf("drawRect", {bitsOf(0.5f), bitsOf(0.5f), bitsOf(0.1f), bitsOf(0.2f), 1, 1, 1, 1}),
    };
    const render::Scene scene = render::sceneOf(frame);
    ASSERT_EQ(scene.texts.size(), 2u);
    EXPECT_EQ(scene.texts[0].text, "first part");
    EXPECT_FALSE(scene.texts[0].style.rightJustified);
    EXPECT_EQ(std::vector<int32_t>(scene.texts[0].style.colour, scene.texts[0].style.colour + 4),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(scene.texts[0].style.centred);
    EXPECT_TRUE(scene.texts[0].style.outline);
    EXPECT_EQ(std::vector<int32_t>(scene.texts[0].style.outlineColour, scene.texts[0].style.outlineColour + 4),
              (std::vector<int32_t>{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(scene.texts[0].x, 0.25f);
    EXPECT_FLOAT_EQ(scene.texts[0].y, 0.5f);
    EXPECT_EQ(scene.texts[1].text, "second");
    EXPECT_EQ(std::vector<int32_t>(scene.texts[1].style.colour, scene.texts[1].style.colour + 4),
              (std::vector<int32_t>{255, 255, 255, 255}));
    EXPECT_FALSE(scene.texts[1].style.centred);
    EXPECT_FALSE(scene.texts[1].style.outline) << "textOutline does nothing on the host";
    ASSERT_EQ(scene.boxes.size(), 1u) << "neither the box with a non-finite width nor the 8-argument one is drawn";
    EXPECT_FLOAT_EQ(scene.boxes[0].height, 0.2f);
    EXPECT_EQ(scene.boxes[0].colour[3], 40);
}

// textCentre and textJustification set one alignment: the last of them decides.
TEST(SceneOf, TheLastOfTextCentreAndTextJustificationAlignsTheText) {
    const uint64_t address = 0x1000;
    const struct {
        const char* what;
        std::vector<NativeCall> calls;
        bool centred, rightJustified;
    } cases[] = {
        {"right", {callOf("textJustification", {2})}, false, true},
        {"right, then not centred", {callOf("textJustification", {2}), callOf("textCentre", {0})}, false, false},
        {"centred, then right", {callOf("textCentre", {1}), callOf("textJustification", {2})}, false, true},
        {"justified 0 is centred", {callOf("textJustification", {0})}, true, false},
        {"right, then left", {callOf("textJustification", {2}), callOf("textJustification", {1})}, false, false},
    };
    for (const auto& c : cases) {
        Frame frame;
        frame.natives = c.calls;
        for (const NativeCall& call :
             {callOf("textBegin", {address}, {"STRING"}), callOf("textAddString", {address}, {"[ON]"}),
              callOf("textDrawAt", {bitsOf(0.25f), bitsOf(0.5f), 0})})
            frame.natives.push_back(call);
        const render::Scene scene = render::sceneOf(frame);
        ASSERT_EQ(scene.texts.size(), 1u) << c.what;
        EXPECT_EQ(scene.texts[0].style.centred, c.centred) << c.what;
        EXPECT_EQ(scene.texts[0].style.rightJustified, c.rightJustified) << c.what;
    }
    // A right-justified line ends at the wrap's end, wherever it is drawn.
    TextStyle right;
    right.rightJustified = true;
    right.wrapEnd = 0.25f;
    EXPECT_DOUBLE_EQ(render::lineLeft(right, 0.9f, 40.0, 1000), 210.0);
}

// The metrics the host answers the plugin with: lines counted at the wrap edge.
TEST(RenderMetrics, LinesBreakBetweenWordsAtTheWrapEdge) {
    World world;
    world.screenWidth = 1000;
    world.screenHeight = 1000;
    render::installMetrics(world);
    struct Case {
        const char* what;
        const char* text;
        float x, wrapStart, wrapEnd;
        bool centred;
        int32_t lines;
        bool rightJustified = false;
    };
    const Case cases[] = {
        {"fits", "short words", 0.1f, 0.0f, 1.0f, false, 1},
        {"empty", "", 0.1f, 0.0f, 1.0f, false, 1},
        {"one word never splits", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0.9f, 0.0f, 1.0f, false,
         1},
        {"each word its own line", "Aaaaaaaa Bbbbbbbb Cccccccc", 0.9f, 0.0f, 1.0f, false, 3},
        {"edge moved in", "Aaaaaaaa Bbbbbbbb Cccccccc", 0.1f, 0.0f, 0.2f, false, 3},
        {"edge far", "Aaaaaaaa Bbbbbbbb Cccccccc", 0.1f, 0.0f, 1.0f, false, 1},
        {"centred uses the whole wrap width, not x", "Aaaaaaaa Bbbbbbbb Cccccccc", 0.9f, 0.0f, 1.0f, true, 1},
        {"right-justified too", "Aaaaaaaa Bbbbbbbb Cccccccc", 0.9f, 0.0f, 1.0f, false, 1, true},
        {"padding counts", "Aaaaaaaa                                                                Bbbbbbbb", 0.1f,
         0.0f, 0.5f, false, 2},
    };
    for (const Case& c : cases) {
        TextCommand command;
        command.style.scale = 0.5f;
        command.text = c.text;
        command.style.centred = c.centred;
        command.style.rightJustified = c.rightJustified;
        command.style.wrapStart = c.wrapStart;
        command.style.wrapEnd = c.wrapEnd;
        EXPECT_EQ(world.measureLines(command, c.x, 0.5f), c.lines) << c.what;
    }
    // Line height is a fraction of the screen height, in proportion to the scale.
    EXPECT_NEAR(world.lineHeightOf(0.5f, 0) / world.lineHeightOf(0.35f, 0), 0.5 / 0.35, 1e-4);
    EXPECT_NEAR(render::lineHeight(0.35f, 0) * 720, render::textPixelSize(0.35f, 720) * 1.164, 0.2)
        << "the face's ascent plus descent";
}
