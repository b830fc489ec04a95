// Fuzz target: any settings file, loaded by the plugin, then the switch
// written back through the menu a few times. What the plugin read must be
// what the INI layer answers, each select of the switch must make one
// settings call, its write, and the file must then read as the platform's
// rewrite leaves it (below).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/profile/profile_ini.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace key = vocab::key;
namespace control = vocab::control;

// What a write of the switch leaves, in terms of what every key then reads:
// what the old file reads once tidied the way the platform's rewrite tidies
// it, with the switch written where the rewrite puts it. The rewrite cuts
// every name and value at its first NUL and drops the blanks then left
// before the cut, and it drops a header whose name comes to nothing, so that
// section's keys join the one above; nothing else it drops or normalises
// (blank lines, line ends, blanks around lines, text after a header's ']',
// bad UTF-8) changes what a key reads. It looks for the switch's section and
// key by their names as it holds them before tidying, with the blanks before
// a NUL still there. So in a file damaged with NUL bytes the write can land
// behind a twin that the next read finds first, and a key can come to read
// what a twin tidied in front of it holds: the platform's doing, which the
// plugin accepts of a damaged file.

// A key the plugin reads, as the INI layer is asked for it.
struct KeptKey {
    const char* section;
    const char* key;
    int32_t fallback;  // the plugin's default
    bool isSwitch;     // the plugin keeps whether it is non-zero
};

// Every key the plugin reads at load, in its order: the switch, then the keys
// a write of the switch keeps.
const KeptKey settingKeys[] = {
    {"Toggles", "SilencerToggle", 1, true},
    {"Hotkeys", "MenuHotkey", key::F5, false},
    {"Hotkeys", "SilencerHotkey", key::O, false},
    {"MenuKeys", "Select", key::Numpad5, false},
    {"MenuKeys", "Back", key::Numpad0, false},
    {"MenuKeys", "Up", key::Numpad8, false},
    {"MenuKeys", "Down", key::Numpad2, false},
    {"Menu", "ScaleWithScreen", 0, true},
    {"Gamepad", "Enabled", 0, true},
    {"Gamepad", "OpenHold", control::RB, false},
    {"Gamepad", "OpenPress", control::DpadLeft, false},
    {"Toggles", "OnePerKind", 0, true},
    {"Messages", "NoFit", 0, true},
    {"Toggles", "Cycle", 0, true},
    {"Messages", "Names", 0, true},
    {"Messages", "NotSaved", 0, true},
    {"Messages", "GameLanguage", 0, true},
    {"Components", "Discover", 0, true},
    {"Log", "File", 0, true},
    {"Menu", "Finish", 0, true},
    {"Menu", "MarksRight", 0, true},
    {"Menu", "Upgrades", 0, true},
    {"Menu", "DimNoFit", 0, true},
};
enum SettingIndex { SwitchAt, MenuHotkeyAt, SilencerHotkeyAt, SelectAt, BackAt, UpAt, DownAt };
// The finish's and the upgrades' switches: the menu's rows follow them.
constexpr size_t FinishAt = std::size(settingKeys) - 4;
constexpr size_t UpgradesAt = std::size(settingKeys) - 2;

// Every setting as the INI layer reads the file, in the order of settingKeys.
std::vector<uint32_t> valuesIn(const std::string& path) {
    std::vector<uint32_t> values;
    for (const KeptKey& key : settingKeys) {
        const uint32_t value = profileReadInt(path.c_str(), key.section, key.key, key.fallback);
        values.push_back(key.isSwitch ? value != 0 : value);
    }
    return values;
}

// The extra component hashes a file gives each kind, by the rule the
// plugin reads them with: [Components] <Stem>1 up, ending at the first 0, at
// most 32, a hash the catalogue or an earlier key already has skipped.
std::vector<std::vector<uint32_t>> extrasIn(const std::string& path) {
    std::vector<uint32_t> known;
    known.insert(known.end(), std::begin(vocab::SilencerHashes), std::end(vocab::SilencerHashes));
    known.insert(known.end(), std::begin(vocab::MagazineHashes), std::end(vocab::MagazineHashes));
    known.insert(known.end(), std::begin(vocab::GripHashes), std::end(vocab::GripHashes));
    known.insert(known.end(), std::begin(vocab::FlashlightHashes), std::end(vocab::FlashlightHashes));
    known.insert(known.end(), std::begin(vocab::ScopeHashes), std::end(vocab::ScopeHashes));
    std::vector<std::vector<uint32_t>> extras(vocab::KindCount);
    for (int kind = 0; kind < vocab::KindCount; ++kind) {
        for (int number = 1; number <= 32; ++number) {
            const std::string name = vocab::KindKeyStems[kind] + std::to_string(number);
            const uint32_t hash = profileReadInt(path.c_str(), "Components", name.c_str(), 0);
            if (hash == 0) break;
            if (std::find(known.begin(), known.end(), hash) != known.end()) continue;
            known.push_back(hash);
            extras[kind].push_back(hash);
        }
    }
    return extras;
}

