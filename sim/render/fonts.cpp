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
    const char* package;  // the Debian package that has it, for the error
};

// What each host font number is drawn with, and what draws what it lacks.
constexpr FaceWanted FacesWanted[] = {{"DejaVu Sans", "Book", "fonts-dejavu-core"},
                                      {"DejaVu Serif", "Bold", "fonts-dejavu-core"}};
constexpr FaceWanted FallbacksWanted[] = {{"Noto Sans CJK JP", "Regular", "fonts-noto-cjk"},
                                          {"Noto Serif CJK JP", "Bold", "fonts-noto-cjk"}};
// How many faces there are; other font numbers fall back to the first.
constexpr int32_t FaceCount = 2;

// A loaded face and the characters it has.
struct LoadedFace {
    cairo_font_face_t* face = nullptr;
    FcCharSet* characters = nullptr;
};

// The loaded faces and fallbacks per font number; filled once, under loadOnce.
LoadedFace faces[FaceCount];
LoadedFace fallbacks[FaceCount];
// Guards the one-time loading of faces.
std::once_flag loadOnce;

// A pattern naming only the matched file, so that no hinting or other
// rendering setting of this machine's configuration travels with the face.
LoadedFace loadFace(const FaceWanted& wanted) {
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
    FcCharSet* characters = nullptr;
    int index = 0;
    const bool found = match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                       FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch &&
                       FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                       FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                       std::string(reinterpret_cast<char*>(family)) == wanted.family &&
                       std::string(reinterpret_cast<char*>(style)) == wanted.style;
    if (!found) {
        if (match != nullptr) FcPatternDestroy(match);
        throw std::runtime_error(std::string("font ") + wanted.family + " " + wanted.style + " not found (package " +
                                 wanted.package + ")");
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPattern* exact = FcPatternCreate();
    FcPatternAddString(exact, FC_FILE, file);
    FcPatternAddInteger(exact, FC_INDEX, index);
    LoadedFace loaded;
    // The match owns its character set; the copy lives as long as the face.
    loaded.characters = FcCharSetCopy(characters);
    FcPatternDestroy(match);
    loaded.face = cairo_ft_font_face_create_for_pattern(exact);
    FcPatternDestroy(exact);
    if (cairo_font_face_status(loaded.face) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("font ") + wanted.family + " " + wanted.style + " could not be loaded");
    return loaded;
}

void loadFaces() {
    std::call_once(loadOnce, [] {
        for (int32_t i = 0; i < FaceCount; ++i) {
            faces[i] = loadFace(FacesWanted[i]);
            fallbacks[i] = loadFace(FallbacksWanted[i]);
        }
    });
}

int32_t faceIndex(int32_t font) { return font == 1 ? 1 : 0; }

// The character at text[at] (valid UTF-8) and how many bytes it takes.
FcChar32 characterAt(const std::string& text, size_t at, size_t& length) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    FcChar32 character = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && at + k < text.size(); ++k)
        character = (character << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return character;
}

}  // namespace

cairo_font_face_t* fontFace(int32_t font) {
    loadFaces();
    return faces[faceIndex(font)].face;
}

std::vector<FaceRun> faceRuns(int32_t font, const std::string& utf8) {
    loadFaces();
    const LoadedFace& primary = faces[faceIndex(font)];
    const LoadedFace& fallback = fallbacks[faceIndex(font)];
    std::vector<FaceRun> runs;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        const FcChar32 character = characterAt(utf8, at, length);
        const bool fallBack =
            !FcCharSetHasChar(primary.characters, character) && FcCharSetHasChar(fallback.characters, character);
        cairo_font_face_t* face = fallBack ? fallback.face : primary.face;
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        runs.back().utf8.append(utf8, at, length);
        at += length;
    }
    return runs;
}

bool drawable(int32_t font, const std::string& utf8) {
    loadFaces();
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        const FcChar32 character = characterAt(utf8, at, length);
        if (!FcCharSetHasChar(faces[faceIndex(font)].characters, character) &&
            !FcCharSetHasChar(fallbacks[faceIndex(font)].characters, character))
            return false;
        at += length;
    }
    return true;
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
