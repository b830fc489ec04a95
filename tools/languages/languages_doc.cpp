// brassfit-languages: docs/languages.md, every text of the plugin in each of
// the game's thirteen languages as players see it, made by the plugin itself
// (loaded in the simulated host) from its table in src/words/texts.cpp,
// with the named forms filled in with the game's names of the components,
// the liveries and a Mk II weapon's muzzle parts and heavy barrel, and the
// tints' and the livery colours' names as the game has them
// (sim/data/component_names.tsv, finish_names.tsv, upgrade_names.tsv).
//   brassfit-languages             prints the page
//   brassfit-languages --write F   writes it to F
//   brassfit-languages --check F   exit 1 when F is not the page as made now
#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sim/frame_reader.h"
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

// The rows by their ids (sim/vocabulary.h), as the menu stands with both
// [Menu] Upgrades and Finish on.
const char* const RowNames[vocab::MostMenuRows] = {"0, the silencer hotkey's switch",
                                                   "1, silencer",
                                                   "2, magazine",
                                                   "3, grip",
                                                   "4, flashlight",
                                                   "5, scope",
                                                   "6, muzzle attachment ([Menu] Upgrades)",
                                                   "7, barrel attachment ([Menu] Upgrades)",
                                                   "8, tint ([Menu] Finish)",
                                                   "9, livery ([Menu] Finish)",
                                                   "10, livery colour ([Menu] Finish)"};
// The weapon the counted rows are shown on: a Carbine Rifle Mk II wearing
// the third of its 33 tints and, for the marked-on column, its digital camo
// in the fifth of its 32 colours; the marked-off column shows it without the camo.
constexpr uint32_t ShownWeapon = 0xFAD1F1C9;
constexpr int32_t ShownTint = 2;
constexpr uint32_t ShownCamo = 0x4BDD6F16;
constexpr int32_t ShownColour = 4;
// Its Woodland camo, one of the two that take no colour.
constexpr uint32_t UncolouredCamo = 0x2F3856A4;
// The kinds as the plugin numbers them: the five, the livery, the muzzle, the barrel.
constexpr int KindsWithMessages = 8;
const char* const KindTitles[KindsWithMessages] = {"silencer", "magazine", "grip",   "flashlight",
                                                   "scope",    "livery",   "muzzle", "barrel"};
const char* const EventNames[3] = {"attached", "removed", "none for this weapon ([Messages] NoFit)"};

// The plugin's texts, through its probe.
class PluginTexts {
public:
    PluginTexts() {
        host_.writeSettings("[Menu]\nFinish=1\nUpgrades=1\n");
        host_.world.hold(ShownWeapon);
        host_.world.tints[ShownWeapon] = ShownTint;
        host_.load();
    }
    ~PluginTexts() { host_.unload(); }

    // The snapshot the counted rows' marks come from: the camo on in its colour, or no camo.
    void wearCamo(bool on) {
        if (on) {
            host_.world.give(ShownCamo);
            host_.world.componentColours[ShownCamo] = ShownColour;
        } else {
            host_.world.remove(ShownCamo);
        }
        host_.runInFrame([&] { host_.probe<void()>("probeRefreshAttachmentFlags")(); });
    }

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
    std::string colourNumberMessage(int language, int number) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, int32_t, char*, size_t)>("probeColourNumberMessage")(language, number, out, size);
        });
    }
    std::string noTintsMessage(int language) {
        return take([&](char* out, size_t size) {
            host_.probe<void(int32_t, char*, size_t)>("probeNoTintsMessage")(language, out, size);
        });
    }
    // A counted row's mark is its count from the last snapshot ("[3/33]"), whatever on says.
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

// Why a select of the Livery Color row finds no colour, in the order the plugin asks.
enum ColourRefusal { WeaponTakesNone, NoLivery, LiveryTakesNone, ColourRefusals };
const char* const ColourRefusalTitles[ColourRefusals] = {
    "no livery colours for this weapon ([Messages] NoFit)",
    "a livery colour with no livery on ([Messages] NoFit)",
    "a livery colour for a livery that takes none ([Messages] NoFit)",
};
using RefusalTexts = std::array<std::array<std::string, ColourRefusals>, vocab::LanguageCount>;

