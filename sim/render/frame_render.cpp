/*
 * Turns a recorded frame into a picture, and answers text metrics with the same measurements that
 * picture uses. sceneOf keeps the frame's boxes and texts. renderFrame and renderScene make an
 * ARGB image and hand it to paintScene, which paints the backdrop, then every box, then every
 * text, so texts always lie above boxes. Text is first made valid UTF-8, then broken into lines by
 * wrapLines, and each line is split by faceRuns into pieces drawn with the DejaVu face or its
 * fallback. SizedFont measures with the fixed options used for drawing, so textWidth and wrapLines
 * agree with the drawn pixels.
 */
#include "sim/render/frame_render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "sim/render/fonts.h"

namespace render {

namespace {

// The text as Cairo will take it: valid UTF-8, any other byte shown as '?'
// (Cairo refuses a whole string over one bad byte, and stops drawing after).
std::string validUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte fixes the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
        // is 4. A continuation byte (10xxxxxx) or a byte of 0xF8 and above gives 0, which marks
        // the byte bad.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A NUL, a sequence cut off by the end of the text and the overlong leads 0xC0 and 0xC1
        // are refused too. For example, bytes C3 28 give length 2, but 0x28 is not 10xxxxxx, so C3
        // becomes '?' and the scan restarts at 0x28, which is kept.
        bool ok = length != 0 && lead != 0 && i + length <= bytes.size() && !(length == 2 && lead < 0xC2);
        for (size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (ok) {
            out.append(bytes, i, length);
            i += length;
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

// Sizes the face to pixels with an identity device matrix and the options from fontOptions, so
// measurements do not depend on any surface; a failed font is destroyed before the throw, so a
// caller gets either a font it must destroy or an exception.
cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, float pixels) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, pixels, pixels);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, fontOptions());
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(font);
        throw std::runtime_error("could not size a font");
    }
    return font;
}

// A face at one pixel size, for measuring; its fallback sized when a text needs it.
class SizedFont {
public:
    // Only the primary face is sized up front; if fontFace or scaledFont throws, the object is
    // never built and nothing is released.
    SizedFont(int32_t font, float pixels) : font_(font), pixels_(pixels) {
        primary_ = scaledFont(fontFace(font), pixels);
    }
    ~SizedFont() {
        cairo_scaled_font_destroy(primary_);
        if (fallback_ != nullptr) cairo_scaled_font_destroy(fallback_);
    }
    // The destructor releases both scaled fonts, so a copy would release them twice.
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    // The runs' advances one after another, as paintText draws them.
    double advance(const std::string& utf8) {
        double total = 0.0;
        // Each call runs faceRuns again and sums x_advance rather than ink width, so blanks at
        // either end count toward the width.
        for (const FaceRun& run : faceRuns(font_, utf8)) {
            cairo_text_extents_t extents;
            cairo_scaled_font_text_extents(sizedFor(run.face), run.utf8.c_str(), &extents);
            total += extents.x_advance;
        }
        return total;
    }
    // The line's metrics are the DejaVu face's, whatever a text falls back to.
    cairo_font_extents_t extents() const {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(primary_, &extents);
        return extents;
    }

private:
    // faceRuns only ever hands back the font's primary face or its fallback, so one cached slot
    // for the fallback is enough; it is sized on first need and reused after.
    cairo_scaled_font_t* sizedFor(cairo_font_face_t* face) {
        if (face == fontFace(font_)) return primary_;
        if (fallback_ == nullptr) fallback_ = scaledFont(face, pixels_);
        return fallback_;
    }

    int32_t font_;
    float pixels_;
    cairo_scaled_font_t* primary_ = nullptr;
    cairo_scaled_font_t* fallback_ = nullptr;
};

void setColour(cairo_t* cr, const int32_t colour[4]) {
    // Channels are 0..255 in r, g, b, a order and clamped before scaling, so 300 draws as 255 and
    // -5 as 0.
    auto channel = [](int32_t value) { return std::clamp(value, 0, 255) / 255.0; };
    cairo_set_source_rgba(cr, channel(colour[0]), channel(colour[1]), channel(colour[2]), channel(colour[3]));
}

void paintBackdrop(cairo_t* cr, int32_t width, int32_t height) {
    // Dusk over flat ground: calm enough that boxes and white text read as on a game screen.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.36, 0.45, 0.56);
    cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.62, 0.60, 0.58);
    // The stops at 0.62 and 0.621 are a thousandth apart, so the light sky turns to dark ground
    // almost at once, a horizon at 62% of the height.
    cairo_pattern_add_color_stop_rgb(sky, 0.621, 0.27, 0.30, 0.26);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.15, 0.17, 0.15);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
}

