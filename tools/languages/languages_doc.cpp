// brassfit-languages: docs/languages.md, every text of the plugin in each of
// the game's thirteen languages as players see it, made by the plugin itself
// (loaded in the simulated host) from its table in src/words/texts.cpp,
// with the named forms filled in with the game's 19 names of
// sim/data/component_names.tsv.
//   brassfit-languages             prints the page
//   brassfit-languages --write F   writes it to F
//   brassfit-languages --check F   exit 1 when F is not the page as made now
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/game_labels.h"
#include "sim/sim_host.h"

namespace {

// Each language as a translator looks for it, by id.
const char* const LanguageTitles[vocab::LanguageCount] = {
    "American English",
    "French (Français)",
    "German (Deutsch)",
    "Italian (Italiano)",
    "Spanish, Spain (Español)",
    "Brazilian Portuguese (Português do Brasil)",
    "Polish (Polski)",
    "Russian (Русский)",
    "Korean (한국어)",
    "Traditional Chinese (繁體中文)",
    "Japanese (日本語)",
    "Mexican Spanish (Español de México)",
    "Simplified Chinese (简体中文)",
};

const char* const RowNames[vocab::MenuRows] = {
    "0, the silencer hotkey's switch", "1, silencer", "2, magazine", "3, grip", "4, flashlight", "5, scope"};
const char* const EventNames[3] = {"attached", "removed", "none for this weapon ([Messages] NoFit)"};

// The plugin's texts, through its probe.
class PluginTexts {
public:
    PluginTexts() { host_.load(); }
    ~PluginTexts() { host_.unload(); }

    std::string kindMessage(int language, int kind, int event) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, int32_t, int32_t, char*, size_t)>("probeKindMessage")(language, kind, event, out,
                                                                                            size);
        });
    }
    std::string namedMessage(int language, bool attached, const std::string& name) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, bool, const char*, char*, size_t)>("probeNamedMessage")(language, attached,
                                                                                              name.c_str(), out, size);
        });
    }
    std::string notSavedMessage(int language) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, char*, size_t)>("probeNotSavedMessage")(language, out, size);
        });
    }
    std::string rowLabel(int language, int row, bool on) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, int32_t, bool, char*, size_t)>("probeRowLabel")(language, row, on, out, size);
        });
    }

private:
    template <typename Fill>
    static std::string take(Fill fill) {
        char out[256];
        fill(out, sizeof out);
        return out;
    }

    SimHost host_;
};

// A text in a table cell: as it is, its bars escaped.
std::string cell(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return escaped;
}

// A menu label keeps its blanks in a code span.
std::string code(const std::string& text) { return "`" + text + "`"; }

std::string anchorOf(int language) { return std::string("language-") + std::to_string(language); }

std::string page() {
    PluginTexts texts;
    std::ostringstream out;
    out << "# The plugin's texts in the game's thirteen languages\n\n"
           "Every text the plugin shows, as players see it, in each language the game\n"
           "can be set to: with `[Messages] GameLanguage=1` the plugin follows the\n"
           "game's own setting. The menu's title, \"Brassfit by Tolvane\", is a name and\n"
           "stays as it is. The components are called by the game's own words, and the\n"
           "messages that name a component (`[Messages] Names=1`) are shown here with\n"
           "each of the game's 19 names in that language.\n\n"
           "This page is made by `make languages` from the table in\n"
           "`src/words/texts.cpp` and the game's names in\n"
           "`sim/data/component_names.tsv`; `make test` fails while it is out of date.\n"
           "To correct a translation, change its row in the table, run\n"
           "`make languages` and `make test`: the build refuses a text that is not valid\n"
           "UTF-8 or has no room, and the tests one that does not fit the menu's box\n"
           "or the screen, or is left in English.\n\n";
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language)
        out << "- [" << LanguageTitles[language] << "](#" << anchorOf(language) << "), id " << language << " ("
            << vocab::LanguageNames[language] << ")\n";
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language) {
        out << "\n<a id=\"" << anchorOf(language) << "\"></a>\n\n## " << LanguageTitles[language] << "\n\n"
            << "The game's language " << language << ", " << vocab::LanguageNames[language] << ".\n\n";
        out << "| menu row | marked on | marked off |\n| --- | --- | --- |\n";
        for (int row = 0; row < vocab::MenuRows; ++row)
            out << "| " << RowNames[row] << " | " << code(texts.rowLabel(language, row, true)) << " | "
                << code(texts.rowLabel(language, row, false)) << " |\n";
        out << "\n| message | text |\n| --- | --- |\n";
        for (int kind = 0; kind < vocab::KindCount; ++kind)
            for (int event = 0; event < 3; ++event)
                out << "| " << vocab::KindNames[kind] << " " << EventNames[event] << " | "
                    << cell(texts.kindMessage(language, kind, event)) << " |\n";
        out << "| setting not saved ([Messages] NotSaved) | " << cell(texts.notSavedMessage(language)) << " |\n";
        out << "\n| the game's name ([Messages] Names) | attached | removed |\n| --- | --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts()) {
            const std::string& name = label.texts[language];
            out << "| " << cell(name) << " (" << label.key << ") | " << cell(texts.namedMessage(language, true, name))
                << " | " << cell(texts.namedMessage(language, false, name)) << " |\n";
        }
    }
    return out.str();
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 1) {
        std::cout << page();
        return 0;
    }
    if (argc == 3 && mode == "--write") {
        std::ofstream(argv[2], std::ios::binary) << page();
        return 0;
    }
    if (argc == 3 && mode == "--check") {
        if (fileText(argv[2]) == page()) return 0;
        std::cerr << argv[2] << " is not the page the plugin's texts make now: run make languages\n";
        return 1;
    }
    std::cerr << "usage: brassfit-languages [--write FILE | --check FILE]\n";
    return 2;
}