// The three no-colour messages in every language, as a player gets them: the
// menu open, the Livery Color row selected on a weapon that is no Mk II, on
// the carbine with no livery, and with its Woodland camo.
RefusalTexts colourRefusals() {
    SimHost host;
    host.writeSettings("[Menu]\nFinish=1\n[Messages]\nNoFit=1\nGameLanguage=1\n");
    host.load();
    host.runFrame();
    // The menu hotkey's release opens the menu.
    host.release(vocab::key::F5);
    host.runFor(200);
    // Finish alone: the Livery Color row is the last of nine.
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(vocab::FinishMenuRows - 1);
    host.runFrame();
    if (readFrame(host.lastFrame()).menu.activeRow != vocab::LiveryColorRow)
        throw std::runtime_error("the menu did not open on the Livery Color row");
    RefusalTexts texts;
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language)
        for (int why = 0; why < ColourRefusals; ++why) {
            host.world.setLanguage(language);
            host.world.hold(why == WeaponTakesNone ? vocab::DefaultWeapon : ShownWeapon);
            if (why == LiveryTakesNone) host.world.give(UncolouredCamo);
            // An idle frame takes the snapshot the select answers from.
            host.runFrames(2);
            host.press(vocab::key::Numpad5);
            host.runFrame();
            texts[language][why] = host.probe<const char*()>("probeStatusText")();
            host.release(vocab::key::Numpad5);
            host.runFor(300);
            if (texts[language][why].empty())
                throw std::runtime_error(std::string("no message for ") + ColourRefusalTitles[why] + " in " +
                                         vocab::LanguageNames[language]);
        }
    if (!host.problems().empty()) throw std::runtime_error("the host found fault: " + host.problems().front());
    host.unload();
    return texts;
}

// A text in a table cell: as it is, its bars escaped.
std::string cell(const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return escaped;
}

// A menu label keeps its blanks in a code span.
std::string code(const std::string& text) { return "`" + text + "`"; }

// The tints' names are shown whole; so are the livery colours'.
bool isTintName(const std::string& key) {
    return key.rfind("WM_TINT", 0) == 0 || key.rfind("WCT_TINT_", 0) == 0 || key.rfind("RWT_TINT", 0) == 0;
}
bool isColourName(const std::string& key) { return key.rfind("WCT_C_TINT_", 0) == 0; }

// The gun shop's words that no message of the plugin carries: its headings
// and the own barrel, which goes back on unnamed. The rest go into the named forms.
struct ShopWord {
    const char* key;
    const char* what;
};
const ShopWord ShopWords[] = {
    {"WCT_SUPPS", "the shop's heading of the muzzle attachments (the Muzzle Attachment row)"},
    {"WCT_SUB_SUPP", "the same heading in capitals"},
    {"WCT_BARL", "the shop's heading of the barrels (the Barrel Attachment row)"},
    {"WCT_SUB_BARL", "the same heading in capitals"},
    {"WCT_LIV_COL", "the shop's heading of the livery colours (the Livery Color row)"},
    {"WCT_LIV_COLC", "the same heading in capitals"},
    {"WCT_BARR", "the weapon's own barrel, which goes back on when the heavy one comes off"},
};
const ShopWord* shopWord(const std::string& key) {
    for (const ShopWord& word : ShopWords)
        if (key == word.key) return &word;
    return nullptr;
}

std::string anchorOf(int language) { return std::string("language-") + std::to_string(language); }

