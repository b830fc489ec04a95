// Parser and executor of scenario files.
//
// FORMAT. One command a line; blank lines and lines starting with '#' are
// skipped. Words are separated by blanks; a "quoted string" is one word and
// takes the escapes \\ \" \r \n \t \s (blank) \0 and \xHH, so any byte
// (a CR LF settings file, say) can be written. Where a command takes bytes,
// several strings on the line are joined. Numbers are decimal, may be
// negative (taken modulo 2^32) or 0x-hexadecimal. A file holds any number of
// scenarios, each starting with
//     scenario NAME
// and running to the next one. Every scenario starts on a fresh host: nothing
// loaded, no settings file, the default world, clock 100000, frame step 16.
//
// World (may be changed at any time; natives are answered from it):
//     weapon HASH | player HANDLE | screen W H | text-lines N | line-height FLOAT
//     accept COMPONENT... | accept none      components the held weapon takes (added)
//     attach COMPONENT... | attach none      components on it (added)
//     detach COMPONENT...                    taken off it
//   A COMPONENT is a number or one of silencer (0x65EA7EBB), magazine
//   (0x249A17D5), grip (0x0C164F53), flashlight (0x359B7AAE), scope (0x9D2FBF29).
// Settings file "./Brassfit.ini":
//     settings none | settings "BYTES"...    remove it / write exactly these bytes
// Clock:
//     step MS          clock added after each frame
//     clock TICK       set the clock (any 32-bit value, 0xFFFFFF00 say)
//     advance MS       move the clock without running a frame
// Plugin:
//     load | unload    map it (settings read, DllMain attach) / DllMain detach and unmap;
//                      an unload fails the scenario unless script and handler got unregistered
// Controller (what the host's control natives answer for pad group 2):
//     input keyboard | input controller      where the last input came from (keyboard at first)
//     control-press CONTROL...               held from now on, and just pressed in the next frame
//     control-release CONTROL...             no longer held
//   A CONTROL is a number (0..359) or one of PAD-A (201), PAD-B (202),
//   DPAD-UP (188), DPAD-DOWN (187), DPAD-LEFT (189), RB (206).
// Keyboard, at the current clock (KEY: a number, F1..F12, NUM0..NUM9, BACKSPACE, A..Z):
//     press KEY                 key down:   (KEY, 1, 0, 0, 0, 0, 0)
//     release KEY               key up:     (KEY, 1, 0, 0, 0, 1, 1)
//     key KEY REPEATS SCAN EXTENDED ALT WASDOWN RELEASED   any event, all seven arguments
// Frames:
//     frames N         run N frames
//     run MS           run frames until at least MS of clock have passed
//     mark NAME        name the last frame run (Outcome::marks)
//   The frames of the latest "frames" or "run" are the batch that frame
//   expectations look at.
// Expectations about frames:  expect [WHICH] CHECK
//   WHICH: last (the default: last frame of the batch), first, every, any,
//          no (no frame of the batch), frame N (N-th frame of the scenario,
//          from 0), mark NAME
//   CHECK: no-natives                 the frame called no native
//          call NAME(ARG, ...)        it made this call (NAME alone: with any arguments)
//          no-call NAME(ARG, ...)     it did not
//          count NAME N               it called NAME N times
//          calls ... end              exactly these calls in this order, one a line
//          sequence ... end           these calls one right after another, anywhere in the frame
//          status "TEXT" | status none   the status message drawn (centred at 0.5, 0.5)
//          menu open | menu closed    the menu title drawn or not
//          row N on|off|hidden        row N (0..5) drawn with [ON] / [OFF] / not drawn
//          active N                   row N drawn highlighted
//   ARG: an integer, a float (compared bit for bit: write it as %.9g prints
//        it, or as bits:0xHHHHHHHH), a "text", &out for an out-address, _ for anything.
// Other expectations:
//     expect attached COMPONENT... | expect attached none   exactly these on the weapon
//     expect file "BYTES"... | expect file none              the settings file, byte for byte
//     expect settings menu=N silencer=N toggle=0|1
//         the plugin must be unloaded; loads it afresh (reading the file again)
//         in a scratch world, finds which key opens the menu and which toggles
//         the silencer by releasing every key 0..254, reads the switch from
//         menu row 0, and unloads it again (world and clock are restored). A
//         value of 255 or more means no key does it. A host that can look
//         inside the plugin also compares the exact values.
//     expect problem "TEXT"      the host reported a problem containing TEXT
// A scenario meant to fail:
//     fails "TEXT"     it passes only when it fails with a reason containing TEXT
//   Any other problem the host reports (unknown native, wrong argument count,
//   scriptWait given anything but 0, no unregistration on unload...) fails
//   the scenario.
#include "scenario.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace scenario {

namespace {

// ---------------------------------------------------------------- values

constexpr uint32_t ScanSilencer = 0x65EA7EBBu;
// Every scenario starts with the clock at this tick and with this many milliseconds added per
// frame.
constexpr uint32_t DefaultClock = 100000;
constexpr uint32_t DefaultStep = 16;
// The number of key codes the settings read-back releases, 0 to 254. A hotkey value of this or
// above counts as no key at all.
constexpr uint32_t KeyCount = 255;

// The title and captions menuView looks for. A drawn row must equal its caption once its [ON] or
// [OFF] suffix and trailing blanks are removed.
const char* const MenuTitleText = "Brassfit by Tolvane";
const char* const RowCaptions[6] = {
    "Silencer EZ Toggle (Default: 'O')", "Silencer Attachment",   "Magazine Attachment",
    "Grip Attachment",                   "Flashlight Attachment", "Scope Attachment",
};
// A row drawn at exactly this text scale counts as the highlighted row.
constexpr float ActiveRowScale = 0.4f;

// Maps a word of a scenario line to a number. The tables are searched in order before the word is
// tried as a number.
struct NamedValue {
    const char* name;
    uint32_t value;
};

// Words accepted wherever a COMPONENT is expected; any other word must be a number.
const NamedValue ComponentNames[] = {
    {"silencer", 0x65EA7EBBu}, {"magazine", 0x249A17D5u},   {"grip", 0x0C164F53u},
    {"flashlight", 0x359B7AAEu}, {"scope", 0x9D2FBF29u},
};

// Words accepted wherever a CONTROL is expected. Other words go through number, so a control may
// also be written in decimal or hexadecimal.
const NamedValue ControlNames[] = {
    {"PAD-A", 201}, {"PAD-B", 202}, {"DPAD-UP", 188}, {"DPAD-DOWN", 187}, {"DPAD-LEFT", 189}, {"RB", 206},
};

// Float arguments are compared by their IEEE bits, so 0.0 and -0.0 differ while identical NaN bits
// match. memcpy reads the bits without breaking aliasing rules.
uint32_t floatBitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// ---------------------------------------------------------------- steps

enum class Kind {
    // One kind per command. The parser maps each verb to one of these (press, release and key all
    // map to Key), and Executor::execute switches on it.
    Weapon, Player, Screen, TextLines, LineHeight, Accept, Attach, Detach,
    Settings, FrameStep, Clock, Advance, Load, Unload, Key, Frames, Run, Mark, Input, ControlPress,
    ControlRelease,
    // The expect kinds. ExpectFrame covers every check that looks at recorded frames and leaves
    // the choice of frames to Which.
    ExpectFrame, ExpectAttached, ExpectFile, ExpectSettings, ExpectProblem,
};

// Which frames an expectation looks at: Index is "frame N", Mark is "mark NAME", and the rest
// choose from the latest batch.
enum class Which { Last, First, Every, Any, No, Index, Mark };

// The check that Executor::checkFrame applies to each chosen frame.
enum class Check { NoNatives, Call, NoCall, Count, Calls, Sequence, Status, Menu, Row, Active };

// One expected argument of a call pattern. Any matches every value, and Out matches any non-zero
// address.
struct ArgPattern {
    enum class Type { Any, Int, Float, Text, Out } type = Type::Any;
    uint32_t bits = 0;  // Int: the 32-bit value; Float: the IEEE bits
    std::string text;
};

// A parsed NAME or NAME(ARGS) pattern. source is the text as written, for failure messages; info
// is the native found by name; anyArguments is set when no parentheses were given.
struct CallPattern {
    std::string source;
    const NativeInfo* info = nullptr;
    bool anyArguments = false;
    std::vector<ArgPattern> args;
};

}  // namespace

