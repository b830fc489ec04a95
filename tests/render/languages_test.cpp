// Every text the plugin shows, in each of the game's thirteen languages, as
// the plugin makes it: valid UTF-8 within the 99 bytes a text may have, with
// a glyph for every character in the renderer's faces, the game's own words
// for the kinds (the heavy barrel's too, and a muzzle word that is no brake's
// and no compensator's), nothing left in English, the named form for each of
// the game's names (the components', the liveries', the upgrades' and, shown
// whole, the tints' and the colours'), each kind's messages apart from one
// another and the colour's three refusals too, every one of the eleven menu
// rows inside its box at its text scale and clear of its mark at the right,
// and every message within a 1280x720 screen.
#include <algorithm>

#include "sim/game_labels.h"
#include "sim/render/fonts.h"
#include "sim/render/frame_render.h"
#include "tests/test_support.h"

namespace {

// The weapon the eleven rows are shown on: 33 tints, camos that take a
// colour, muzzle brakes and a heavy barrel; its first camo.
constexpr uint32_t CarbineMk2 = 0xFAD1F1C9;
constexpr uint32_t CarbineCamo = 0x4BDD6F16;
// The label keys of the game's own words for the kinds, by kind.
const char* const KindLabelKeys[vocab::KindCount] = {"WCT_SUPP", "WCT_CLIP2", "WCT_GRIP", "WCT_FLASH", "WCT_SCOPE_MAC"};
// The kinds past the livery: a Mk II weapon's muzzle part and heavy barrel.
using vocab::BarrelKind;
using vocab::MuzzleKind;
constexpr const char* KindTraces[] = {"silencer", "magazine", "grip",   "flashlight",
                                      "scope",    "livery",   "muzzle", "barrel"};
// The most bytes one text may have: what one text component of the host carries.
constexpr size_t MostBytes = 99;
// The longest name a message takes from the game: 47 bytes of the widest letter.
const std::string LongestName(47, 'W');

bool validUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || at + length > text.size() || (length == 2 && lead < 0xC2)) return false;
        uint32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
            character = (character << 6) | (text[at + k] & 0x3F);
        }
        if ((length == 3 && character < 0x800) || (length == 4 && (character < 0x10000 || character > 0x10FFFF)) ||
            (character >= 0xD800 && character <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A row label's mark, after its last blank.
std::string markOf(const std::string& label) { return label.substr(label.rfind(' ') + 1); }

// A row label's caption: what comes before the blanks and the mark.
std::string captionOf(const std::string& label) {
    std::string caption = label.substr(0, label.rfind(' '));
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return caption;
}

class LanguagesTest : public PluginTest {
protected:
    std::string kindMessage(int language, int kind, int event) {
        char out[256];
        host.probe<void(int32_t, int32_t, int32_t, char*, size_t)>("probeKindMessage")(language, kind, event, out,
                                                                                       sizeof out);
        return out;
    }
    std::string namedMessage(int language, bool attached, const std::string& name) {
        char out[256];
        host.probe<void(int32_t, bool, const char*, char*, size_t)>("probeNamedMessage")(language, attached,
                                                                                         name.c_str(), out, sizeof out);
        return out;
    }
    std::string tintNumberMessage(int language, int number) {
        char out[256];
        host.probe<void(int32_t, int32_t, char*, size_t)>("probeTintNumberMessage")(language, number, out, sizeof out);
        return out;
    }
    std::string noTintsMessage(int language) {
        char out[256];
        host.probe<void(int32_t, char*, size_t)>("probeNoTintsMessage")(language, out, sizeof out);
        return out;
    }
    std::string colourNumberMessage(int language, int number) {
        char out[256];
        host.probe<void(int32_t, int32_t, char*, size_t)>("probeColourNumberMessage")(language, number, out,
                                                                                      sizeof out);
        return out;
    }
    // why: 0 the weapon takes no colour, 1 no livery on, 2 the livery on takes none.
    std::string noColourMessage(int language, int why) {
        char out[256];
        host.probe<void(int32_t, int32_t, char*, size_t)>("probeNoColourMessage")(language, why, out, sizeof out);
        return out;
    }
    std::string notSavedMessage(int language) {
        char out[256];
        host.probe<void(int32_t, char*, size_t)>("probeNotSavedMessage")(language, out, sizeof out);
        return out;
    }
    std::string rowLabel(int language, int row, bool on) {
        char out[256];
        host.probe<void(int32_t, int32_t, bool, char*, size_t)>("probeRowLabel")(language, row, on, out, sizeof out);
        return out;
    }

    // Every status message of the language, the named forms with every name of the game's in it.
    std::vector<std::string> messagesOf(int language) {
        std::vector<std::string> messages = {notSavedMessage(language), noTintsMessage(language)};
        for (int why = 0; why < 3; ++why) messages.push_back(noColourMessage(language, why));
        for (int kind = 0; kind < vocab::AllKindCount; ++kind)
            for (int event = 0; event < 3; ++event) messages.push_back(kindMessage(language, kind, event));
        for (int number = 1; number <= vocab::MostTints; ++number)
            messages.push_back(tintNumberMessage(language, number));
        for (int number = 1; number <= 32; ++number) messages.push_back(colourNumberMessage(language, number));
        // A tint's and a colour's message is the game's name alone.
        for (const GameLabelTexts& label : gameLabelTexts()) messages.push_back(label.texts[language]);
        for (bool attached : {true, false}) {
            messages.push_back(namedMessage(language, attached, LongestName));
            for (const GameLabelTexts& label : gameLabelTexts())
                messages.push_back(namedMessage(language, attached, label.texts[language]));
        }
        return messages;
    }
};

}  // namespace

TEST_F(LanguagesTest, EveryTextIsValidWithinItsBytesDrawableAndInItsLanguage) {
    host.load();
    ASSERT_EQ(gameLabelTexts().size(), 137u) << "the names of the data files";
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language) {
        SCOPED_TRACE(vocab::LanguageNames[language]);
        std::vector<std::string> texts = messagesOf(language);
        for (int row = 0; row < vocab::MostMenuRows; ++row)
            for (bool on : {true, false}) texts.push_back(rowLabel(language, row, on));
        for (const std::string& text : texts) {
            EXPECT_TRUE(validUtf8(text)) << text;
            EXPECT_LE(text.size(), MostBytes) << text;
            EXPECT_TRUE(render::drawable(0, text)) << text;
        }

        // The named form holds every name of the game once, and is the language's own.
        for (bool attached : {true, false}) {
            for (const GameLabelTexts& label : gameLabelTexts()) {
                const std::string& name = label.texts[language];
                const std::string message = namedMessage(language, attached, name);
                EXPECT_EQ(occurrences(message, name), 1u) << message;
                EXPECT_GT(message.size(), name.size()) << message;
                if (language != vocab::American) {
                    EXPECT_NE(message, namedMessage(vocab::American, attached, name));
                }
            }
        }
        if (language == vocab::American) continue;

        // Nothing left in English, and the kinds called by the game's own words.
        EXPECT_NE(notSavedMessage(language), notSavedMessage(vocab::American));
        EXPECT_NE(noTintsMessage(language), noTintsMessage(vocab::American));
        EXPECT_NE(tintNumberMessage(language, 33), tintNumberMessage(vocab::American, 33));
        EXPECT_EQ(occurrences(tintNumberMessage(language, 33), "33"), 1u) << tintNumberMessage(language, 33);
        // Spanish says "Color 17" as English does: what every language must show is the number, once.
        EXPECT_EQ(occurrences(colourNumberMessage(language, 17), "17"), 1u) << colourNumberMessage(language, 17);
        for (int why = 0; why < 3; ++why)
            EXPECT_NE(noColourMessage(language, why), noColourMessage(vocab::American, why));
        for (int kind = vocab::LiveryKind; kind <= BarrelKind; ++kind)
            for (int event = 0; event < 3; ++event)
                EXPECT_NE(kindMessage(language, kind, event), kindMessage(vocab::American, kind, event))
                    << KindTraces[kind];
        // The heavy barrel by the game's word for it, and the muzzle by a word
        // true of a brake and a compensator alike: neither's name.
        const std::string& heavyBarrel = gameLabelTexts("WCT_BARR2").texts[language];
        for (int event = 0; event < 2; ++event)
            EXPECT_EQ(occurrences(kindMessage(language, BarrelKind, event), heavyBarrel), 1u)
                << kindMessage(language, BarrelKind, event) << " lacks " << heavyBarrel;
        for (const char* part : {"WCT_MUZZ", "WCT_COMP"}) {
            const std::string& name = gameLabelTexts(part).texts[language];
            for (int event = 0; event < 3; ++event)
                EXPECT_EQ(occurrences(kindMessage(language, MuzzleKind, event), name), 0u)
                    << kindMessage(language, MuzzleKind, event) << " names " << name;
            EXPECT_EQ(occurrences(rowLabel(language, vocab::MuzzleRow, true), name), 0u)
                << rowLabel(language, vocab::MuzzleRow, true) << " names " << name;
        }
        for (int kind = 0; kind < vocab::KindCount; ++kind) {
            const std::string& word = gameLabelTexts(KindLabelKeys[kind]).texts[language];
            for (int event = 0; event < 3; ++event)
                EXPECT_NE(kindMessage(language, kind, event), kindMessage(vocab::American, kind, event));
            for (int event = 0; event < 2; ++event)
                EXPECT_EQ(occurrences(kindMessage(language, kind, event), word), 1u)
                    << kindMessage(language, kind, event) << " lacks " << word;
            EXPECT_EQ(captionOf(rowLabel(language, kind + 1, true)), word);
        }
        for (int row = 0; row < vocab::MostMenuRows; ++row) {
            for (bool on : {true, false}) {
                const std::string label = rowLabel(language, row, on);
                EXPECT_NE(captionOf(label), captionOf(rowLabel(vocab::American, row, on))) << label;
                EXPECT_NE(markOf(label), markOf(rowLabel(vocab::American, row, on))) << label;
            }
        }
        EXPECT_NE(markOf(rowLabel(language, 1, true)), markOf(rowLabel(language, 1, false))) << "on and off apart";
    }
}

