/*
 * Checks one recorded frame against one scenario step, giving an empty string when the frame
 * passes and otherwise a message about what was seen. checkFrame picks the test by the step's
 * check: native calls are compared with CallPatterns through matches, settings calls by equality,
 * and file calls by lexing each call's description and matching it word by word. Status, menu, row
 * and highlight checks read the frame with readFrame. Failure messages name the calls seen through
 * callList, describeCalls or each call's describe().
 */
#include "sim/scenario/frame_checks.h"

#include <algorithm>
#include <cstdlib>

#include "sim/frame_reader.h"

namespace scenario {

namespace {

// A call matches when it is of the pattern's native and, unless any arguments are allowed, has one
// slot per pattern argument, each meeting its kind. Int and Float compare the raw slot bits, not
// numbers with a tolerance; Out asks only for a non-zero slot.
bool matches(const CallPattern& pattern, const NativeCall& call) {
    if (call.info != pattern.info) return false;
    if (pattern.anyArguments) return true;
    if (call.slots.size() != pattern.args.size()) return false;
    for (size_t i = 0; i < pattern.args.size(); ++i) {
        const ArgPattern& arg = pattern.args[i];
        switch (arg.type) {
            case ArgPattern::Type::Any: break;
            case ArgPattern::Type::Int:
            case ArgPattern::Type::Float:
                if (call.slots[i] != arg.bits) return false;
                break;
            case ArgPattern::Type::Text:
                // Texts are looked up by argument position, so a call with fewer texts fails
                // instead of reading past the end.
                if (call.texts.size() <= i || call.texts[i] != arg.text) return false;
                break;
            case ArgPattern::Type::Out:
                if (call.slots[i] == 0) return false;
                break;
        }
    }
    return true;
}

// A word of a file call against the pattern's: _, the same number (in any
// base), or the same text; a quoted word only matches a quoted one.
bool wordMatches(const lexer::Token& pattern, const lexer::Token& word) {
    if (!pattern.quoted && pattern.text == "_") return true;
    if (pattern.quoted || word.quoted) return pattern.quoted == word.quoted && pattern.text == word.text;
    // Unquoted words compare as numbers through strtoull with base 0, so 16, 0x10 and 020 all
    // match.
    return std::strtoull(pattern.text.c_str(), nullptr, 0) == std::strtoull(word.text.c_str(), nullptr, 0);
}

bool fileCallMatches(const std::vector<lexer::Token>& pattern, const FileCall& call) {
    // The call's description is split by the same lexer that reads patterns, so both sides compare
    // word for word.
    const std::vector<lexer::Token> words = lexer::tokens(call.describe());
    // A CreateFile given a security record or a template says so in words no pattern has.
    if (words.size() != pattern.size() || words[0].text != pattern[0].text) return false;
    // Word 0, the call's name, was compared exactly above, so _ there matches no name; the rest go
    // through wordMatches.
    for (size_t i = 1; i < words.size(); ++i)
        if (!wordMatches(pattern[i], words[i])) return false;
    return true;
}

std::string patternText(const std::vector<lexer::Token>& pattern) {
    // Rebuilds the pattern as written, quoting quoted words again, for failure messages.
    std::string out;
    for (const lexer::Token& word : pattern)
        out += (out.empty() ? "" : " ") + (word.quoted ? quote(word.text) : word.text);
    return out;
}

// The frame's calls of one native, or all its calls when it made none of them.
std::string describeCalls(const Frame& frame, const NativeInfo* only) {
    std::string out;
    for (const NativeCall& call : frame.natives) {
        if (call.info != only) continue;
        out += (out.empty() ? "" : "; ") + call.describe();
    }
    return out.empty() ? callList(frame) : out;
}

}  // namespace

std::string callList(const Frame& frame) {
    // Names only, without arguments, in call order.
    if (frame.natives.empty()) return "(no natives)";
    std::string out;
    for (size_t i = 0; i < frame.natives.size(); ++i) {
        if (i > 0) out += ", ";
        out += frame.natives[i].name();
    }
    return out;
}

std::string checkFrame(const Step& step, const Frame& frame) {
    switch (step.check) {
        case Check::NoNatives: return frame.natives.empty() ? "" : "it called " + callList(frame);
        case Check::Call:
            // Passes if any call matches; only the first pattern is used.
            for (const NativeCall& call : frame.natives)
                if (matches(step.calls[0], call)) return "";
            return "no " + step.calls[0].source + " among: " + describeCalls(frame, step.calls[0].info);
        case Check::NoCall:
            for (const NativeCall& call : frame.natives)
                if (matches(step.calls[0], call)) return "it called " + call.describe();
            return "";
        case Check::Count: {
            size_t count = 0;
            for (const NativeCall& call : frame.natives) count += matches(step.calls[0], call) ? 1 : 0;
            // With two matching calls against an expected 3 it reports "called 2 times".
            return count == step.numbers[0] ? "" : step.calls[0].source + " called " + std::to_string(count) + " times";
        }
        case Check::Calls: {
            // The calls must match the patterns one for one and in order: the common prefix is
            // checked first, then a longer frame reports its first extra call and a shorter one
            // the first pattern not reached.
            const size_t n = std::min(frame.natives.size(), step.calls.size());
            for (size_t i = 0; i < n; ++i)
                if (!matches(step.calls[i], frame.natives[i]))
                    return "call " + std::to_string(i) + " is " + frame.natives[i].describe() + ", expected " +
                           step.calls[i].source;
            if (frame.natives.size() > n) return "an extra call " + frame.natives[n].describe();
            if (step.calls.size() > n) return "it stopped before " + step.calls[n].source;
            return "";
        }
        case Check::Sequence: {
            // The patterns must appear as an unbroken run anywhere in the frame, each start being
            // tried; other calls may come before or after but not between. A frame with fewer
            // calls than patterns tries no start and fails.
            for (size_t start = 0; start + step.calls.size() <= frame.natives.size(); ++start) {
                size_t i = 0;
                while (i < step.calls.size() && matches(step.calls[i], frame.natives[start + i])) ++i;
                if (i == step.calls.size()) return "";
            }
            return "the calls from " + step.calls[0].source + " on are not made one after another: " + callList(frame);
        }
        case Check::SettingsCalls: {
            const std::vector<SettingsCall>& made = frame.settingsCalls;
            // The same prefix-then-length rule as Calls, comparing whole settings calls with ==.
            const size_t n = std::min(made.size(), step.settingsCalls.size());
            for (size_t i = 0; i < n; ++i)
                if (!(made[i] == step.settingsCalls[i]))
                    return "settings call " + std::to_string(i) + " is " + made[i].describe() + ", expected " +
                           step.settingsCalls[i].describe();
            if (made.size() > n)
                return "an extra settings call " + made[n].describe() + " (of " + std::to_string(made.size()) + ")";
            if (step.settingsCalls.size() > n) return "no settings call " + step.settingsCalls[n].describe();
            return "";
        }
        case Check::FileCalls: {
            const std::vector<FileCall>& made = frame.fileCalls;
            // The same rule again, with each file call matched against its word pattern.
            const size_t n = std::min(made.size(), step.fileCalls.size());
            for (size_t i = 0; i < n; ++i)
                if (!fileCallMatches(step.fileCalls[i], made[i]))
                    return "file call " + std::to_string(i) + " is " + made[i].describe() + ", expected " +
                           patternText(step.fileCalls[i]);
            if (made.size() > n)
                return "an extra file call " + made[n].describe() + " (of " + std::to_string(made.size()) + ")";
            if (step.fileCalls.size() > n) return "no file call " + patternText(step.fileCalls[n]);
            return "";
        }
        case Check::Status: {
            const std::optional<std::string> shown = readFrame(frame).status;
            // step.none asks that no status be drawn; otherwise a status must be drawn whose bytes
            // equal step.bytes exactly.
            if (step.none) return shown ? "status " + quote(*shown) + " drawn" : "";
            if (!shown) return "no status drawn";
            return *shown == step.bytes ? "" : "status " + quote(*shown) + " drawn";
        }
        case Check::Menu: {
            const bool open = readFrame(frame).menu.open;
            // State 1 asks for an open menu, any other value for a closed one.
            if (open == (step.state == 1)) return "";
            return open ? "the menu is drawn" : "no menu drawn (" + callList(frame) + ")";
        }
        case Check::Row: {
            const MenuView menu = readFrame(frame).menu;
            // The mark means 1 on, 0 off, 2 a counted mark checked against step.bytes, 3 dim; any
            // other value reads as not drawn. The counted text is the tint mark for the tint row
            // and the colour mark otherwise.
            const int mark = menu.rowMark[step.numbers[0]];
            const std::string& counted =
                step.numbers[0] == static_cast<uint32_t>(vocab::TintRow) ? menu.tintMark : menu.colourMark;
            const int row = static_cast<int>(step.numbers[0]);
            // A dim row is grey, but where it is highlighted: that row keeps the active style.
            const bool greyAsDim = menu.rowGrey[row] || menu.activeRow == row;
            // The expected mark must be shown; a counted mark must also show the expected text,
            // and a dim mark needs the row grey or highlighted.
            if (mark == step.state && (mark != 2 || counted == step.bytes) && (mark != 3 || greyAsDim)) return "";
            return std::string("row ") + std::to_string(step.numbers[0]) + " is " +
                   (mark == 1   ? "on"
                    : mark == 0 ? "off"
                    : mark == 2 ? quote(counted)
                    : mark == 3 ? (greyAsDim ? "dim" : "marked [-] but not grey")
                                : "not drawn");
        }
        case Check::Active: {
            const int active = readFrame(frame).menu.activeRow;
            if (active == static_cast<int>(step.numbers[0])) return "";
            // A negative active row means none is highlighted.
            return active < 0 ? "no row highlighted" : "row " + std::to_string(active) + " highlighted";
        }
    }
    // Reached only for a check value no case names, and such a step passes.
    return "";
}

}  // namespace scenario