// One parsed command line; which fields are used depends on kind. numbers holds the arguments:
// seven for a key event, the components for accept and attach, one for most others. source holds
// the line as written.
struct Step {
    Kind kind = Kind::Load;
    int line = 0;
    std::string source;
    std::vector<uint32_t> numbers;
    float real = 0.0f;
    // none marks the bare word none where a command takes it: a settings file to remove, a
    // component set to clear or expect empty, or status none.
    bool none = false;
    // bytes holds the joined quoted strings of settings and expect file, the status text, or the
    // text expect problem looks for.
    std::string bytes;
    // The mark name, used by both mark and expect mark.
    std::string name;
    // Frame expectations.
    Which which = Which::Last;
    // The frame number for expect frame N, counted from 0 over the whole scenario.
    uint32_t index = 0;
    Check check = Check::NoNatives;
    // One pattern for call, no-call and count; for calls and sequence, one pattern per line up to
    // end.
    std::vector<CallPattern> calls;
    int state = 0;  // menu open 1 / closed 0; row on 1 / off 0 / hidden -1; status: none when `none`
    // Settings expectation.
    SettingsValues settings;
};

namespace {

// ---------------------------------------------------------------- parsing

struct Token {
    std::string text;
    // Tells a quoted "none", which is data, from the bare word none.
    bool quoted = false;
};

// Turns words into values and reports errors as ParseError, naming the file and the line set by
// setLine. parse sets the line before each command, and inside calls/sequence blocks before each
// inner line.
class Parser {
public:
    Parser(const std::string& fileName) : file_(fileName) {}

    // Never returns. Every parse error leaves through this throw, so a file stops at its first
    // error.
    [[noreturn]] void error(const std::string& message) const {
        throw ParseError(file_ + ":" + std::to_string(line_) + ": " + message);
    }

    void setLine(int line) { line_ = line; }

    // Returns -1 for a character that is not a hexadecimal digit.
    int hexDigit(char c) const {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads a quoted string starting at text[pos] == '"'; leaves pos after the closing quote.
    std::string quoted(const std::string& text, size_t& pos) const {
        std::string out;
        // Steps past the opening quote. The loop ends at the first quote that is not consumed as
        // part of an escape.
        ++pos;
        while (pos < text.size() && text[pos] != '"') {
            char c = text[pos++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the very end of the line has no escape character left to read.
            if (pos >= text.size()) error("unfinished escape");
            char e = text[pos++];
            switch (e) {
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                case 'r': out += '\r'; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 's': out += ' '; break;
                // \0 puts a NUL byte into the string, which std::string keeps like any other byte.
                case '0': out += '\0'; break;
                case 'x': {
                    // Both digits must be present and hexadecimal; for example, \x7F gives 7*16+15
                    // = 127.
                    if (pos + 1 >= text.size() || hexDigit(text[pos]) < 0 || hexDigit(text[pos + 1]) < 0)
                        error("\\x needs two hexadecimal digits");
                    out += static_cast<char>(hexDigit(text[pos]) * 16 + hexDigit(text[pos + 1]));
                    pos += 2;
                    break;
                }
                default: error(std::string("unknown escape \\") + e);
            }
        }
        // Reaching the end of the line without a closing quote is an error.
        if (pos >= text.size()) error("unterminated string");
        ++pos;
        return out;
    }

    // Splits at blanks and tabs only. A quote opens a quoted word only at a word's start, so a
    // quote inside an unquoted word stays part of that word, and "a""b" becomes two words.
    std::vector<Token> tokens(const std::string& text) const {
        std::vector<Token> out;
        size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == ' ' || text[pos] == '\t') {
                ++pos;
                continue;
            }
            Token token;
            if (text[pos] == '"') {
                token.text = quoted(text, pos);
                token.quoted = true;
            } else {
                size_t end = pos;
                while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
                token.text = text.substr(pos, end - pos);
                pos = end;
            }
            out.push_back(token);
        }
        return out;
    }

    // Decimal (possibly negative, taken modulo 2^32) or 0x-hexadecimal.
    uint32_t number(const std::string& word) const {
        // An empty word has no digits; namedNumber reaches this case for "menu=".
        if (word.empty()) error("a number is missing");
        const char* begin = word.c_str();
        char* end = nullptr;
        unsigned long long value = 0;
        // "0x" followed by at least one more character is hexadecimal. A bare "0x" goes to the
        // decimal branch and fails there on the x.
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
            value = std::strtoull(begin + 2, &end, 16);
            if (value > 0xFFFFFFFFull) error("number too large: " + word);
        } else if (word[0] == '-') {
            long long negative = std::strtoll(begin, &end, 10);
            // Negatives down to -2^31 are allowed and wrap: -1 becomes 0xFFFFFFFF after the cast
            // to 32 bits.
            if (negative < -2147483648LL) error("number too small: " + word);
            value = static_cast<unsigned long long>(negative);
        } else {
            value = std::strtoull(begin, &end, 10);
            // Values up to 0xFFFFFFFF are kept, so 4294967296 is rejected.
            if (value > 0xFFFFFFFFull) error("number too large: " + word);
        }
        // The whole word must be consumed. "12x" stops strtoull at the x and fails, and "0xg"
        // parses nothing after the 0x, leaving end at begin + 2.
        if (end == begin || *end != '\0' || (word[0] == '0' && word.size() > 2 && end == begin + 2))
            error("not a number: " + word);
        return static_cast<uint32_t>(value);
    }

