#include "sim/render/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace render {

namespace {

struct FaceWanted {
    const char* family;
    const char* style;
};

// What each host font number is drawn with.
constexpr FaceWanted FacesWanted[] = {{"DejaVu Sans", "Book"}, {"DejaVu Serif", "Bold"}};
// How many faces there are; other font numbers fall back to the first.
constexpr int32_t FaceCount = 2;

// The loaded face per font number; filled once, under loadOnce.
cairo_font_face_t* faces[FaceCount] = {};
// Guards the one-time loading of faces.
std::once_flag loadOnce;

// A pattern naming only the matched file, so that no hinting or other
// rendering setting of this machine's configuration travels with the face.
cairo_font_face_t* loadFace(const FaceWanted& wanted) {
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddString(query, FC_STYLE, reinterpret_cast<const FcChar8*>(wanted.style));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    FcPatternDestroy(query);

    FcChar8* family = nullptr;
    FcChar8* style = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    const bool found = match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                       FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch &&
                       FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                       std::string(reinterpret_cast<char*>(family)) == wanted.family &&
                       std::string(reinterpret_cast<char*>(style)) == wanted.style;
    if (!found) {
        if (match != nullptr) FcPatternDestroy(match);
        throw std::runtime_error(std::string("font ") + wanted.family + " " + wanted.style +
                                 " not found (package fonts-dejavu-core)");
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPattern* exact = FcPatternCreate();
    FcPatternAddString(exact, FC_FILE, file);
    FcPatternAddInteger(exact, FC_INDEX, index);
    FcPatternDestroy(match);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(exact);
    FcPatternDestroy(exact);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("font ") + wanted.family + " " + wanted.style + " could not be loaded");
    return face;
}

}  // namespace

cairo_font_face_t* fontFace(int32_t font) {
    std::call_once(loadOnce, [] {
        for (int32_t i = 0; i < FaceCount; ++i) faces[i] = loadFace(FacesWanted[i]);
    });
    return faces[font == 1 ? 1 : 0];
}

const cairo_font_options_t* fontOptions() {
    // The options every text is measured and drawn with; made on first use.
    static cairo_font_options_t* const options = [] {
        cairo_font_options_t* made = cairo_font_options_create();
        cairo_font_options_set_antialias(made, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(made, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
        return made;
    }();
    return options;
}

}  // namespace render

// Read by LeakSanitizer in sanitized builds: fontconfig's configuration
// loader loses a few bytes while parsing its XML files, once per process.
// The quick unwinder stops inside the library (it keeps no frame pointers),
// so the library is named rather than its loader.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