// A row copied from its neighbour would say the opposite of what happened:
// in every language each kind's attached, removed and nothing-fits texts,
// the livery colour's three reasons for none, and the named form's attached
// and removed, differ.
TEST_F(LanguagesTest, EachKindsMessagesDifferFromOneAnotherInEveryLanguage) {
    const char* const events[3] = {"attached", "removed", "nothing fits"};
    host.load();
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language) {
        SCOPED_TRACE(vocab::LanguageNames[language]);
        for (int kind = 0; kind < vocab::AllKindCount; ++kind)
            for (int event = 0; event < 3; ++event)
                for (int other = event + 1; other < 3; ++other)
                    EXPECT_NE(kindMessage(language, kind, event), kindMessage(language, kind, other))
                        << KindTraces[kind] << ": " << events[event] << " and " << events[other];
        const char* const refusals[3] = {"the weapon takes none", "no livery on", "the livery takes none"};
        for (int why = 0; why < 3; ++why)
            for (int other = why + 1; other < 3; ++other)
                EXPECT_NE(noColourMessage(language, why), noColourMessage(language, other))
                    << "the colour's refusals: " << refusals[why] << " and " << refusals[other];
        EXPECT_NE(namedMessage(language, true, LongestName), namedMessage(language, false, LongestName))
            << "the named form's attached and removed";
    }
}