    float real(const std::string& word) const {
        // bits:0xHHHHHHHH gives the float with exactly those IEEE bits. The part after "bits:"
        // goes through number.
        if (word.rfind("bits:", 0) == 0) {
            uint32_t bits = number(word.substr(5));
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        char* end = nullptr;
        // Anything strtof leaves unused, such as the f in "0.4f", makes the word not a float.
        float value = std::strtof(word.c_str(), &end);
        if (word.empty() || *end != '\0') error("not a float: " + word);
        return value;
    }

    uint32_t component(const std::string& word) const {
        for (const NamedValue& named : ComponentNames)
            if (word == named.name) return named.value;
        return number(word);
    }

    uint32_t control(const std::string& word) const {
        for (const NamedValue& named : ControlNames)
            if (word == named.name) return named.value;
        return number(word);
    }

    uint32_t key(const std::string& word) const {
        // A..Z are their character codes (A is 65), NUMn is 0x60 + n (NUM7 is 0x67), and Fn is
        // 0x6F + n (F5 is 0x74). Anything else is read as a number.
        if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return static_cast<uint32_t>(word[0]);
        if (word == "BACKSPACE") return 0x08;
        if (word.size() == 4 && word.rfind("NUM", 0) == 0 && word[3] >= '0' && word[3] <= '9')
            return 0x60u + static_cast<uint32_t>(word[3] - '0');
        // F13 is rejected here, while a bare "F" or "F0" goes on to number and fails there.
        if (word.size() >= 2 && word[0] == 'F' && word[1] >= '1' && word[1] <= '9') {
            uint32_t n = number(word.substr(1));
            if (n < 1 || n > 12) error("no such function key: " + word);
            return 0x6Fu + n;
        }
        return number(word);
    }

    // NAME, or NAME(ARG, ARG, ...), with the argument kinds the native takes.
    CallPattern call(const std::string& text) const {
        CallPattern pattern;
        pattern.source = text;
        // Without '(' the whole text is the name and any arguments match. Blanks between the name
        // and '(' are dropped.
        size_t open = text.find('(');
        std::string name = text.substr(0, open);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // The name must be a native the host knows, so a misspelt native is a parse error rather
        // than a check that never matches.
        pattern.info = findNativeByName(name);
        if (pattern.info == nullptr) error("no native called " + name);
        if (open == std::string::npos) {
            pattern.anyArguments = true;
            return pattern;
        }
        std::vector<std::string> raw;
        std::vector<bool> isText;
        // Walks the argument list character by character: raw collects each argument's text,
        // isText records whether it was quoted, and any tells whether the current argument has
        // started.
        size_t pos = open + 1;
        bool closed = false;
        std::string current;
        bool currentText = false;
        bool any = false;
        while (pos < text.size()) {
            char c = text[pos];
            // A quoted argument is decoded at once and pos ends after its closing quote. Only ','
            // or ')' may follow it directly.
            if (c == '"') {
                current = quoted(text, pos);
                currentText = true;
                any = true;
                continue;
            }
            if (c == ',' || c == ')') {
                // A ',' always ends an argument, so an empty one before it is an error. A ')' adds
                // an argument only if something followed the last separator, which makes NAME() an
                // empty list.
                if (any || c == ',') {
                    if (!currentText) {
                        while (!current.empty() && current.back() == ' ') current.pop_back();
                        if (current.empty()) error("an argument is missing in " + text);
                    }
                    raw.push_back(current);
                    isText.push_back(currentText);
                }
                current.clear();
                currentText = false;
                any = false;
                ++pos;
                if (c == ')') {
                    closed = true;
                    break;
                }
                continue;
            }
            // Blanks before an argument are skipped. Blanks inside it are kept, and trailing ones
            // are trimmed when it ends.
            if (c == ' ' && !any) {
                ++pos;
                continue;
            }
            if (currentText) error("text followed by more in " + text);
            current += c;
            any = true;
            ++pos;
        }
        if (!closed) error("missing ')' in " + text);
        while (pos < text.size() && text[pos] == ' ') ++pos;
        // Only blanks may follow the closing ')'.
        if (pos != text.size()) error("text after ')' in " + text);
        // The argument count must equal the native's, so a one-argument pattern for a two-argument
        // native fails here.
        if (raw.size() != pattern.info->args.size())
            error(name + " takes " + std::to_string(pattern.info->args.size()) + " arguments, " +
                  std::to_string(raw.size()) + " given");
        for (size_t i = 0; i < raw.size(); ++i) {
            ArgPattern arg;
            const ArgKind kind = pattern.info->args[i];
            // An unquoted _ matches anything, whatever the argument's kind, while a quoted "_" is
            // the literal text.
            if (!isText[i] && raw[i] == "_") {
                arg.type = ArgPattern::Type::Any;
            } else if (kind == ArgKind::Text) {
                if (!isText[i]) error("argument " + std::to_string(i) + " of " + name + " is a text");
                arg.type = ArgPattern::Type::Text;
                arg.text = raw[i];
            } else if (isText[i]) {
                error("argument " + std::to_string(i) + " of " + name + " is not a text");
            } else if (kind == ArgKind::OutInt) {
                // An out-argument accepts only &out, which then matches any non-zero address.
                if (raw[i] != "&out") error("argument " + std::to_string(i) + " of " + name + " is &out");
                arg.type = ArgPattern::Type::Out;
            } else if (kind == ArgKind::Float) {
                arg.type = ArgPattern::Type::Float;
                // Float patterns keep the parsed value's bits, so 0.4 matches only a slot holding
                // the same bits strtof gives for 0.4.
                arg.bits = floatBitsOf(real(raw[i]));
            } else {
                // Every other kind is an integer, compared with the call's slot as 32 bits, so -1
                // matches 0xFFFFFFFF.
                arg.type = ArgPattern::Type::Int;
                arg.bits = number(raw[i]);
            }
            pattern.args.push_back(arg);
        }
        return pattern;
    }

    // Joins every quoted word from position from onward; for example, settings "a" "\r\n" gives a,
    // CR, LF. A bare word among them is an error.
    std::string bytesOf(const std::vector<Token>& words, size_t from) const {
        if (from >= words.size()) error("bytes are missing: write them as \"...\"");
        std::string out;
        for (size_t i = from; i < words.size(); ++i) {
            if (!words[i].quoted) error("bytes are written as \"...\", not " + words[i].text);
            out += words[i].text;
        }
        return out;
    }

private:
    std::string file_;
    int line_ = 0;
};

// Splits "menu=116" into its value, checking the name.
uint32_t namedNumber(const Parser& parser, const std::string& word, const std::string& name) {
    // The word must start with NAME=, and the rest is read by number, so "menu=0x74" works and
    // "menu=" fails as a missing number.
    if (word.rfind(name + "=", 0) != 0) parser.error("expected " + name + "=N, got " + word);
    return parser.number(word.substr(name.size() + 1));
}

// The checks of one frame that are plain words (call, no-call and calls are read by parse).
void parseFrameCheck(Parser& parser, Step& step, const std::vector<Token>& words, size_t at) {
    if (at >= words.size()) parser.error("what to expect is missing");
    const std::string what = words[at].text;
    // args counts the words after the check word itself.
    const size_t args = words.size() - at - 1;
    auto needArgs = [&](size_t n) {
        if (args != n) parser.error(what + " takes " + std::to_string(n) + " word(s)");
    };
    step.kind = Kind::ExpectFrame;
    if (what == "no-natives") {
        needArgs(0);
        step.check = Check::NoNatives;
    } else if (what == "count") {
        needArgs(2);
        step.check = Check::Count;
        // count takes its pattern as a single word, so the pattern must be written without blanks,
        // as in count textDrawAt 3.
        step.calls.push_back(parser.call(words[at + 1].text));
        step.numbers.push_back(parser.number(words[at + 2].text));
    } else if (what == "status") {
        needArgs(1);
        step.check = Check::Status;
        // A quoted word is the expected text, and the bare word none expects no status at all.
        if (words[at + 1].quoted) {
            step.bytes = words[at + 1].text;
        } else if (words[at + 1].text == "none") {
            step.none = true;
        } else {
            parser.error("status takes \"TEXT\" or none");
        }
    } else if (what == "menu") {
        needArgs(1);
        step.check = Check::Menu;
        if (words[at + 1].text == "open") step.state = 1;
        else if (words[at + 1].text == "closed") step.state = 0;
        else parser.error("menu is open or closed");
    } else if (what == "row") {
        needArgs(2);
        step.check = Check::Row;
        step.numbers.push_back(parser.number(words[at + 1].text));
        // MenuView keeps six rows, so row numbers above 5 are refused here rather than indexing
        // past rowMark.
        if (step.numbers[0] > 5) parser.error("rows are 0..5");
        const std::string state = words[at + 2].text;
        if (state == "on") step.state = 1;
        else if (state == "off") step.state = 0;
        else if (state == "hidden") step.state = -1;
        else parser.error("a row is on, off or hidden");
    } else if (what == "active") {
        needArgs(1);
        step.check = Check::Active;
        step.numbers.push_back(parser.number(words[at + 1].text));
        if (step.numbers[0] > 5) parser.error("rows are 0..5");
    } else {
        parser.error("unknown expectation " + what);
    }
}

// The text of the line after its first n blank-separated words.
std::string afterWords(const std::string& line, size_t n) {
    // Skips n words and the blanks around them, then trims trailing blanks; for example, "expect
    // any call f(1, 2)" with n = 3 gives "f(1, 2)".
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::string out = line.substr(pos);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    return out;
}

}  // namespace

