/*
 * Reads the words of one scenario line as typed values: numbers, floats, keys, controls,
 * components, byte strings, profile calls and native call patterns. Every reader reports failure
 * through error, which throws a ParseError carrying the file name and the line last given to
 * setLine, and the wrappers around the shared tokenizer turn its lexer::Error into that same form.
 * Most readers end in number, so a word that is not a known name is still accepted as a plain or
 * hexadecimal value. call checks a pattern's argument count and kinds against the native it names,
 * as found by findNativeByName.
 */
#include "sim/scenario/scenario_lexer.h"

#include <cstdlib>
#include <cstring>

#include "sim/vocabulary.h"

namespace scenario {

namespace {

// One entry of a lookup table searched in order by exact, case-sensitive text; the first match
// wins.
struct NamedValue {
    const char* name;
    uint32_t value;
};

// The controls scenarios name, by the host's control id.
const NamedValue ControlNames[] = {
    {"PAD-A", vocab::control::PadA},         {"PAD-B", vocab::control::PadB},
    {"DPAD-UP", vocab::control::DpadUp},     {"DPAD-DOWN", vocab::control::DpadDown},
    {"DPAD-LEFT", vocab::control::DpadLeft}, {"RB", vocab::control::RB},
};

// memcpy copies the float's bytes without breaking aliasing rules; for example, 1.0f gives
// 0x3F800000.
uint32_t floatBitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// The line is whatever setLine last stored, so it stays 0 if nothing has been read yet, and the
// parser resets it before reporting an error about an earlier line.
void Lexer::error(const std::string& message) const {
    throw ParseError(file_ + ":" + std::to_string(line_) + ": " + message);
}

// error never returns, so the catch needs no return value; the caller's pos is passed by reference
// and moves as the shared reader reads.
std::string Lexer::quoted(const std::string& text, size_t& pos) const {
    try {
        return lexer::quoted(text, pos);
    } catch (const lexer::Error& bad) {
        error(bad.what());
    }
}

std::vector<Token> Lexer::tokens(const std::string& text) const {
    try {
        return lexer::tokens(text);
    } catch (const lexer::Error& bad) {
        error(bad.what());
    }
}

// rfind with position 0 is a prefix test: with name "menu", "menu=116" reads 116, while "menus=1"
// and "menu116" are rejected.
uint32_t Lexer::namedNumber(const std::string& word, const std::string& name) const {
    if (word.rfind(name + "=", 0) != 0) error("expected " + name + "=N, got " + word);
    return number(word.substr(name.size() + 1));
}

// Hexadecimal allows up to 0xFFFFFFFF. Negative decimal allows down to -2147483648 and wraps, so
// "-1" gives 0xFFFFFFFF. Positive decimal allows up to 4294967295. A value too large for strtoull
// saturates and is then reported as too large.
uint32_t Lexer::number(const std::string& word) const {
    if (word.empty()) error("a number is missing");
    const char* begin = word.c_str();
    char* end = nullptr;
    unsigned long long value = 0;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        value = std::strtoull(begin + 2, &end, 16);
        if (value > 0xFFFFFFFFull) error("number too large: " + word);
    } else if (word[0] == '-') {
        long long negative = std::strtoll(begin, &end, 10);
        if (negative < -2147483648LL) error("number too small: " + word);
        value = static_cast<unsigned long long>(negative);
    } else {
        value = std::strtoull(begin, &end, 10);
        if (value > 0xFFFFFFFFull) error("number too large: " + word);
    }
    // The third test catches "0x" followed by a non-digit, as in "0xg": the hexadecimal parse
    // starts at begin+2 and stops there, so end is not begin. A bare "0x" takes the decimal branch
    // and fails on its trailing 'x'.
    if (end == begin || *end != '\0' || (word[0] == '0' && word.size() > 2 && end == begin + 2))
        error("not a number: " + word);
    return static_cast<uint32_t>(value);
}

// The "bits:" form sets exact IEEE bits: "bits:0x3F800000" gives 1.0. The emptiness test is needed
// because strtof on "" leaves end at the terminating NUL, which would otherwise pass.
float Lexer::real(const std::string& word) const {
    if (word.rfind("bits:", 0) == 0) {
        uint32_t bits = number(word.substr(5));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    char* end = nullptr;
    float value = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0') error("not a float: " + word);
    return value;
}

// Component names are checked before numbers, so a name that looked numeric would shadow the
// numeric reading.
uint32_t Lexer::component(const std::string& word) const {
    for (int kind = 0; kind < vocab::KindCount; ++kind)
        if (word == vocab::KindNames[kind]) return vocab::KindComponents[kind];
    return number(word);
}

uint32_t Lexer::control(const std::string& word) const {
    for (const NamedValue& named : ControlNames)
        if (word == named.name) return named.value;
    return number(word);
}

// A single capital letter gives its character code, so "A" gives 65 and "F" alone gives 70. "F1"
// to "F12" map onto consecutive codes from F1, so "F12" gives F1+11. "F13" is an error, and "F0"
// falls through to number and fails there.
uint32_t Lexer::key(const std::string& word) const {
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return static_cast<uint32_t>(word[0]);
    if (word == "BACKSPACE") return vocab::key::Backspace;
    if (word.size() == 4 && word.rfind("NUM", 0) == 0 && word[3] >= '0' && word[3] <= '9')
        return vocab::key::Numpad0 + static_cast<uint32_t>(word[3] - '0');
    if (word.size() >= 2 && word[0] == 'F' && word[1] >= '1' && word[1] <= '9') {
        uint32_t n = number(word.substr(1));
        if (n < 1 || n > 12) error("no such function key: " + word);
        return vocab::key::F1 + n - 1;
    }
    return number(word);
}

// The name is the text before '(' with trailing blanks trimmed. With no '(', any arguments match.
// Otherwise the argument list is scanned one character at a time: quoted text is one argument, and
// blanks before an argument are skipped. A ',' always ends an argument, but ')' ends one only if
// something was read, so NAME() has no arguments and NAME(1,) fails as missing an argument.
CallPattern Lexer::call(const std::string& text) const {
    CallPattern pattern;
    pattern.source = text;
    size_t open = text.find('(');
    std::string name = text.substr(0, open);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    pattern.info = findNativeByName(name);
    if (pattern.info == nullptr) error("no native called " + name);
    if (open == std::string::npos) {
        pattern.anyArguments = true;
        return pattern;
    }
    std::vector<std::string> raw;
    std::vector<bool> isText;
    size_t pos = open + 1;
    bool closed = false;
    std::string current;
    bool currentText = false;
    bool any = false;
    while (pos < text.size()) {
        char c = text[pos];
        // After the quoted text, the loop resumes at whatever pos the reader leaves, without a
        // further increment.
        if (c == '"') {
            current = quoted(text, pos);
            currentText = true;
            any = true;
            continue;
        }
        if (c == ',' || c == ')') {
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
        // Only blanks before an argument are skipped. Inner blanks are kept, so "1 2" becomes one
        // argument and then fails as a number.
        if (c == ' ' && !any) {
            ++pos;
            continue;
        }
        // A quoted argument must be followed directly by ',' or ')': even a blank after it sets
        // off this error.
        if (currentText) error("text followed by more in " + text);
        current += c;
        any = true;
        ++pos;
    }
    if (!closed) error("missing ')' in " + text);
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos != text.size()) error("text after ')' in " + text);
    // The count check runs before kinds are read, so NAME(1) against a two-argument native fails
    // here, whatever its values.
    if (raw.size() != pattern.info->args.size())
        error(name + " takes " + std::to_string(pattern.info->args.size()) + " arguments, " +
              std::to_string(raw.size()) + " given");
    for (size_t i = 0; i < raw.size(); ++i) {
        ArgPattern arg;
        const ArgKind kind = pattern.info->args[i];
        // An unquoted _ matches any value whatever the argument kind, while a quoted "_" is the
        // literal text.
        if (!isText[i] && raw[i] == "_") {
            arg.type = ArgPattern::Type::Any;
        } else if (kind == ArgKind::Text) {
            if (!isText[i]) error("argument " + std::to_string(i) + " of " + name + " is a text");
            arg.type = ArgPattern::Type::Text;
            arg.text = raw[i];
        } else if (isText[i]) {
            error("argument " + std::to_string(i) + " of " + name + " is not a text");
        } else if (kind == ArgKind::OutInt || kind == ArgKind::Record) {
            const std::string address = kind == ArgKind::OutInt ? "&out" : "&record";
            if (raw[i] != address) error("argument " + std::to_string(i) + " of " + name + " is " + address);
            arg.type = ArgPattern::Type::Out;
        } else if (kind == ArgKind::Float) {
            arg.type = ArgPattern::Type::Float;
            arg.bits = floatBitsOf(real(raw[i]));
        } else {
            arg.type = ArgPattern::Type::Int;
            arg.bits = number(raw[i]);
        }
        pattern.args.push_back(arg);
    }
    return pattern;
}

// A valid call is exactly five words. The fourth word must be quoted for a write, as a value, and
// unquoted for a read, as a default. A default of "-1" wraps in number and comes back as int32 -1.
SettingsCall Lexer::settingsCall(const std::vector<Token>& words) const {
    SettingsCall call;
    const std::string usage =
        "GetPrivateProfileIntA \"SECTION\" \"KEY\" DEFAULT \"FILE\" or "
        "WritePrivateProfileStringA \"SECTION\" \"KEY\" \"VALUE\" \"FILE\"";
    if (words.size() != 5 || words[0].quoted) error(usage);
    call.write = words[0].text == "WritePrivateProfileStringA";
    if (!call.write && words[0].text != "GetPrivateProfileIntA") error(usage);
    if (!words[1].quoted || !words[2].quoted || words[3].quoted != call.write || !words[4].quoted) error(usage);
    call.section = words[1].text;
    call.key = words[2].text;
    if (call.write) call.value = words[3].text;
    else call.defaultValue = static_cast<int32_t>(number(words[3].text));
    call.fileName = words[4].text;
    return call;
}

// Adjacent quoted words are joined with nothing between them: "ab" "cd" gives "abcd". Any unquoted
// word from the given position on is an error.
std::string Lexer::bytesOf(const std::vector<Token>& words, size_t from) const {
    if (from >= words.size()) error("bytes are missing: write them as \"...\"");
    std::string out;
    for (size_t i = from; i < words.size(); ++i) {
        if (!words[i].quoted) error("bytes are written as \"...\", not " + words[i].text);
        out += words[i].text;
    }
    return out;
}

// The inverse of reading a quoted word: the bytes are escaped and wrapped in double quotes.
std::string quote(const std::string& bytes) { return "\"" + lexer::escaped(bytes) + "\""; }

}  // namespace scenario