void paintText(cairo_t* cr, const DrawnText& text, int32_t width, int32_t height) {
    const TextStyle& style = text.style;
    const float pixels = textPixelSize(style.scale, height);
    // The negated comparison also catches NaN, so a zero, negative or NaN size draws nothing.
    if (!(pixels > 0.0f)) return;
    // The breaks come from the same function that answers measureLines, so the lines drawn are the
    // ones the plugin counted.
    const std::vector<std::string> lines = wrapLines(style, text.text, text.x, width, height);
    SizedFont sized(style.font, pixels);
    const cairo_font_extents_t extents = sized.extents();
    // Lines stack by the primary face's ascent plus descent, so a line with fallback characters
    // does not move the lines below it.
    const double lineStep = extents.ascent + extents.descent;

    cairo_save(cr);
    // The context gets the size and options SizedFont measured with; the face is set per run
    // below.
    cairo_set_font_size(cr, pixels);
    cairo_set_font_options(cr, fontOptions());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<FaceRun> runs = faceRuns(style.font, lines[i]);
        // Each run goes on from where the one before it left the current point.
        auto runsFrom = [&](double x, double y, void (*draw)(cairo_t*, const char*)) {
            cairo_move_to(cr, x, y);
            for (const FaceRun& run : runs) {
                cairo_set_font_face(cr, run.face);
                draw(cr, run.utf8.c_str());
            }
        };
        const double left = lineLeft(style, text.x, sized.advance(lines[i]), width);
        const double baseline = text.y * height + extents.ascent + lineStep * static_cast<double>(i);
        // The shadow goes first, offset right and down by shadowDistance pixels, so the outline
        // and the text cover it.
        if (style.shadowDistance > 0) {
            setColour(cr, style.shadowColour);
            runsFrom(left + style.shadowDistance, baseline + style.shadowDistance, cairo_show_text);
        }
        if (style.outline) {
            // A dark rim about a twelfth of the text size, at least a pixel.
            runsFrom(left, baseline, cairo_text_path);
            // For a 12.6-pixel row, 12.6 / 12 is 1.05, so the width becomes 1.5.
            cairo_set_line_width(cr, std::max(1.5, pixels / 12.0));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColour(cr, style.outlineColour);
            cairo_stroke(cr);
        }
        setColour(cr, style.colour);
        runsFrom(left, baseline, cairo_show_text);
    }
    cairo_restore(cr);
}

}  // namespace

Scene sceneOf(const Frame& frame) {
    FrameReading reading = readFrame(frame);
    // Other parts of the reading, such as status and menu, are dropped.
    return {std::move(reading.boxes), std::move(reading.texts)};
}

float textPixelSize(float scale, int32_t screenHeight) {
    // Only the height counts: 1280x720 and 960x720 screens draw a text at the same size.
    return scale * TextPixelsPerScale * static_cast<float>(screenHeight);
}

float lineHeight(float scale, int32_t font) {
    // Unhinted metrics scale linearly, so one reference height answers for all.
    constexpr int32_t ReferenceHeight = 1000;
    // The height at a 1000-line screen divided by 1000 gives the fraction; scale 0.5 sizes the
    // font at 25 pixels there.
    const float pixels = textPixelSize(scale, ReferenceHeight);
    if (!(pixels > 0.0f)) return 0.0f;
    const cairo_font_extents_t extents = SizedFont(font, pixels).extents();
    return static_cast<float>((extents.ascent + extents.descent) / ReferenceHeight);
}

double textWidth(int32_t font, float scale, const std::string& text, int32_t screenHeight) {
    const float pixels = textPixelSize(scale, screenHeight);
    if (!(pixels > 0.0f)) return 0.0;
    // Bad bytes are first turned into '?', so they measure exactly as they are drawn.
    return SizedFont(font, pixels).advance(validUtf8(text));
}