// Splits text into lines, skips blank lines and # comments, and turns each command into a Step on
// the scenario started last. calls and sequence blocks consume their lines up to end. Throws
// ParseError at the first bad line, naming fileName and the line.
std::vector<Scenario> parse(const std::string& text, const std::string& fileName) {
    std::vector<Scenario> scenarios;
    std::set<std::string> names;
    Parser parser(fileName);
    std::vector<std::string> lines;
    {
        size_t pos = 0;
        // pos <= size lets a final line without a newline count, and a text ending in a newline
        // adds one empty line, which is skipped like any blank. A CR before each newline is
        // dropped so CRLF files read alike.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            pos = end + 1;
        }
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        parser.setLine(lineNo);
        std::string line = lines[n];
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // Leading blanks are removed before tokenising, so step->source holds the command from its
        // verb on.
        line = line.substr(first);
        const std::vector<Token> words = parser.tokens(line);
        const std::string verb = words[0].text;
        // A line that starts with a quoted word has no verb.
        if (words[0].quoted) parser.error("a line starts with a command");

        if (verb == "scenario") {
            if (words.size() != 2 || words[1].quoted) parser.error("scenario takes one name");
            // Scenario names must be unique within a file; names in different files are not
            // compared.
            if (!names.insert(words[1].text).second) parser.error("a second scenario named " + words[1].text);
            Scenario scenario;
            scenario.name = words[1].text;
            scenario.file = fileName;
            scenario.line = lineNo;
            scenarios.push_back(scenario);
            continue;
        }
        // Every other command belongs to the latest scenario, so one must already have started.
        if (scenarios.empty()) parser.error("the first command must be \"scenario NAME\"");

        if (verb == "fails") {
            if (words.size() != 2 || !words[1].quoted) parser.error("fails \"TEXT\"");
            // expectedFailure is optional, and a second fails line in the same scenario is
            // refused.
            if (scenarios.back().expectedFailure) parser.error("a second fails line");
            scenarios.back().expectedFailure = words[1].text;
            continue;
        }

        // Each command gets its own Step. The lambdas below fill its numbers and none, and report
        // errors in the verb's name.
        auto step = std::make_shared<Step>();
        step->line = lineNo;
        step->source = line;
        const size_t args = words.size() - 1;
        auto needArgs = [&](size_t count) {
            if (args != count) parser.error(verb + " takes " + std::to_string(count) + " argument(s)");
        };
        auto numbersFrom = [&](size_t from) {
            for (size_t i = from; i < words.size(); ++i) step->numbers.push_back(parser.number(words[i].text));
        };
        auto componentsFrom = [&](size_t from, bool noneAllowed) {
            if (from >= words.size()) parser.error(verb + " needs components (or none)");
            // none is taken only as the sole word. "accept none" clears the set and adds nothing,
            // while in "attach none scope" none is read as a component and fails in number.
            if (noneAllowed && words.size() == from + 1 && words[from].text == "none") {
                step->none = true;
                return;
            }
            for (size_t i = from; i < words.size(); ++i) step->numbers.push_back(parser.component(words[i].text));
        };

        if (verb == "weapon" || verb == "player") {
            needArgs(1);
            step->kind = verb == "weapon" ? Kind::Weapon : Kind::Player;
            numbersFrom(1);
        } else if (verb == "screen") {
            needArgs(2);
            step->kind = Kind::Screen;
            numbersFrom(1);
        } else if (verb == "text-lines") {
            needArgs(1);
            step->kind = Kind::TextLines;
            numbersFrom(1);
        } else if (verb == "line-height") {
            needArgs(1);
            step->kind = Kind::LineHeight;
            step->real = parser.real(words[1].text);
        } else if (verb == "accept" || verb == "attach" || verb == "detach") {
            step->kind = verb == "accept" ? Kind::Accept : verb == "attach" ? Kind::Attach : Kind::Detach;
            // detach has no none form; it only takes components off.
            componentsFrom(1, verb != "detach");
        } else if (verb == "settings") {
            step->kind = Kind::Settings;
            // Only a bare none removes the file; a quoted "none" is four bytes of content.
            if (args == 1 && !words[1].quoted && words[1].text == "none") step->none = true;
            else step->bytes = parser.bytesOf(words, 1);
        } else if (verb == "step" || verb == "clock" || verb == "advance") {
            needArgs(1);
            step->kind = verb == "step" ? Kind::FrameStep : verb == "clock" ? Kind::Clock : Kind::Advance;
            numbersFrom(1);
        } else if (verb == "load" || verb == "unload") {
            needArgs(0);
            step->kind = verb == "load" ? Kind::Load : Kind::Unload;
        } else if (verb == "press" || verb == "release") {
            needArgs(1);
            step->kind = Kind::Key;
            const bool up = verb == "release";
            // press and release fill the seven key-event arguments: repeat 1, scan 0, extended 0
            // and alt 0, and for release wasDown and released are both 1.
            step->numbers = {parser.key(words[1].text), 1, 0, 0, 0, up ? 1u : 0u, up ? 1u : 0u};
        } else if (verb == "key") {
            needArgs(7);
            step->kind = Kind::Key;
            step->numbers.push_back(parser.key(words[1].text));
            numbersFrom(2);
            // The host takes the repeat count as 16 bits and the scan code as 8 bits, so larger
            // values are refused here.
            if (step->numbers[1] > 0xFFFF) parser.error("the repeat count is 16 bits");
            if (step->numbers[2] > 0xFF) parser.error("the scan code is 8 bits");
        } else if (verb == "input") {
            needArgs(1);
            step->kind = Kind::Input;
            // state 1 means the last input came from the keyboard.
            if (words[1].text == "keyboard") step->state = 1;
            else if (words[1].text == "controller") step->state = 0;
            else parser.error("input keyboard | input controller");
        } else if (verb == "control-press" || verb == "control-release") {
            if (args == 0) parser.error(verb + " needs controls");
            step->kind = verb == "control-press" ? Kind::ControlPress : Kind::ControlRelease;
            for (size_t i = 1; i < words.size(); ++i) step->numbers.push_back(parser.control(words[i].text));
        } else if (verb == "frames" || verb == "run") {
            needArgs(1);
            step->kind = verb == "frames" ? Kind::Frames : Kind::Run;
            numbersFrom(1);
        } else if (verb == "mark") {
            needArgs(1);
            step->kind = Kind::Mark;
            step->name = words[1].text;
        } else if (verb == "expect") {
            if (args == 0) parser.error("expect what?");
            const std::string second = words[1].text;
            if (second == "attached") {
                step->kind = Kind::ExpectAttached;
                componentsFrom(2, true);
            } else if (second == "file") {
                step->kind = Kind::ExpectFile;
                if (args == 2 && !words[2].quoted && words[2].text == "none") step->none = true;
                else step->bytes = parser.bytesOf(words, 2);
            } else if (second == "settings") {
                if (args != 4) parser.error("expect settings menu=N silencer=N toggle=0|1");
                step->kind = Kind::ExpectSettings;
                step->settings.menuHotkey = namedNumber(parser, words[2].text, "menu");
                step->settings.silencerHotkey = namedNumber(parser, words[3].text, "silencer");
                const uint32_t toggle = namedNumber(parser, words[4].text, "toggle");
                if (toggle > 1) parser.error("toggle is 0 or 1");
                step->settings.silencerToggle = toggle == 1;
            } else if (second == "problem") {
                if (args != 2 || !words[2].quoted) parser.error("expect problem \"TEXT\"");
                step->kind = Kind::ExpectProblem;
                step->bytes = words[2].text;
            } else {
                size_t at = 1;
                // An optional WHICH word comes first. Without it the check word is words[1] and
                // which stays Last.
                if (second == "last" || second == "first" || second == "every" || second == "any" || second == "no") {
                    step->which = second == "last"    ? Which::Last
                                  : second == "first" ? Which::First
                                  : second == "every" ? Which::Every
                                  : second == "any"   ? Which::Any
                                                      : Which::No;
                    at = 2;
                } else if (second == "frame" || second == "mark") {
                    // frame and mark each need their value and a check word after it.
                    if (args < 3) parser.error("expect " + second + " X CHECK");
                    if (second == "frame") {
                        step->which = Which::Index;
                        step->index = parser.number(words[2].text);
                    } else {
                        step->which = Which::Mark;
                        step->name = words[2].text;
                    }
                    at = 3;
                }
                if (at >= words.size()) parser.error("what to expect is missing");
                const std::string what = words[at].text;
                if (what == "call" || what == "no-call") {
                    step->kind = Kind::ExpectFrame;
                    step->check = what == "call" ? Check::Call : Check::NoCall;
                    // The pattern is taken from the raw line rather than from the words, since
                    // NAME(ARG, ARG) may contain blanks or quoted text that tokens would split
                    // apart.
                    std::string pattern = afterWords(line, at + 1);
                    if (pattern.empty()) parser.error(what + " needs NAME(ARGS)");
                    step->calls.push_back(parser.call(pattern));
                } else if (what == "calls" || what == "sequence") {
                    // Nothing may follow calls or sequence on its line. Each following non-blank,
                    // non-comment line is one pattern, up to a line that reads end.
                    if (at + 1 != words.size()) parser.error(what + " stands alone; the calls follow, then end");
                    step->kind = Kind::ExpectFrame;
                    step->check = what == "calls" ? Check::Calls : Check::Sequence;
                    bool ended = false;
                    // Advancing n here makes the outer loop resume after the end line, and each
                    // inner line gets its own line number in errors.
                    while (++n < lines.size()) {
                        parser.setLine(static_cast<int>(n + 1));
                        std::string inner = lines[n];
                        size_t from = inner.find_first_not_of(" \t");
                        if (from == std::string::npos || inner[from] == '#') continue;
                        inner = inner.substr(from);
                        while (!inner.empty() && (inner.back() == ' ' || inner.back() == '\t')) inner.pop_back();
                        if (inner == "end") {
                            ended = true;
                            break;
                        }
                        step->calls.push_back(parser.call(inner));
                    }
                    if (!ended) {
                        // A missing end is reported at the expect line rather than at the file's
                        // last line.
                        parser.setLine(lineNo);
                        parser.error(what + " without end");
                    }
                } else {
                    parseFrameCheck(parser, *step, words, at);
                }
            }
        } else {
            parser.error("unknown command " + verb);
        }
        // Every step is added to the scenario opened last.
        scenarios.back().steps.push_back(step);
    }
    return scenarios;
}