std::string page() {
    const RefusalTexts refusals = colourRefusals();
    PluginTexts texts;
    std::ostringstream out;
    out << "# The plugin's texts in the game's thirteen languages\n\n"
           "Every text the plugin shows, as players see it, in each language the game\n"
           "can be set to: with `[Messages] GameLanguage=1` the plugin follows the\n"
           "game's own setting. The menu's title, \"Brassfit by Tolvane\", is a name and\n"
           "stays as it is. The components are called by the game's own words, and the\n"
           "messages that name a component, a livery or a Mk II weapon's muzzle part or\n"
           "heavy barrel (`[Messages] Names=1`) are shown here with each of the game's\n"
           "names in that language.\n\n"
           "The menu's rows are numbered as they stand with both `[Menu] Upgrades=1`\n"
           "and `[Menu] Finish=1`; without Upgrades the finish's rows stand two places\n"
           "higher. The tint and Livery Color rows count rather than say on or off:\n"
           "they are shown on a Carbine Rifle Mk II wearing the third of its 33 tints\n"
           "and its digital camo in the fifth of its 32 colours, and, marked off,\n"
           "without the camo. A select of the tint row names the tint as the game\n"
           "does, shown whole, or says \"Tint N\" where the game has no name; the\n"
           "Livery Color row names the colour the same way, or says \"Color N\". The\n"
           "gun shop's headings, and its name of a weapon's own barrel, are listed\n"
           "last: no message of the plugin carries them.\n\n"
           "This page is made by `make languages` from the table in\n"
           "`src/words/texts.cpp` and the game's names in\n"
           "`sim/data/component_names.tsv`, `sim/data/finish_names.tsv` and\n"
           "`sim/data/upgrade_names.tsv`; `make test` fails while it is out of date.\n"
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
        std::string onLabels[vocab::MostMenuRows], offLabels[vocab::MostMenuRows];
        texts.wearCamo(true);
        for (int row = 0; row < vocab::MostMenuRows; ++row) onLabels[row] = texts.rowLabel(language, row, true);
        texts.wearCamo(false);
        for (int row = 0; row < vocab::MostMenuRows; ++row) offLabels[row] = texts.rowLabel(language, row, false);
        out << "| menu row | marked on | marked off |\n| --- | --- | --- |\n";
        for (int row = 0; row < vocab::MostMenuRows; ++row)
            out << "| " << RowNames[row] << " | " << code(onLabels[row]) << " | " << code(offLabels[row]) << " |\n";
        out << "\n| message | text |\n| --- | --- |\n";
        for (int kind = 0; kind < KindsWithMessages; ++kind)
            for (int event = 0; event < 3; ++event)
                out << "| " << KindTitles[kind] << " " << EventNames[event] << " | "
                    << cell(texts.kindMessage(language, kind, event)) << " |\n";
        out << "| a tint the game names not, the 33rd | " << cell(texts.tintNumberMessage(language, 33)) << " |\n";
        out << "| no tints for this weapon ([Messages] NoFit) | " << cell(texts.noTintsMessage(language)) << " |\n";
        out << "| a livery colour the game names not, the 7th | " << cell(texts.colourNumberMessage(language, 7))
            << " |\n";
        for (int why = 0; why < ColourRefusals; ++why)
            out << "| " << ColourRefusalTitles[why] << " | " << cell(refusals[language][why]) << " |\n";
        out << "| setting not saved ([Messages] NotSaved) | " << cell(texts.notSavedMessage(language)) << " |\n";
        out << "\n| the game's name ([Messages] Names) | attached | removed |\n| --- | --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts()) {
            if (isTintName(label.key) || isColourName(label.key) || shopWord(label.key) != nullptr) continue;
            const std::string& name = label.texts[language];
            out << "| " << cell(name) << " (" << label.key << ") | " << cell(texts.namedMessage(language, true, name))
                << " | " << cell(texts.namedMessage(language, false, name)) << " |\n";
        }
        out << "\n| tint | the game's name, the tint row's message |\n| --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts())
            if (isTintName(label.key)) out << "| " << label.key << " | " << cell(label.texts[language]) << " |\n";
        out << "\n| livery colour | the game's name, the Livery Color row's message |\n| --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts())
            if (isColourName(label.key)) out << "| " << label.key << " | " << cell(label.texts[language]) << " |\n";
        out << "\n| the gun shop's word | what it is | the game's text |\n| --- | --- | --- |\n";
        for (const GameLabelTexts& label : gameLabelTexts())
            if (const ShopWord* word = shopWord(label.key))
                out << "| " << label.key << " | " << word->what << " | " << cell(label.texts[language]) << " |\n";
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

int main(int argc, char** argv) try {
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
} catch (const std::exception& error) {
    std::cerr << "brassfit-languages: " << error.what() << "\n";
    return 1;
}
