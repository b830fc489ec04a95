// Draws what the host would show for one recorded frame, at a chosen
// resolution, and measures text the same way, so that the simulated host can
// answer the plugin's text metrics natives with the renderer's own numbers.
//
// Layering: the host keeps two layers. Boxes (drawRect) are painted in the
// order they were submitted on the lower layer; texts (textDrawAt) in the
// order they were submitted on a layer above every box. The plugin submits
// each menu line's box after its text and relies on that: a single painter
// in call order would hide every label under its own box.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/frame_reader.h"

namespace render {

// What a frame puts on screen, in submission order per layer, as the frame
// reader reads it.
struct Scene {
    std::vector<Box> boxes;
    std::vector<DrawnText> texts;
};
Scene sceneOf(const Frame& frame);

// Text metrics. A host scale s draws at s * TextPixelsPerScale * height
// pixels: relative to the screen height, so text keeps its proportions from
// one resolution to the next. Rows (0.35), the highlighted row (0.4), the
// title (0.5) and the status (0.55) come to 12.6, 14.4, 18 and 19.8 pixels at
// 720 lines, half as much again at 1080; a line is 1.164 times that.
constexpr float TextPixelsPerScale = 0.05f;
float textPixelSize(float scale, int32_t screenHeight);
// Height of one line of text as a fraction of the screen height.
float lineHeight(float scale, int32_t font);
// How wide the text is in pixels as one line, at the scale on a screen of that height.
double textWidth(int32_t font, float scale, const std::string& text, int32_t screenHeight);
// The lines the text takes, broken between words where the next word would
// pass the wrap edge (wrapEnd; for centred or right-justified text the width
// wrapStart..wrapEnd).
std::vector<std::string> wrapLines(const TextStyle& style, const std::string& text, float x, int32_t screenWidth,
                                   int32_t screenHeight);
// Where a line of a text drawn at x begins, in pixels from the screen's left,
// given the line's width in pixels: at x, centred on x, or ending at wrapEnd.
double lineLeft(const TextStyle& style, float x, double lineWidth, int32_t screenWidth);
// Answers the World's measureLines / lineHeightOf hooks with the metrics
// above at the world's screen size as it is when the plugin asks. Keeps a
// pointer to world, which must outlive its hooks (and not be copied).
void installMetrics(World& world);

// An RGBA picture, wrapping a Cairo image surface.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
class Image {
public:
    Image(int32_t width, int32_t height);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    Rgba pixel(int32_t x, int32_t y) const;  // not premultiplied; flush after drawing into surface()
    cairo_surface_t* surface() const { return surface_; }
    // Throws std::runtime_error when the file cannot be written.
    void writePng(const std::string& path) const;

private:
    cairo_surface_t* surface_ = nullptr;
    int32_t width_ = 0, height_ = 0;
};

struct RenderOptions {
    bool backdrop = true;  // a stand-in for the game scene behind; else transparent
    bool boxes = true;
    bool texts = true;
};
Image renderScene(const Scene& scene, int32_t width, int32_t height, const RenderOptions& options = {});
Image renderFrame(const Frame& frame, int32_t width, int32_t height, const RenderOptions& options = {});

// Draws the scene into cr, scaled to width x height (for sheets of pictures).
void paintScene(cairo_t* cr, const Scene& scene, int32_t width, int32_t height, const RenderOptions& options = {});

}  // namespace render