// ---------------------------------------------------------------- frame analysis

std::vector<DrawnText> drawnTexts(const Frame& frame) {
    // Style calls build up one pending text, and textBegin or textMeasureBegin starts its string.
    // textDrawAt emits the text only when textBegin opened it.
    std::vector<DrawnText> out;
    DrawnText current;
    enum class Building { None, Draw, Measure } building = Building::None;
    for (const NativeCall& call : frame.natives) {
        // Calls with no known native, or with a slot count unlike the native's, are skipped, so
        // each call read below has one slot per declared argument.
        if (call.info == nullptr || call.slots.size() != call.info->args.size()) continue;
        const std::string name = call.info->name;
        if (name == "textFont") {
            current.font = call.intArg(0);
        } else if (name == "textScale") {
            // The scale is textScale's second argument.
            current.scale = call.floatArg(1);
        } else if (name == "textColour") {
            for (int i = 0; i < 4; ++i) current.colour[i] = call.intArg(i);
        } else if (name == "textCentre") {
            current.centred = call.intArg(0) != 0;
        } else if (name == "textOutline") {
            current.outline = call.intArg(0) != 0;
        } else if (name == "textBegin") {
            building = Building::Draw;
            current.text.clear();
        } else if (name == "textMeasureBegin") {
            building = Building::Measure;
            current.text.clear();
        } else if (name == "textAddString") {
            // Strings added outside a begin are dropped.
            if (building != Building::None) current.text += call.texts[0];
        } else if (name == "textDrawAt") {
            if (building == Building::Draw) {
                current.x = call.floatArg(0);
                current.y = call.floatArg(1);
                out.push_back(current);
            }
            // After any textDrawAt, even one ending a measured text, style and text return to
            // DrawnText's defaults, so the next text must set its style again.
            current = DrawnText();
            building = Building::None;
        } else if (name == "textMeasureLines") {
            // Measuring the lines of a text also ends it and resets the style.
            current = DrawnText();
            building = Building::None;
        }
    }
    return out;
}

MenuView menuView(const Frame& frame) {
    // Example: the title sets open, and "Scope Attachment [ON]" drawn at scale 0.4 sets rowMark[5]
    // to 1 and activeRow to 5.
    MenuView view;
    for (const DrawnText& text : drawnTexts(frame)) {
        if (text.text == MenuTitleText) {
            view.open = true;
            continue;
        }
        std::string label = text.text;
        int mark;
        if (label.size() >= 5 && label.compare(label.size() - 5, 5, " [ON]") == 0) {
            mark = 1;
            label.resize(label.size() - 5);
        } else if (label.size() >= 6 && label.compare(label.size() - 6, 6, " [OFF]") == 0) {
            mark = 0;
            label.resize(label.size() - 6);
        } else {
            continue;
        }
        while (!label.empty() && label.back() == ' ') label.pop_back();
        for (int row = 0; row < 6; ++row) {
            if (label != RowCaptions[row]) continue;
            view.rowMark[row] = mark;
            // Only an exact 0.4 marks the highlight; if several rows use it, the last one drawn
            // wins.
            if (text.scale == ActiveRowScale) view.activeRow = row;
        }
    }
    return view;
}

std::optional<std::string> statusDrawn(const Frame& frame) {
    // The first text centred at exactly (0.5, 0.5) is the status; any later ones are ignored.
    for (const DrawnText& text : drawnTexts(frame))
        if (text.centred && text.x == 0.5f && text.y == 0.5f) return text.text;
    return std::nullopt;
}

// Writes bytes as a quoted scenario string using the escapes the parser reads, with \xHH for other
// control bytes and for bytes 0x7F and up. A reported value can therefore be pasted back into a
// scenario.
std::string quote(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// ---------------------------------------------------------------- execution

namespace {

// A call matches when it is the same native and, unless the pattern took any arguments, has as
// many slots as the pattern and every argument matches.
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
                // Integers and floats are both compared as the raw 32-bit slot.
                if (call.slots[i] != arg.bits) return false;
                break;
            case ArgPattern::Type::Text:
                // Text arguments are looked up by the argument's position in call.texts; a shorter
                // list counts as a mismatch.
                if (call.texts.size() <= i || call.texts[i] != arg.text) return false;
                break;
            case ArgPattern::Type::Out:
                // &out matches any address except 0.
                if (call.slots[i] == 0) return false;
                break;
        }
    }
    return true;
}

// Names only, without arguments, such as "textBegin, textAddString, textDrawAt".
std::string callList(const Frame& frame) {
    if (frame.natives.empty()) return "(no natives)";
    std::string out;
    for (size_t i = 0; i < frame.natives.size(); ++i) {
        if (i > 0) out += ", ";
        out += frame.natives[i].name();
    }
    return out;
}

std::string keyList(const std::vector<uint32_t>& keys) {
    // For example, {116, 79} gives "key 116, 79", and an empty list gives "no key".
    if (keys.empty()) return "no key";
    std::string out;
    for (uint32_t key : keys) out += (out.empty() ? "key " : ", ") + std::to_string(key);
    return out;
}

// Thrown to end a scenario with a failure.
struct Failure {
    // The scenario line the failure is reported at; run prefixes it with the file name.
    int line;
    std::string message;
};

// Runs one scenario's steps on a host and records frames and marks in outcome. A failed check
// records a soft failure and the steps go on. Host problems are collected after each step along
// with the line that caused them. At the end the first problem, or else the first soft failure, is
// thrown as the scenario's Failure.
class Executor {
public:
    Executor(const Scenario& scenario, Host& host, const RunOptions& options, Outcome& outcome)
        : scenario_(scenario), host_(host), options_(options), outcome_(outcome) {}