std::vector<std::string> wrapLines(const TextStyle& style, const std::string& text, float x, int32_t screenWidth,
                                   int32_t screenHeight) {
    const std::string utf8 = validUtf8(text);
    const float pixels = textPixelSize(style.scale, screenHeight);
    // With no usable size the whole text is one line, so measureLines reports 1.
    if (!(pixels > 0.0f)) return {utf8};
    SizedFont sized(style.font, pixels);
    // Aligned text may use the whole wrapStart..wrapEnd band, left-aligned text only x..wrapEnd: x
    // 0.6 and wrapEnd 0.9 on a 1280-wide screen give 384 pixels.
    const bool aligned = style.centred || style.rightJustified;
    const double room =
        static_cast<double>(aligned ? style.wrapEnd - style.wrapStart : style.wrapEnd - x) * screenWidth;

    // Words with the blanks before them: a padded label keeps its padding.
    std::vector<std::string> lines(1);
    // Each piece is the run of blanks at i plus the non-blank bytes after it; only the space byte
    // separates words, so tabs stay inside a word. An empty text gives one empty line.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t end = i;
        while (end < utf8.size() && utf8[end] == ' ') ++end;
        const size_t blanks = end - i;
        while (end < utf8.size() && utf8[end] != ' ') ++end;
        const std::string piece = utf8.substr(i, end - i);
        // A piece of trailing blanks alone has no word, so it is always appended and never opens a
        // line.
        const bool hasWord = piece.size() > blanks;
        // A word opens a new line only when the current line is not empty and would pass room with
        // it, and its leading blanks are dropped there; a word is never split, so a first word
        // wider than room stays on line one.
        if (hasWord && !lines.back().empty() && sized.advance(lines.back() + piece) > room)
            lines.push_back(piece.substr(blanks));
        else lines.back() += piece;
        i = end;
    }
    return lines;
}

double lineLeft(const TextStyle& style, float x, double lineWidth, int32_t screenWidth) {
    // Single-precision products, as the pictures have always been placed.
    if (style.rightJustified) return style.wrapEnd * screenWidth - lineWidth;
    if (style.centred) return x * screenWidth - lineWidth / 2.0;
    return x * screenWidth;
}

void installMetrics(World& world) {
    World* const target = &world;
    // The screen size is read through the pointer at each call, so a later resize of the world is
    // seen.
    world.measureLines = [target](const TextCommand& command, float x, float) {
        return static_cast<int32_t>(
            wrapLines(command.style, command.text, x, target->screenWidth, target->screenHeight).size());
    };
    world.lineHeightOf = [](float scale, int32_t font) { return lineHeight(scale, font); };
}

Image::Image(int32_t width, int32_t height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), width_(width), height_(height) {
    // A failed create shows only in the surface status, and that surface is still destroyed before
    // the throw.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("could not make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " picture");
    }
}

Image::~Image() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

Image::Image(Image&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), width_(other.width_), height_(other.height_) {}

Image& Image::operator=(Image&& other) noexcept {
    // Swapping hands this image's old surface to other, which releases it when it is destroyed.
    std::swap(surface_, other.surface_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

Rgba Image::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t argb;
    // ARGB32 keeps each pixel as one native-endian 32-bit word, so copying its four bytes into a
    // uint32_t and shifting reads A, R, G, B on any byte order.
    std::copy(row + 4 * x, row + 4 * x + 4, reinterpret_cast<unsigned char*>(&argb));
    const uint32_t a = argb >> 24;
    // Cairo stores colour premultiplied by alpha, and dividing by a with rounding undoes it: a =
    // 128 and stored red 64 give (64 * 255 + 64) / 128 = 128. A fully transparent pixel reads as
    // all zero.
    auto unmultiply = [a](uint32_t channel) {
        return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + a / 2) / a));
    };
    return {unmultiply((argb >> 16) & 0xFF), unmultiply((argb >> 8) & 0xFF), unmultiply(argb & 0xFF),
            static_cast<uint8_t>(a)};
}

void Image::writePng(const std::string& path) const {
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("could not write " + path + ": " + cairo_status_to_string(status));
}

void paintScene(cairo_t* cr, const Scene& scene, int32_t width, int32_t height, const RenderOptions& options) {
    cairo_save(cr);
    if (options.backdrop) paintBackdrop(cr, width, height);
    // All boxes are painted before any text, whatever the order in the frame; centres and sizes
    // are screen fractions turned into pixels.
    if (options.boxes) {
        for (const Box& box : scene.boxes) {
            const double w = static_cast<double>(box.width) * width;
            const double h = static_cast<double>(box.height) * height;
            cairo_rectangle(cr, static_cast<double>(box.centreX) * width - w / 2.0,
                            static_cast<double>(box.centreY) * height - h / 2.0, w, h);
            setColour(cr, box.colour);
            cairo_fill(cr);
        }
    }
    if (options.texts)
        for (const DrawnText& text : scene.texts) paintText(cr, text, width, height);
    cairo_restore(cr);
}

Image renderScene(const Scene& scene, int32_t width, int32_t height, const RenderOptions& options) {
    Image image(width, height);
    cairo_t* cr = cairo_create(image.surface());
    paintScene(cr, scene, width, height, options);
    // The context is destroyed and the surface flushed before returning, so pixel reads see
    // everything drawn.
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

Image renderFrame(const Frame& frame, int32_t width, int32_t height, const RenderOptions& options) {
    return renderScene(sceneOf(frame), width, height, options);
}

}  // namespace render