struct Reading {
    bool hasValue;  // false: the key is missing or empty, so it reads its default
    uint32_t value;
    bool operator==(const Reading& other) const { return hasValue == other.hasValue && value == other.value; }
};

Reading readingOf(const std::string& path, const KeptKey& kept) {
    const uint32_t value = profileReadInt(path.c_str(), kept.section, kept.key, kept.fallback);
    const uint32_t other = profileReadInt(path.c_str(), kept.section, kept.key, kept.fallback ^ 1);
    return {value == other, value};
}

std::string describe(const Reading& reading) {
    return reading.hasValue ? std::to_string(reading.value) : "its default";
}

// The file's text in code units: UTF-16 when it starts with a UTF-16 mark
// (a stray last byte is a unit of its own, as the real calls take it), bytes
// otherwise. Bytes do for UTF-8 too: every byte the tidying looks at is ASCII,
// and no multi-byte sequence holds one.
struct Units {
    std::string mark;
    bool utf16 = false, bigEndian = false;
    std::u16string text;
};

Units unitsOf(const std::string& file) {
    Units units;
    auto startsWith = [&](const char* mark) { return file.rfind(mark, 0) == 0; };
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        units.utf16 = true;
        units.bigEndian = file[0] == '\xFE';
        units.mark = file.substr(0, 2);
        for (size_t i = 2; i < file.size(); i += 2) {
            const auto at = [&](size_t j) { return j < file.size() ? static_cast<unsigned char>(file[j]) : 0u; };
            if (i + 1 == file.size()) units.text += char16_t(at(i));
            else units.text += units.bigEndian ? char16_t(at(i) << 8 | at(i + 1)) : char16_t(at(i) | at(i + 1) << 8);
        }
        return units;
    }
    if (startsWith("\xEF\xBB\xBF")) units.mark = file.substr(0, 3);
    for (size_t i = units.mark.size(); i < file.size(); ++i)
        units.text += char16_t(static_cast<unsigned char>(file[i]));
    return units;
}

std::string bytesOf(const Units& units) {
    std::string out = units.mark;
    for (char16_t unit : units.text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        if (!units.utf16) out += low;
        else if (units.bigEndian) out += std::string{high, low};
        else out += std::string{low, high};
    }
    return out;
}

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x1a; }

// A name or value as the rewrite leaves it for the next read: cut at its
// first NUL, without blanks around what is left.
std::u16string tidiedPiece(const std::u16string& piece) {
    std::u16string cut = piece.substr(0, piece.find(char16_t(0)));
    size_t begin = 0, end = cut.size();
    while (begin < end && isBlank(cut[begin])) ++begin;
    while (end > begin && isBlank(cut[end - 1])) --end;
    return cut.substr(begin, end - begin);
}

// A name as the rewrite holds it while it looks for the switch: blanks
// around it gone, then cut at its first NUL (the blanks before that stay).
std::u16string heldName(const std::u16string& piece) {
    size_t begin = 0, end = piece.size();
    while (begin < end && isBlank(piece[begin])) ++begin;
    while (end > begin && isBlank(piece[end - 1])) --end;
    const std::u16string trimmed = piece.substr(begin, end - begin);
    return trimmed.substr(0, trimmed.find(char16_t(0)));
}

// Names match whatever the case of their ASCII letters.
bool sameName(const std::u16string& held, const char* name) {
    const std::u16string wanted(name, name + std::char_traits<char>::length(name));
    if (held.size() != wanted.size()) return false;
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    for (size_t i = 0; i < held.size(); ++i)
        if (fold(held[i]) != fold(wanted[i])) return false;
    return true;
}

// One line of the tidied file, and the name the rewrite knows it by.
struct TidiedLine {
    std::u16string text;
    std::u16string held;
};
// A section of the old file: its header line (empty for the part before the
// first header, and for a header whose name comes to nothing), then its lines.
struct TidiedSection {
    TidiedLine header;
    std::vector<TidiedLine> lines;
};