    void run() {
        // Clock and frame step are reset here, so a scenario does not depend on what a host starts
        // with.
        host_.setClock(DefaultClock);
        host_.setFrameStep(DefaultStep);
        line_ = scenario_.line;
        // Problems that arose before the first step are charged to the scenario line.
        collectProblems();
        for (const auto& step : scenario_.steps) {
            line_ = step->line;
            try {
                execute(*step);
            } catch (const Failure&) {
                // A Failure already carries its line and message, so it passes through unchanged.
                throw;
            } catch (const std::exception& error) {
                // Any other exception from the host fails the scenario at once, reported behind an
                // earlier problem if one was seen.
                collectProblems();
                failWithProblems(std::string("host: ") + error.what());
            }
            collectProblems();
        }
        // A plugin still loaded at the end is unloaded here, so missing unregistration is caught
        // even when the scenario never unloads. Its problems go to the scenario line.
        if (host_.loaded()) {
            line_ = scenario_.line;
            unload();
            collectProblems();
        }
        // Host problems win over soft failures, and in each case the earliest one is reported.
        if (!problems_.empty()) throw Failure{problems_.front().first, "host saw: " + problems_.front().second};
        if (softFailure_) throw *softFailure_;
    }

private:
    void collectProblems() {
        // Tags each new host problem with the line of the step that was running.
        for (std::string& problem : host_.takeProblems()) problems_.emplace_back(line_, std::move(problem));
    }

    void failWithProblems(const std::string& message) {
        // The first problem is reported first, with the message that triggered the failure after
        // it.
        if (!problems_.empty())
            throw Failure{problems_.front().first, "host saw: " + problems_.front().second + " (then: " + message + ")"};
        throw Failure{line_, message};
    }

    void fail(const std::string& message) {
        collectProblems();
        // With stopOnFailure, or once the host has reported a problem, the failure ends the
        // scenario. Otherwise only the first failure is kept and the steps go on.
        if (options_.stopOnFailure || !problems_.empty()) failWithProblems(message);
        if (!softFailure_) softFailure_ = Failure{line_, message};
    }

    void unload() {
        // Asks the host whether the script and keyboard handler are still registered. A leftover
        // is recorded as a problem, not a soft failure.
        host_.unload();
        if (host_.scriptRegistered()) problems_.emplace_back(line_, "the script was not unregistered on unload");
        if (host_.handlerRegistered())
            problems_.emplace_back(line_, "the keyboard handler was not unregistered on unload");
    }

    Frame frame() {
        Frame result = host_.runFrame();
        // A frame must end with scriptWait(0). A negative waitArgument means it did not call
        // scriptWait, and a positive one is the value it gave.
        if (result.waitArgument != 0) {
            // Problems the host already holds are collected first, so they stay ahead of this one.
            collectProblems();
            problems_.emplace_back(line_, result.waitArgument < 0
                                              ? std::string("the frame ended without scriptWait")
                                              : "scriptWait was given " + std::to_string(result.waitArgument));
        }
        return result;
    }

    void recordFrame() {
        outcome_.frames.push_back(frame());
        // onFrame gets the frame's index in outcome.frames, counted over the whole scenario.
        if (options_.onFrame) options_.onFrame(outcome_.frames.size() - 1, outcome_.frames.back(), host_.world());
    }

    void needLoaded(const char* what) {
        // The failure is soft unless fail throws, in which case the step that needed loading ends
        // here; otherwise it still goes on to the host.
        if (!host_.loaded()) fail(std::string(what) + " needs the plugin loaded");
    }

    // Applies one step: world commands change host_.world() directly, other commands call the
    // host, and expectations record mismatches through fail.
    void execute(const Step& step) {
        World& world = host_.world();
        switch (step.kind) {
            case Kind::Weapon: world.weapon = step.numbers[0]; break;
            case Kind::Player: world.player = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::Screen:
                world.screenWidth = static_cast<int32_t>(step.numbers[0]);
                world.screenHeight = static_cast<int32_t>(step.numbers[1]);
                break;
            case Kind::TextLines: world.textLines = static_cast<int32_t>(step.numbers[0]); break;
            case Kind::LineHeight: world.lineHeight = step.real; break;
            case Kind::Accept:
                // With none the set is cleared; numbers is then empty, so nothing is added.
                if (step.none) world.accepted.clear();
                world.accepted.insert(step.numbers.begin(), step.numbers.end());
                break;
            case Kind::Attach:
                if (step.none) world.attached.clear();
                world.attached.insert(step.numbers.begin(), step.numbers.end());
                break;
            case Kind::Detach:
                for (uint32_t component : step.numbers) world.attached.erase(component);
                break;
            case Kind::Input: world.lastInputKeyboard = step.state == 1; break;
            case Kind::ControlPress:
                for (uint32_t control : step.numbers) {
                    world.controlsHeld.insert(static_cast<int32_t>(control));
                    // A pressed control is both held and just pressed; control-release only takes
                    // it out of held.
                    world.controlsJustPressed.insert(static_cast<int32_t>(control));
                }
                break;
            case Kind::ControlRelease:
                for (uint32_t control : step.numbers) world.controlsHeld.erase(static_cast<int32_t>(control));
                break;
            case Kind::Settings:
                host_.writeSettings(step.none ? std::nullopt : std::optional<std::string>(step.bytes));
                break;
            case Kind::FrameStep:
                // step_ is kept for run, which needs to know whether the clock moves, and for
                // restoring after a settings read-back.
                step_ = step.numbers[0];
                host_.setFrameStep(step_);
                break;
            case Kind::Clock: host_.setClock(step.numbers[0]); break;
            // Adds in 32 bits, so the clock wraps: 0xFFFFFF00 advanced by 512 is 0x100.
            case Kind::Advance: host_.setClock(host_.now() + step.numbers[0]); break;
            case Kind::Load:
                // A second load is recorded as a failure; unless fail throws, host_.load still
                // runs afterwards.
                if (host_.loaded()) fail("the plugin is already loaded");
                host_.load();
                break;
            case Kind::Unload:
                needLoaded("unload");
                unload();
                break;
            case Kind::Key:
                needLoaded("a key event");
                host_.keyEvent(step.numbers[0], static_cast<uint16_t>(step.numbers[1]),
                               static_cast<uint8_t>(step.numbers[2]), static_cast<int32_t>(step.numbers[3]),
                               static_cast<int32_t>(step.numbers[4]), static_cast<int32_t>(step.numbers[5]),
                               static_cast<int32_t>(step.numbers[6]));
                break;
            case Kind::Frames:
                needLoaded("a frame");
                // The batch starts at the next frame. "frames 0" leaves it empty, so batch
                // expectations after it fail.
                batchStart_ = outcome_.frames.size();
                for (uint32_t i = 0; i < step.numbers[0]; ++i) recordFrame();
                break;
            case Kind::Run: {
                needLoaded("a frame");
                batchStart_ = outcome_.frames.size();
                // The do-while always runs at least one frame, and the unsigned difference counts
                // time across a wrap. From 0xFFFFFFF0 with step 16, run 32 stops after two frames,
                // when now is 16.
                const uint32_t start = host_.now();
                do {
                    recordFrame();
                } while (host_.now() - start < step.numbers[0] && step_ != 0);
                // With a frame step of 0 the clock never moves, so the loop stops after one frame
                // and any nonzero run fails.
                if (step_ == 0 && step.numbers[0] > 0) fail("run with a frame step of 0 would not end");
                break;
            }
            case Kind::Mark:
                if (outcome_.frames.empty()) fail("mark before any frame");
                else outcome_.marks[step.name] = outcome_.frames.size() - 1;
                break;
            case Kind::ExpectFrame: expectFrames(step); break;
            case Kind::ExpectAttached: {
                // The attached set must equal the listed components exactly, and "expect attached
                // none" wants it empty.
                std::set<uint32_t> wanted(step.numbers.begin(), step.numbers.end());
                if (world.attached != wanted) fail("attached: " + components(world.attached) +
                                                   ", expected " + components(wanted));
                break;
            }
            case Kind::ExpectFile: {
                // The file is read through the host. none expects it to be absent; otherwise its
                // bytes must match exactly.
                const std::optional<std::string> bytes = host_.readSettings();
                if (step.none && bytes) fail("the settings file exists: " + quote(*bytes));
                else if (!step.none && !bytes) fail("there is no settings file, expected " + quote(step.bytes));
                else if (!step.none && *bytes != step.bytes)
                    fail("settings file is " + quote(*bytes) + ", expected " + quote(step.bytes));
                break;
            }
            case Kind::ExpectSettings: expectSettings(step.settings); break;
            case Kind::ExpectProblem: {
                // Problems are collected first so one raised by the last step can be found. The
                // first match is removed so it no longer fails the scenario at the end, and if
                // none matches the scenario fails at once.
                collectProblems();
                auto found = std::find_if(problems_.begin(), problems_.end(), [&](const auto& problem) {
                    return problem.second.find(step.bytes) != std::string::npos;
                });
                if (found == problems_.end()) {
                    std::string seen;
                    for (const auto& problem : problems_) seen += (seen.empty() ? "" : "; ") + problem.second;
                    throw Failure{line_, "no problem like " + quote(step.bytes) +
                                             (seen.empty() ? std::string(" was seen") : " among: " + seen)};
                }
                problems_.erase(found);
                break;
            }
        }
    }

