// brassfit-languages: docs/languages.md, every text of the plugin in each of
// the game's thirteen languages as players see it, made by the plugin itself
// (loaded in the simulated host) from its table in src/words/texts.cpp,
// with the named forms filled in with the game's names of the components
// and the liveries, and the tints' names as the game has them
// (sim/data/component_names.tsv, finish_names.tsv).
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

const char* const RowNames[vocab::FinishMenuRows] = {"0, the silencer hotkey's switch",
                                                     "1, silencer",
                                                     "2, magazine",
                                                     "3, grip",
                                                     "4, flashlight",
                                                     "5, scope",
                                                     "6, tint ([Menu] Finish)",
                                                     "7, livery ([Menu] Finish)"};
// The weapon the tint row is shown on: the third of its eight tints.
constexpr uint32_t ShownWeapon = vocab::DefaultWeapon;
constexpr int32_t ShownTint = 2;
const char* const EventNames[3] = {"attached", "removed", "none for this weapon ([Messages] NoFit)"};

// The plugin's texts, through its probe.
class PluginTexts {
public:
    PluginTexts() {
        host_.writeSettings("[Menu]\nFinish=1\n");
        host_.world.weapon = ShownWeapon;
        host_.world.tints[ShownWeapon] = ShownTint;
        host_.load();
        host_.runInFrame([&] { host_.probe<void()>("probeRefreshAttachmentFlags")(); });
    }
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
    std::string tintNumberMessage(int language, int number) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, int32_t, char*, size_t)>("probeTintNumberMessage")(language, number, out, size);
        });
    }
    std::string noTintsMessage(int language) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, char*, size_t)>("probeNoTintsMessage")(language, out, size);
        });
    }
    // The tint row's mark is the tint's, "[3/8]", whatever on says.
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

// The tints' names are shown whole; the other names go into the named forms.
bool isTintName(const std::string& key) {
    return key.rfind("WM_TINT", 0) == 0 || key.rfind("WCT_TINT_", 0) == 0 || key.rfind("RWT_TINT", 0) == 0;
}

std::string anchorOf(int language) { return std::string("language-") + std::to_string(language); }

std::string page() {
    PluginTexts texts;
    std::ostringstream out;
    out << "# The plugin's texts in the game's thirteen languages\n\n"
           "Every text the plugin shows, as players see it, in each language the game\n"
           "can be set to: with `[Messages] GameLanguage=1` the plugin follows the\n"
           "game's own setting. The menu's title, \"Brassfit by Tolvane\", is a name and\n"
           "stays as it is. The components are called by the game's own words, and the\n"
           "messages that name a component or a livery (`[Messages] Names=1`) are shown\n"
           "here with each of the game's names in that language. With `[Menu] Finish=1`\n"
           "the tint row's message is the game's name of the tint, shown whole, or the\n"
           "plugin's own \"Tint N\" where the game has none; the tint row is shown here\n"
           "on a weapon wearing the third of its eight tints.\n\n"
           "This page is made by `make languages` from the table in\n"
           "`src/words/texts.cpp` and the game's names in\n"
           "`sim/data/component_names.tsv` and `sim/data/finish_names.tsv`; `make test`\n"
           "fails while it is out of date.\n"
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
        for (int row = 0; row < vocab::FinishMenuRows; ++row)
            out << "| " << RowNames[row] << " | " << code(texts.rowLabel(language, row, true)) << " | "
                << code(texts.rowLabel(language, row, false)) << " |\n";
        out << "\n| message | text |\n| --- | --- |\n";
        for (int kind = 0; kind <= vocab::LiveryKind; ++kind)
            for (int event = 0; event < 3; ++event)
                out << "| " << (kind == vocab::LiveryKind ? "livery" : vocab::KindNames[kind]) << " "
                    << EventNames[event] << " | " << cell(texts.kindMessage(language, kind, event)) << " |\n";
        out << "| a tint the game names not, the 33rd | " << cell(texts.tintNumberMessage(language, 33)) << " |\n";
        out << "| no tints for this weapon ([Messages] NoFit) | " << cell(texts.noTintsMessage(language)) << " |\n";
        out << "| setting not saved ([Messages] NotSaved) | " << cell(texts.notSavedMessage(language)) << " |\n";
        out << "\n| the game's name ([Messages] Names) | attached | removed |\n| --- | --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts()) {
            if (isTintName(label.key)) continue;
            const std::string& name = label.texts[language];
            out << "| " << cell(name) << " (" << label.key << ") | " << cell(texts.namedMessage(language, true, name))
                << " | " << cell(texts.namedMessage(language, false, name)) << " |\n";
        }
        out << "\n| tint | the game's name, the tint row's message |\n| --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts())
            if (isTintName(label.key)) out << "| " << label.key << " | " << cell(label.texts[language]) << " |\n";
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