// The file before the write, tidied line by line (CR and LF each end one),
// with the switch written as the rewrite writes it: value (without its
// leading blank) in the first section named like the switch's, on the first
// line there named like the switch, or on a line of its own at the end of
// that section, or in a section of its own at the end of the file.
std::string tidiedWithSwitch(const std::string& file, const char* section, const char* name, const char* value) {
    Units units = unitsOf(file);
    std::vector<TidiedSection> sections(1);
    size_t pos = 0;
    while (pos <= units.text.size()) {
        size_t end = pos;
        while (end < units.text.size() && units.text[end] != u'\r' && units.text[end] != u'\n') ++end;
        const std::u16string line = units.text.substr(pos, end - pos);
        pos = end + 1;
        size_t first = 0;
        while (first < line.size() && isBlank(line[first])) ++first;
        if (first == line.size()) continue;
        const size_t close = line.rfind(u']');
        if (line[first] == u'[' && close != std::u16string::npos) {
            const std::u16string inner = line.substr(first + 1, close - first - 1);
            const std::u16string tidy = tidiedPiece(inner);
            sections.push_back({{tidy.empty() ? tidy : u'[' + tidy + u']', heldName(inner)}, {}});
            continue;
        }
        const std::u16string rest = line.substr(first);
        const size_t equals = rest.find(u'=');
        if (equals == std::u16string::npos) sections.back().lines.push_back({tidiedPiece(rest), heldName(rest)});
        else
            sections.back().lines.push_back(
                {tidiedPiece(rest.substr(0, equals)) + u'=' + tidiedPiece(rest.substr(equals + 1)),
                 heldName(rest.substr(0, equals))});
    }

    std::u16string written(value, value + std::char_traits<char>::length(value));
    written.erase(0, written.find_first_not_of(u' '));
    const std::u16string switchName(name, name + std::char_traits<char>::length(name));
    TidiedSection* target = nullptr;
    // The part before the first header has no name, so it is never the switch's section.
    for (size_t i = 1; i < sections.size() && target == nullptr; ++i)
        if (sameName(sections[i].header.held, section)) target = &sections[i];
    if (target == nullptr) {
        const std::u16string header(section, section + std::char_traits<char>::length(section));
        sections.push_back({{u'[' + header + u']', header}, {}});
        target = &sections.back();
    }
    TidiedLine* line = nullptr;
    for (TidiedLine& candidate : target->lines)
        if (line == nullptr && sameName(candidate.held, name)) line = &candidate;
    if (line != nullptr) line->text = line->held + u'=' + written;
    else target->lines.push_back({switchName + u'=' + written, switchName});

    std::u16string out;
    for (const TidiedSection& each : sections) {
        if (!each.header.text.empty()) out += each.header.text + u"\r\n";
        for (const TidiedLine& kept : each.lines) out += kept.text + u"\r\n";
    }
    units.text = out;
    return bytesOf(units);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsRun {
public:
    // The file is written before the plugin loads, which reads it.
    SettingsRun(const std::string& file)
        : host_(fuzz::freshHost(&file)),
          values_(valuesIn(host_.settingsPath())),
          checker_(host_, vocab::shownMenuRows(values_[UpgradesAt] != 0, values_[FinishAt] != 0), values_[SelectAt],
                   values_[BackAt]) {}

    void run(int writes) {
        uint32_t held[std::size(settingKeys)];
        host_.probe<void(uint32_t*)>("probeSettingValues")(held);
        for (size_t i = 0; i < std::size(settingKeys); ++i)
            if (held[i] != values_[i])
                fuzz::fail(std::string(settingKeys[i].key) + " read as " + std::to_string(held[i]) +
                           ", the INI layer answers " + std::to_string(values_[i]));
        const std::vector<std::vector<uint32_t>> extras = extrasIn(host_.settingsPath());
        for (int kind = 0; kind < vocab::KindCount; ++kind) {
            uint32_t hashes[32];
            const size_t count = host_.probe<size_t(int32_t, uint32_t*)>("probeExtraComponents")(kind, hashes);
            if (std::vector<uint32_t>(hashes, hashes + count) != extras[kind])
                fuzz::fail(std::string("the extra ") + vocab::KindKeyStems[kind] +
                           " hashes are not the ones the INI layer reads");
        }
        frames(1);
        // The switch is written through the menu: the menu hotkey must open
        // it and be none of its buttons, select must have a key, and the menu
        // is closed with Backspace (or, where that selects, the back key).
        const uint32_t menu = values_[MenuHotkeyAt], select = values_[SelectAt], back = values_[BackAt];
        const uint32_t closer = select != key::Backspace ? key::Backspace : back;
        if (menu >= 255 || select >= 255 || closer >= 255 || closer == select) return;
        for (uint32_t button : {select, back, key::Backspace, values_[UpAt], values_[DownAt]})
            if (menu == button) return;
        for (int i = 0; i < writes; ++i) writeSwitch(menu, select, closer, i >= 3);
    }

private:
    SimHost& host_;
    std::vector<uint32_t> values_;  // the settings as the INI layer reads the file, before any write
    fuzz::FrameChecker checker_;
    std::vector<SettingsCall> settingsCalls_;  // made in the frames since the last clear

    bool toggleEnabled() { return host_.probe<bool()>("probeSilencerToggleEnabled")(); }

    void key(uint32_t code, bool released) {
        host_.keyEvent(code, 1, 0, 0, 0, released, released);
        checker_.keyDelivered(code, 0, released, released);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            const Frame& frame = host_.runFrame();
            checker_.check(frame);
            settingsCalls_.insert(settingsCalls_.end(), frame.settingsCalls.begin(), frame.settingsCalls.end());
            host_.clearFrames();
        }
    }

    // Runs frames until done() holds, at most limit of them.
    template <typename Done>
    bool framesUntil(Done done, int limit = 40) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }

    // Why the file at path, left by a write of the switch as value on a file
    // that was before, does not read as the platform's rewrite leaves it;
    // empty when it does.
    std::string misread(const std::string& path, const std::string& before, const char* value) {
        const std::string expectedPath = host_.workDir() + "/tidied.ini";
        writeFile(expectedPath, tidiedWithSwitch(before, "Toggles", "SilencerToggle", value));
        for (const KeptKey& kept : settingKeys) {
            const Reading after = readingOf(path, kept), expected = readingOf(expectedPath, kept);
            if (!(after == expected))
                return std::string("after a write of the switch ") + kept.key + " reads " + describe(after) +
                       " where the old file, tidied with the switch written, reads " + describe(expected);
        }
        if (extrasIn(path) != extrasIn(expectedPath))
            return "after a write of the switch the [Components] list reads otherwise than the old file, tidied "
                   "with the switch written";
        return "";
    }

    void writeSwitch(uint32_t menu, uint32_t select, uint32_t closer, bool settled) {
        const std::string path = host_.settingsPath();
        const std::string before = host_.readSettings();
        const bool wasOn = toggleEnabled();
        const char* value = wasOn ? " 0" : " 1";
        key(menu, false);
        host_.advance(30);
        key(menu, true);
        frames(1);
        fuzz::require(checker_.menuOpen(), "menu hotkey did not open the menu");
        host_.probe<void(int32_t)>("probeSetHighlightedPlace")(0);
        settingsCalls_.clear();
        key(select, false);
        fuzz::require(framesUntil([&] { return toggleEnabled() != wasOn; }), "select did not flip the switch");
        key(select, true);
        key(closer, false);
        fuzz::require(framesUntil([&] { return !checker_.menuOpen(); }), "back did not close the menu");
        key(closer, true);

        // The select makes one settings call, the write, and reads nothing.
        const SettingsCall write{true, "Toggles", "SilencerToggle", value, 0, "./Brassfit.ini"};
        if (settingsCalls_.size() != 1 || !(settingsCalls_[0] == write)) {
            std::string made;
            for (const SettingsCall& call : settingsCalls_) made += "\n  " + call.describe();
            fuzz::fail("a select of the switch made " + std::to_string(settingsCalls_.size()) +
                       " settings calls, not the one write " + write.describe() + ":" + made);
        }
        const std::string after = host_.readSettings();
        const std::string wrong = misread(path, before, value);
        if (!wrong.empty()) fuzz::fail(wrong);
        // That one write leaves what the INI layer's own write leaves.
        const std::string direct = host_.workDir() + "/direct.ini";
        writeFile(direct, before);
        profileWriteString(direct.c_str(), "Toggles", "SilencerToggle", value);
        fuzz::require(after == readFile(direct), "the plugin's write differs from the INI layer's");

        // Once the layer's rewrites have settled the file, a write of the
        // switch changes one byte: its value, 0 to 1 or back. The first
        // rewrite tidies the file; it can leave a blank line where a key was
        // cut to nothing at a NUL, and the second drops that line. Where that
        // brings a UTF-8 mark to the file's start, the third reads the file
        // as UTF-8 (tests/profile/cases/write_utf8_mark_behind_a_blank_line.txt).
        if (settled) {
            fuzz::require(after.size() == before.size(), "a rewrite of our own file changed its size");
            size_t differing = 0;
            for (size_t i = 0; i < after.size(); ++i) {
                if (after[i] == before[i]) continue;
                ++differing;
                fuzz::require((after[i] == '0' && before[i] == '1') || (after[i] == '1' && before[i] == '0'),
                              "a rewrite of our own file changed a byte other than the switch");
            }
            if (differing != 1) fuzz::fail("a rewrite of our own file changed " + std::to_string(differing) + " bytes");
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    const int writes = in.u8() % 5;
    SettingsRun(in.rest()).run(writes);
    return 0;
}