    static std::string components(const std::set<uint32_t>& set) {
        // Components print as 0x%08X in ascending order, or as none.
        if (set.empty()) return "none";
        std::string out;
        char buffer[16];
        for (uint32_t component : set) {
            std::snprintf(buffer, sizeof buffer, "0x%08X", component);
            out += (out.empty() ? "" : " ") + std::string(buffer);
        }
        return out;
    }

    // Empty when the frame passes the check; else what it shows instead.
    std::string checkFrame(const Step& step, const Frame& frame) const {
        switch (step.check) {
            case Check::NoNatives:
                return frame.natives.empty() ? "" : "it called " + callList(frame);
            case Check::Call:
                for (const NativeCall& call : frame.natives)
                    if (matches(step.calls[0], call)) return "";
                // The message lists only the calls of the wanted native, with their arguments, or
                // every call name when that native was not called.
                return "no " + step.calls[0].source + " among: " + describeCalls(frame, step.calls[0].info);
            case Check::NoCall:
                for (const NativeCall& call : frame.natives)
                    if (matches(step.calls[0], call)) return "it called " + call.describe();
                return "";
            case Check::Count: {
                size_t count = 0;
                for (const NativeCall& call : frame.natives) count += matches(step.calls[0], call) ? 1 : 0;
                // For example, count f 2 against a frame that calls f three times reports "f
                // called 3 times".
                return count == step.numbers[0] ? "" : step.calls[0].source + " called " + std::to_string(count) + " times";
            }
            case Check::Calls: {
                // Compares the two lists position by position up to the shorter one, then reports
                // an extra or missing call. Two matching calls against three expected gives "it
                // stopped before" the third.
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
                // Tries every start position for a run of consecutive matching calls; an empty
                // pattern list matches at once.
                for (size_t start = 0; start + step.calls.size() <= frame.natives.size(); ++start) {
                    size_t i = 0;
                    while (i < step.calls.size() && matches(step.calls[i], frame.natives[start + i])) ++i;
                    if (i == step.calls.size()) return "";
                }
                return "the calls from " + step.calls[0].source + " on are not made one after another: " +
                       callList(frame);
            }
            case Check::Status: {
                const std::optional<std::string> shown = statusDrawn(frame);
                // status none passes only when no centred status is drawn.
                if (step.none) return shown ? "status " + quote(*shown) + " drawn" : "";
                if (!shown) return "no status drawn";
                return *shown == step.bytes ? "" : "status " + quote(*shown) + " drawn";
            }
            case Check::Menu: {
                const bool open = menuView(frame).open;
                // state 1 wants the title drawn, and 0 wants it absent.
                if (open == (step.state == 1)) return "";
                return open ? "the menu is drawn" : "no menu drawn (" + callList(frame) + ")";
            }
            case Check::Row: {
                // Row numbers were limited to 0..5 during parsing, so the index stays inside
                // rowMark.
                const int mark = menuView(frame).rowMark[step.numbers[0]];
                if (mark == step.state) return "";
                return std::string("row ") + std::to_string(step.numbers[0]) + " is " +
                       (mark == 1 ? "on" : mark == 0 ? "off" : "not drawn");
            }
            case Check::Active: {
                const int active = menuView(frame).activeRow;
                // Only one row counts as highlighted: the last one drawn at the active scale.
                if (active == static_cast<int>(step.numbers[0])) return "";
                return active < 0 ? "no row highlighted" : "row " + std::to_string(active) + " highlighted";
            }
        }
        return "";
    }

    static std::string describeCalls(const Frame& frame, const NativeInfo* only) {
        std::string out;
        for (const NativeCall& call : frame.natives) {
            if (call.info != only) continue;
            out += (out.empty() ? "" : "; ") + call.describe();
        }
        // Falls back to the frame's whole call list when the native was not called at all.
        return out.empty() ? callList(frame) : out;
    }

    void expectFrames(const Step& step) {
        std::vector<size_t> chosen;
        const size_t total = outcome_.frames.size();
        switch (step.which) {
            case Which::Index:
                // expect frame N counts over all frames of the scenario, not just the latest
                // batch.
                if (step.index >= total) return fail("there is no frame " + std::to_string(step.index));
                chosen.push_back(step.index);
                break;
            case Which::Mark: {
                auto found = outcome_.marks.find(step.name);
                if (found == outcome_.marks.end()) return fail("no mark " + step.name);
                chosen.push_back(found->second);
                break;
            }
            default:
                // batchStart_ starts past any frame count, so an expectation before the first
                // frames or run fails here, as does one after frames 0.
                if (batchStart_ >= total) return fail("no frames have been run for this expectation");
                if (step.which == Which::Last) chosen.push_back(total - 1);
                else if (step.which == Which::First) chosen.push_back(batchStart_);
                else
                    for (size_t i = batchStart_; i < total; ++i) chosen.push_back(i);
        }
        if (chosen.empty()) return;
        // The step's line without its leading word, used in the message.
        const std::string what = step.source.substr(step.source.find(' ') + 1);
        // Any and No stop at the first frame that passes. Any fails when no frame passes, and No
        // fails when one does, giving its index.
        if (step.which == Which::Any || step.which == Which::No) {
            size_t hit = total;
            std::string lastWhy;
            for (size_t index : chosen) {
                std::string why = checkFrame(step, outcome_.frames[index]);
                if (why.empty()) {
                    hit = index;
                    break;
                }
                lastWhy = why;
            }
            if (step.which == Which::Any && hit == total)
                fail("no frame of " + std::to_string(chosen.size()) + " passes (" + what + "); last: " + lastWhy);
            if (step.which == Which::No && hit != total)
                fail("frame " + std::to_string(hit) + " passes, none should (" + what + ")");
            return;
        }
        for (size_t index : chosen) {
            // For Last, First, Every, Index and Mark every chosen frame must pass. Each failing
            // frame calls fail, and unless that throws only the first failure is kept.
            std::string why = checkFrame(step, outcome_.frames[index]);
            if (!why.empty()) fail("frame " + std::to_string(index) + ": " + why);
        }
    }

    // Which keys open the menu and toggle the silencer, on a fresh load.
    struct Observed {
        // Keys 0..254 whose release opened the menu, in key order; silencerKeys likewise holds the
        // keys whose first frame toggled the silencer.
        std::vector<uint32_t> menuKeys;
        std::vector<uint32_t> silencerKeys;
        int toggle = -1;  // row 0's mark, -1 when the menu never opened
        // The plugin's own values when the host can read them, otherwise empty.
        std::optional<SettingsValues> exact;
    };

    // A frame toggles the silencer when giveComponent or removeComponent is called with the
    // silencer component as its third argument.
    static bool togglesSilencer(const Frame& frame) {
        for (const NativeCall& call : frame.natives) {
            if (call.info == nullptr || call.slots.size() != 3) continue;
            const std::string name = call.info->name;
            if ((name == "giveComponent" || name == "removeComponent") && call.uintArg(2) == ScanSilencer) return true;
        }
        return false;
    }