TEST_F(LanguagesTest, EveryMessageFitsA1280x720Screen) {
    host.load();
    for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language) {
        SCOPED_TRACE(vocab::LanguageNames[language]);
        for (const std::string& message : messagesOf(language))
            EXPECT_LE(render::textWidth(0, 0.55f, message, 720), 1280.0) << message;
    }
}

// Each language's menu with all eleven rows, the upgrades' and the finish's,
// on a Mk II rifle at each size the README shows it (1280x720, and 1920x1080
// and 3840x2160 scaled with the screen), every row once plain and once
// highlighted, with every mark on (the widest tint mark, "[64/64]", and
// colour mark, "[32/32]") and then every mark off: each text ends inside its
// box by as much as it begins inside it, and the last box inside the screen.
// With [Menu] MarksRight each row's mark is right-justified against that same
// inset, and its caption ends at least 6 of the menu's pixels before the mark
// begins; the smallest gap of each language and size is printed.
TEST_F(LanguagesTest, EveryMenuRowFitsItsBoxAtItsTextScale) {
    const struct {
        int32_t width, height;
        bool scaled;
    } sizes[] = {{1280, 720, false}, {1920, 1080, true}, {3840, 2160, true}};
    constexpr double LeastGap = 6.0;
    render::installMetrics(host.world);
    host.world.hold(CarbineMk2);
    host.world.accepted.insert(std::begin(vocab::KindComponents), std::end(vocab::KindComponents));
    host.world.tintCounts[CarbineMk2] = vocab::MostTints;
    for (const auto& size : sizes)
        for (bool marksRight : {false, true})
            for (int language = 0; language < static_cast<int>(vocab::LanguageCount); ++language) {
                // The menu's pixels are the screen's, or a 720-line screen's when it scales.
                const double menuPixel = size.scaled ? size.height / 720.0 : 1.0;
                double leastGap = 1e9;
                for (bool on : {true, false}) {
                    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                                 vocab::LanguageNames[language] + (on ? ", marks on" : ", marks off") +
                                 (marksRight ? ", marks at the right" : ""));
                    if (host.loaded()) host.unload();
                    host.world.screenWidth = size.width;
                    host.world.screenHeight = size.height;
                    host.writeSettings(
                        std::string("[Messages]\nGameLanguage=1\n[Menu]\nFinish=1\nUpgrades=1\nScaleWithScreen=") +
                        (size.scaled ? "1" : "0") + "\nMarksRight=" + (marksRight ? "1" : "0") +
                        "\n[Toggles]\nSilencerToggle=" + (on ? "1" : "0"));
                    host.world.setLanguage(language);
                    host.world.attached.clear();
                    host.world.componentColours.clear();
                    if (on) {
                        host.world.attached = host.world.accepted;
                        host.world.componentColours[CarbineCamo] = 31;
                    }
                    host.world.tints[CarbineMk2] = on ? vocab::MostTints - 1 : -1;
                    start();
                    tap(keys::F5);
                    for (int32_t active = 0; active < vocab::MostMenuRows; ++active) {
                        host.probe<void(int32_t)>("probeSetHighlightedPlace")(active);
                        const FrameReading frame = readFrame(host.runFrame());
                        ASSERT_EQ(frame.texts.size(), marksRight ? 23u : 12u) << "the title and eleven rows";
                        ASSERT_EQ(frame.boxes.size(), 12u);
                        if (on) {
                            if (language == vocab::American) {
                                for (int row : {vocab::MuzzleRow, vocab::BarrelRow, vocab::LiveryRow})
                                    EXPECT_EQ(frame.menu.rowMark[row], 1) << vocab::RowCaptions[row] << " on";
                            }
                            for (const char* widest : {"[64/64]", "[32/32]"})
                                EXPECT_TRUE(std::any_of(
                                    frame.texts.begin(), frame.texts.end(),
                                    [&](const DrawnText& text) { return text.text.find(widest) != std::string::npos; }))
                                    << widest;
                        }
                        const Box& last = frame.boxes.back();
                        EXPECT_LE(last.centreY + last.height / 2, 1.0f) << "the menu ends inside the screen";
                        for (size_t line = 0; line < frame.boxes.size(); ++line) {
                            // The title, then each row's caption and, at the right, its mark.
                            const bool marked = marksRight && line > 0;
                            const DrawnText& text = frame.texts[marked ? 2 * line - 1 : line];
                            const Box& box = frame.boxes[line];
                            const double boxLeft = (box.centreX - box.width / 2) * size.width;
                            const double boxRight = (box.centreX + box.width / 2) * size.width;
                            const double left = text.x * size.width;
                            const double width =
                                render::textWidth(text.style.font, text.style.scale, text.text, size.height);
                            EXPECT_LE(left + width, boxRight - (left - boxLeft))
                                << text.text << " at scale " << text.style.scale;
                            if (!marked) continue;
                            const DrawnText& mark = frame.texts[2 * line];
                            ASSERT_TRUE(mark.style.rightJustified) << mark.text;
                            const double markWidth =
                                render::textWidth(mark.style.font, mark.style.scale, mark.text, size.height);
                            const double markLeft = render::lineLeft(mark.style, mark.x, markWidth, size.width);
                            EXPECT_NEAR(markLeft + markWidth, boxRight - (left - boxLeft), 0.01)
                                << mark.text << " ends inside the box as far as its caption begins";
                            const double gap = (markLeft - (left + width)) / menuPixel;
                            EXPECT_GE(gap, LeastGap)
                                << text.text << " runs into " << mark.text << " at scale " << text.style.scale;
                            leastGap = std::min(leastGap, gap);
                        }
                    }
                }
                if (marksRight)
                    std::printf("marks at the right, %dx%d%s, %s: the least gap %.1f px\n", size.width, size.height,
                                size.scaled ? " scaled" : "", vocab::LanguageNames[language], leastGap * menuPixel);
            }
}