    Observed readBack() {
        // The world and clock are saved by value and restored on every path, including an
        // exception, so the read-back leaves the scenario's state as it was.
        const World saved = host_.world();
        const uint32_t savedClock = host_.now();
        World& world = host_.world();
        // A scratch world in which a silencer toggle can happen and be seen: the weapon accepts
        // the silencer, nothing is attached, and the screen is 1920x1080 with one text line.
        world.accepted = {ScanSilencer};
        world.attached.clear();
        world.screenWidth = 1920;
        world.screenHeight = 1080;
        world.textLines = 1;
        host_.setFrameStep(DefaultStep);
        Observed seen;
        std::string stuck;
        try {
            host_.load();
            // The plugin is loaded afresh, so it reads the settings file as it stands at this
            // moment.
            seen = scanKeys(stuck);
        } catch (...) {
            restore(saved, savedClock);
            throw;
        }
        restore(saved, savedClock);
        // A menu that would not close is reported only after the world has been restored.
        if (!stuck.empty()) fail(stuck);
        return seen;
    }

    // Releases every key in turn on the freshly loaded plugin; stuck says
    // why when a menu it opened would not close again.
    Observed scanKeys(std::string& stuck) {
        Observed seen;
        // The exact values are read right after load, before any frame runs.
        seen.exact = host_.peekSettings();
        // One frame runs before the first key event.
        frame();
        for (uint32_t key = 0; key < KeyCount; ++key) {
            // Each key gets the same event as release KEY: one repeat, with wasDown and released
            // both 1.
            host_.keyEvent(key, 1, 0, 0, 0, 1, 1);
            const Frame first = frame();
            if (togglesSilencer(first)) seen.silencerKeys.push_back(key);
            const MenuView view = menuView(first);
            if (!view.open) continue;
            seen.menuKeys.push_back(key);
            // Row 0's mark is taken from the last key that opened the menu.
            seen.toggle = view.rowMark[0];
            // Past the opening phase, then a second release of the same key:
            // the menu hotkey closes the menu whatever the menu keys are.
            for (int i = 0; i < 12; ++i) frame();
            host_.keyEvent(key, 1, 0, 0, 0, 1, 1);
            bool closed = false;
            // Waits up to 40 frames for the menu to stop being drawn, then runs one more frame
            // before the next key.
            for (int i = 0; i < 40 && !closed; ++i) closed = !menuView(frame()).open;
            frame();
            if (!closed) {
                stuck = "reading the settings back: the menu opened by key " + std::to_string(key) + " did not close";
                // A menu that stays open would hide the effects of later keys, so the scan stops
                // at this key.
                break;
            }
        }
        return seen;
    }

    void restore(const World& saved, uint32_t clock) {
        // Unloading first keeps the plugin from changing the restored world, and unload's checks
        // still record problems.
        if (host_.loaded()) unload();
        World& world = host_.world();
        world.player = saved.player;
        world.weapon = saved.weapon;
        world.accepted = saved.accepted;
        world.attached = saved.attached;
        world.screenWidth = saved.screenWidth;
        world.screenHeight = saved.screenHeight;
        world.textLines = saved.textLines;
        world.pending = saved.pending;
        host_.setClock(clock);
        // The frame step goes back to the scenario's own step, not the default used for the scan.
        host_.setFrameStep(step_);
    }

    void expectSettings(const SettingsValues& wanted) {
        // The read-back loads the plugin itself, so an already loaded plugin fails the step.
        // Unless fail throws, the read-back still follows.
        if (host_.loaded()) fail("expect settings reads them on a fresh load: unload first");
        const Observed seen = readBack();
        const auto keysFor = [](uint32_t value) {
            // A value of 255 or more expects no key; for example, menu=300 passes only when no key
            // from 0 to 254 opens the menu.
            return value < KeyCount ? std::vector<uint32_t>{value} : std::vector<uint32_t>{};
        };
        const std::vector<uint32_t> menuKeys = keysFor(wanted.menuHotkey);
        if (seen.menuKeys != menuKeys)
            fail("the menu opens with " + keyList(seen.menuKeys) + ", expected " + keyList(menuKeys));
        // The menu takes the release first when both hotkeys are the same key.
        const std::vector<uint32_t> silencerKeys =
            wanted.silencerToggle && wanted.silencerHotkey != wanted.menuHotkey ? keysFor(wanted.silencerHotkey)
                                                                                : std::vector<uint32_t>{};
        if (seen.silencerKeys != silencerKeys)
            fail("the silencer toggles with " + keyList(seen.silencerKeys) + ", expected " + keyList(silencerKeys));
        // The switch is checked only if the menu opened, since row 0 is read from an open menu.
        if (seen.toggle >= 0 && (seen.toggle == 1) != wanted.silencerToggle)
            fail(std::string("menu row 0 shows the silencer hotkey ") + (seen.toggle == 1 ? "on" : "off"));
        // When the host exposes the plugin's values, all three must equal the expected ones.
        if (seen.exact) {
            const SettingsValues& exact = *seen.exact;
            if (exact.menuHotkey != wanted.menuHotkey || exact.silencerHotkey != wanted.silencerHotkey ||
                exact.silencerToggle != wanted.silencerToggle)
                fail("the plugin holds menu=" + std::to_string(exact.menuHotkey) +
                     " silencer=" + std::to_string(exact.silencerHotkey) +
                     " toggle=" + std::to_string(exact.silencerToggle ? 1 : 0));
        }
    }

    const Scenario& scenario_;
    Host& host_;
    const RunOptions& options_;
    Outcome& outcome_;
    // The line that problems and failures are charged to while a step runs.
    int line_ = 0;
    uint32_t step_ = DefaultStep;
    // Start of the latest frames or run batch in outcome.frames. It begins beyond any size, so no
    // batch exists yet.
    size_t batchStart_ = static_cast<size_t>(-1);
    // Host problems with the line they arose at, in the order reported; expect problem removes the
    // ones it matches.
    std::vector<std::pair<int, std::string>> problems_;
    // The first check that failed, thrown at the end if no host problem came first.
    std::optional<Failure> softFailure_;
};

}  // namespace

// Runs the scenario and turns its Failure into outcome.reason as FILE:LINE: message; other
// exceptions give FILE: message. After a Failure the plugin is unloaded if it is still loaded,
// ignoring errors. A fails line then inverts the result.
Outcome run(const Scenario& scenario, Host& host, const RunOptions& options) {
    Outcome outcome;
    outcome.name = scenario.name;
    Executor executor(scenario, host, options, outcome);
    try {
        executor.run();
        outcome.passed = true;
    } catch (const Failure& failure) {
        outcome.reason = scenario.file + ":" + std::to_string(failure.line) + ": " + failure.message;
        // Leave the host as a fresh one would be left: nothing loaded.
        try {
            if (host.loaded()) host.unload();
        } catch (const std::exception&) {
        }
    } catch (const std::exception& error) {
        // An exception here comes from outside the step loop, such as setClock at the start or the
        // final unload.
        outcome.reason = scenario.file + ": " + error.what();
    }
    if (scenario.expectedFailure) {
        const std::string& wanted = *scenario.expectedFailure;
        if (outcome.passed) {
            outcome.passed = false;
            // A scenario meant to fail that passed is reported at its scenario line.
            outcome.reason = scenario.file + ":" + std::to_string(scenario.line) + ": passed, but should fail with " +
                             quote(wanted);
        } else if (outcome.reason.find(wanted) == std::string::npos) {
            // A failure for another reason stays a failure and keeps the reason that actually
            // occurred.
            outcome.reason = "failed otherwise than with " + quote(wanted) + ": " + outcome.reason;
        } else {
            // A failure whose reason contains the fails text counts as a pass.
            outcome.passed = true;
            outcome.reason.clear();
        }
    }
    return outcome;
}

}  // namespace scenario
