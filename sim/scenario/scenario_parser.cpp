// parse(): a scenario file's lines into Scenarios of Steps, one small reader
// per family of commands (tests/scenarios/README.md describes them all).
#include <algorithm>
#include <memory>
#include <set>

#include "sim/scenario/scenario.h"
#include "sim/scenario/scenario_format.h"
#include "sim/scenario/scenario_lexer.h"

namespace scenario {

namespace {

// One command line: its words, the step it becomes and the lexer that reads it.
struct Command {
    // Every member is a reference into step()'s locals, so a Command lives only for the reading of
    // one line.
    const Lexer& lex;
    const std::string& line;  // without leading blanks
    const std::vector<Token>& words;
    const std::string& verb;
    // words.size() minus one, so the readers can check exact counts without knowing the verb's
    // position.
    size_t args;  // words after the verb
    // The reader that claims the verb fills in this step's kind and values; the readers that
    // decline leave it untouched.
    Step& step;
};

// The text of the line after its first n blank-separated words.
std::string afterWords(const std::string& line, size_t n) {
    // Skips n blank-separated words plus the blanks after them, and trims the end:
    // afterWords("expect call  F(1, 2) ", 2) gives "F(1, 2)". This lets a call pattern with blanks
    // inside its parentheses reach Lexer::call as a single text.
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

// The line from its first non-blank; empty for a blank or '#' line.
std::string commandText(const std::string& line) {
    // '#' starts a comment only as the first non-blank character, so a '#' later in a line is left
    // for the tokenizer.
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return std::string();
    return line.substr(first);
}

// Because the loop runs while pos <= size, text ending in '\n' yields a final empty line, and
// empty text yields one empty line. Each "\r" before a newline is dropped, so "a\r\nb\n" gives
// "a", "b", "". Line numbers elsewhere are index+1.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Only an exact count passes: a "load" with one extra word fails just as one with a missing word
// does.
void needArgs(const Command& command, size_t count) {
    if (command.args != count) command.lex.error(command.verb + " takes " + std::to_string(count) + " argument(s)");
}

// Appends after any numbers the step already holds, so a reader can push its own leading value
// first, as slot and key do.
void numbersFrom(const Command& command, size_t from) {
    const Lexer& lex = command.lex;
    for (size_t i = from; i < command.words.size(); ++i)
        command.step.numbers.push_back(lex.number(command.words[i].text));
}

// "none" is accepted only as the only word and only when allowed. Otherwise it goes to component,
// which errors because it is neither a kind name nor a number.
void componentsFrom(const Command& command, size_t from, bool noneAllowed) {
    const Lexer& lex = command.lex;
    const std::vector<Token>& words = command.words;
    if (from >= words.size()) lex.error(command.verb + " needs components (or none)");
    if (noneAllowed && words.size() == from + 1 && words[from].text == "none") {
        command.step.none = true;
        return;
    }
    for (size_t i = from; i < words.size(); ++i) command.step.numbers.push_back(lex.component(words[i].text));
}

// label KEY "TEXT"... | missing | null | unterminated "TEXT"...
void labelCommand(const Command& command) {
    // With "label KEY missing", name becomes KEY and label becomes Missing, with no bytes. With
    // "label KEY unterminated "ab"", the bytes are "ab".
    const Lexer& lex = command.lex;
    const std::vector<Token>& words = command.words;
    Step& step = command.step;
    using Answer = Step::LabelAnswer;
    const char* usage = "label KEY \"TEXT\"... | missing | null | unterminated \"TEXT\"...";
    // Requiring two arguments guarantees that words[2] exists before the reads of how and quoted
    // below.
    if (command.args < 2 || words[1].quoted) lex.error(usage);
    step.kind = Kind::Label;
    step.name = words[1].text;
    const std::string& how = words[2].text;
    if (words[2].quoted) {
        step.bytes = lex.bytesOf(words, 2);
    } else if ((how == "missing" || how == "null") && command.args == 2) {
        step.label = how == "missing" ? Answer::Missing : Answer::Null;
    } else if (how == "unterminated" && command.args >= 3) {
        step.label = Answer::Unterminated;
        step.bytes = lex.bytesOf(words, 3);
    } else {
        lex.error(usage);
    }
}

// weapon, hold, player, screen, text-lines, line-height, accept, attach, detach, slot, label, language,
// tint-count, tint, colour.
bool worldCommand(const Command& command) {
    // Returns false without touching the step when the verb is not one of its own, so step() can
    // offer the line to the next reader.
    const Lexer& lex = command.lex;
    const std::string& verb = command.verb;
    Step& step = command.step;
    if (verb == "weapon" || verb == "player") {
        needArgs(command, 1);
        step.kind = verb == "weapon" ? Kind::Weapon : Kind::Player;
        numbersFrom(command, 1);
    } else if (verb == "hold" || verb == "tint-count" || verb == "tint") {
        needArgs(command, 1);
        step.kind = verb == "hold" ? Kind::Hold : verb == "tint" ? Kind::Tint : Kind::TintCount;
        numbersFrom(command, 1);
    } else if (verb == "colour") {
        needArgs(command, 2);
        step.kind = Kind::Colour;
        // The colour line holds two numbers: a component, by name or value, then a plain number.
        step.numbers.push_back(lex.component(command.words[1].text));
        step.numbers.push_back(lex.number(command.words[2].text));
    } else if (verb == "screen") {
        needArgs(command, 2);
        step.kind = Kind::Screen;
        numbersFrom(command, 1);
    } else if (verb == "text-lines") {
        needArgs(command, 1);
        step.kind = Kind::TextLines;
        numbersFrom(command, 1);
    } else if (verb == "line-height") {
        needArgs(command, 1);
        step.kind = Kind::LineHeight;
        step.real = lex.real(command.words[1].text);
    } else if (verb == "accept" || verb == "attach" || verb == "detach") {
        step.kind = verb == "accept" ? Kind::Accept : verb == "attach" ? Kind::Attach : Kind::Detach;
        // detach does not accept "none", while accept and attach take it as "no components".
        componentsFrom(command, 1, verb != "detach");
    } else if (verb == "slot") {
        // The slot number goes in numbers[0] and its components follow; unlike attach, the list
        // may not be "none".
        if (command.args < 2) lex.error("slot needs a number and components");
        step.kind = Kind::Slot;
        step.numbers.push_back(lex.number(command.words[1].text));
        componentsFrom(command, 2, false);
    } else if (verb == "label") {
        labelCommand(command);
    } else if (verb == "language") {
        needArgs(command, 1);
        step.kind = Kind::Language;
        numbersFrom(command, 1);
    } else {
        return false;
    }
    return true;
}

// What may follow a shop record's own words: "answers N", what the data
// native answers for it (1 unless said), and "unwritten", the host writing
// nothing into the buffer; each at most once. numbers[1] holds the answer,
// none the unwritten.
void shopRecordOptions(const Command& command, size_t from, const char* usage) {
    // Pushing 1 here makes numbers[1] the default answer; the caller has already pushed the hash,
    // or the component, as numbers[0]. For example, "shop-weapon 0x10 answers 3 unwritten" gives
    // numbers {0x10, 3} and sets none. A repeated option, or an "answers" with nothing after it,
    // falls through to the usage error.
    const Lexer& lex = command.lex;
    const std::vector<Token>& words = command.words;
    Step& step = command.step;
    bool answered = false;
    step.numbers.push_back(1);
    for (size_t i = from; i < words.size(); ++i) {
        if (words[i].quoted) lex.error(usage);
        if (words[i].text == "answers" && !answered && i + 1 < words.size()) {
            step.numbers[1] = lex.number(words[++i].text);
            answered = true;
        } else if (words[i].text == "unwritten" && !step.none) {
            step.none = true;
        } else {
            lex.error(usage);
        }
    }
}

// shop-weapon, shop-component, shop-count.
bool shopCommand(const Command& command) {
    const Lexer& lex = command.lex;
    const std::string& verb = command.verb;
    const std::vector<Token>& words = command.words;
    Step& step = command.step;
    if (verb == "shop-count") {
        needArgs(command, 1);
        step.kind = Kind::ShopCount;
        numbersFrom(command, 1);
    } else if (verb == "shop-weapon") {
        const char* usage = "shop-weapon HASH [answers N] [unwritten]";
        // Needing at least one argument makes words[1] safe to read; any further words are
        // options.
        if (command.args < 1) lex.error(usage);
        step.kind = Kind::ShopWeapon;
        step.numbers.push_back(lex.number(words[1].text));
        shopRecordOptions(command, 2, usage);
    } else if (verb == "shop-component") {
        const char* usage = "shop-component HASH KEY [default] [answers N] [unwritten]";
        if (command.args < 2) lex.error(usage);
        step.kind = Kind::ShopComponent;
        step.numbers.push_back(lex.component(words[1].text));
        // The key is stored as its token text, whether or not it was quoted.
        step.bytes = words[2].text;
        // "default" counts only in the third argument position and unquoted; it moves the start of
        // the options from word 3 to word 4.
        const bool byDefault = command.args >= 3 && !words[3].quoted && words[3].text == "default";
        step.state = byDefault ? 1 : 0;
        shopRecordOptions(command, byDefault ? 4 : 3, usage);
    } else {
        return false;
    }
    return true;
}

// settings, settings-write, log-file, folder, disk-free, app-data, step, clock, advance, load, unload.
bool setupCommand(const Command& command) {
    const Lexer& lex = command.lex;
    const std::string& verb = command.verb;
    Step& step = command.step;
    if (verb == "settings") {
        step.kind = Kind::Settings;
        // A single unquoted "none" means no settings file; anything else must be one or more
        // quoted byte strings.
        if (command.args == 1 && !command.words[1].quoted && command.words[1].text == "none") step.none = true;
        else step.bytes = lex.bytesOf(command.words, 1);
    } else if (verb == "settings-write") {
        needArgs(command, 1);
        step.kind = Kind::SettingsWrite;
        if (command.words[1].text == "fails") step.state = 1;
        else if (command.words[1].text == "works") step.state = 0;
        else lex.error("settings-write fails | settings-write works");
    } else if (verb == "log-file") {
        step.kind = Kind::LogFile;
        // A single bare word selects folder (1), none (2) or held (3). Any other form keeps state
        // 0 and must be quoted bytes, so a different bare word fails in bytesOf.
        const bool word = command.args == 1 && !command.words[1].quoted;
        if (word && command.words[1].text == "folder") step.state = 1;
        else if (word && command.words[1].text == "none") step.state = 2;
        else if (word && command.words[1].text == "held") step.state = 3;
        else step.bytes = lex.bytesOf(command.words, 1);
    } else if (verb == "folder") {
        needArgs(command, 1);
        step.kind = Kind::Folder;
        if (command.words[1].text == "read-only") step.state = 1;
        else if (command.words[1].text == "writable") step.state = 0;
        else lex.error("folder read-only | folder writable");
    } else if (verb == "disk-free") {
        needArgs(command, 1);
        step.kind = Kind::DiskFree;
        if (command.words[1].text == "unlimited") step.none = true;
        else numbersFrom(command, 1);
    } else if (verb == "app-data") {
        step.kind = Kind::AppData;
        const bool word = command.args >= 1 && !command.words[1].quoted;
        // "none" must stand alone (state 2); "exactly" takes its bytes from word 2 (state 1); any
        // other bare word is an error. A bare "app-data" with no words keeps state 0 and fails in
        // bytesOf because the bytes are missing.
        if (word && command.words[1].text == "none" && command.args == 1) step.state = 2;
        else if (word && command.words[1].text == "exactly") step.state = 1;
        else if (word) lex.error("app-data \"SUBPATH\"... | app-data exactly \"VALUE\"... | app-data none");
        if (step.state != 2) step.bytes = lex.bytesOf(command.words, step.state == 1 ? 2 : 1);
    } else if (verb == "step" || verb == "clock" || verb == "advance") {
        needArgs(command, 1);
        step.kind = verb == "step" ? Kind::FrameStep : verb == "clock" ? Kind::Clock : Kind::Advance;
        numbersFrom(command, 1);
    } else if (verb == "load" || verb == "unload") {
        needArgs(command, 0);
        step.kind = verb == "load" ? Kind::Load : Kind::Unload;
    } else {
        return false;
    }
    return true;
}

// press, release, key, input, control-press, control-release.
bool inputCommand(const Command& command) {
    const Lexer& lex = command.lex;
    const std::string& verb = command.verb;
    const std::vector<Token>& words = command.words;
    Step& step = command.step;
    if (verb == "press" || verb == "release") {
        needArgs(command, 1);
        step.kind = Kind::Key;
        const bool up = verb == "release";
        // Builds the same seven values that a "key" line reads. The key comes first, then a repeat
        // count of 1 and a scan code of 0. Two zero values follow, and the last two are 1 for a
        // release and 0 for a press.
        step.numbers = {lex.key(words[1].text), 1, 0, 0, 0, up ? 1u : 0u, up ? 1u : 0u};
    } else if (verb == "key") {
        needArgs(command, 7);
        step.kind = Kind::Key;
        step.numbers.push_back(lex.key(words[1].text));
        numbersFrom(command, 2);
        // numbers[1] and numbers[2] are the second and third of the seven key values, checked
        // after all have been read.
        if (step.numbers[1] > 0xFFFF) lex.error("the repeat count is 16 bits");
        if (step.numbers[2] > 0xFF) lex.error("the scan code is 8 bits");
    } else if (verb == "input") {
        needArgs(command, 1);
        step.kind = Kind::Input;
        if (words[1].text == "keyboard") step.state = 1;
        else if (words[1].text == "controller") step.state = 0;
        else lex.error("input keyboard | input controller");
    } else if (verb == "control-press" || verb == "control-release") {
        if (command.args == 0) lex.error(verb + " needs controls");
        step.kind = verb == "control-press" ? Kind::ControlPress : Kind::ControlRelease;
        // Every word after the verb is a control, given by its table name or as a number; at least
        // one is required.
        for (size_t i = 1; i < words.size(); ++i) step.numbers.push_back(lex.control(words[i].text));
    } else {
        return false;
    }
    return true;
}

// frames, run, mark.
bool frameCommand(const Command& command) {
    const std::string& verb = command.verb;
    Step& step = command.step;
    if (verb == "frames" || verb == "run") {
        needArgs(command, 1);
        step.kind = verb == "frames" ? Kind::Frames : Kind::Run;
        numbersFrom(command, 1);
    } else if (verb == "mark") {
        needArgs(command, 1);
        step.kind = Kind::Mark;
        step.name = command.words[1].text;
    } else {
        return false;
    }
    return true;
}

// Valid rows run from 0 up to, but not including, vocab::MostMenuRows; the message gives that
// range as 0..10.
uint32_t rowNumber(const Lexer& lex, const std::string& word) {
    const uint32_t row = lex.number(word);
    if (row >= static_cast<uint32_t>(vocab::MostMenuRows)) lex.error("rows are 0..10");
    return row;
}

// The checks of one frame that are plain words.
void frameCheck(const Lexer& lex, Step& step, const std::vector<Token>& words, size_t at) {
    // at indexes the check word, and args counts only the words after it, so the counts below
    // ignore any WHICH words in front.
    const std::string what = words[at].text;
    const size_t args = words.size() - at - 1;
    auto needWords = [&](size_t n) {
        if (args != n) lex.error(what + " takes " + std::to_string(n) + " word(s)");
    };
    step.kind = Kind::ExpectFrame;
    if (what == "no-natives") {
        needWords(0);
        step.check = Check::NoNatives;
    } else if (what == "count") {
        needWords(2);
        step.check = Check::Count;
        step.calls.push_back(lex.call(words[at + 1].text));
        step.numbers.push_back(lex.number(words[at + 2].text));
    } else if (what == "status") {
        needWords(1);
        step.check = Check::Status;
        if (words[at + 1].quoted) step.bytes = words[at + 1].text;
        else if (words[at + 1].text == "none") step.none = true;
        else lex.error("status takes \"TEXT\" or none");
    } else if (what == "menu") {
        needWords(1);
        step.check = Check::Menu;
        if (words[at + 1].text == "open") step.state = 1;
        else if (words[at + 1].text == "closed") step.state = 0;
        else lex.error("menu is open or closed");
    } else if (what == "row") {
        needWords(2);
        step.check = Check::Row;
        step.numbers.push_back(rowNumber(lex, words[at + 1].text));
        const std::string state = words[at + 2].text;
        if (state == "on") step.state = 1;
        else if (state == "off") step.state = 0;
        else if (state == "hidden") step.state = -1;
        else if (state == "dim") step.state = 3;
        else if (words[at + 2].quoted && vocab::countedRow(static_cast<int>(step.numbers[0]))) {
            step.state = 2;
            step.bytes = lex.bytesOf(words, at + 2);
        } else lex.error("a row is on, off, dim or hidden; the tint and livery colour rows may show a \"[i/N]\" mark");
    } else if (what == "active") {
        needWords(1);
        step.check = Check::Active;
        step.numbers.push_back(rowNumber(lex, words[at + 1].text));
    } else {
        lex.error("unknown expectation " + what);
    }
}

// Walks a file's lines with the next_ cursor, turning each command line into one Step per active
// scenario. Handlers for cases tables and calls blocks move next_ forward themselves, and parse's
// loop steps past the last line they consumed.
class FileParser {
public:
    FileParser(const std::string& text, const std::string& fileName)
        : file_(fileName), lex_(fileName), lines_(splitLines(text)) {}

    // Each non-blank line is first offered to scenarioLine; the rest become steps for the current
    // scenario or for each of its cases.
    std::vector<Scenario> parse() {
        for (next_ = 0; next_ < lines_.size(); ++next_) {
            const int lineNo = static_cast<int>(next_ + 1);
            lex_.setLine(lineNo);
            const std::string line = commandText(lines_[next_]);
            if (line.empty()) continue;
            const std::vector<Token> words = lex_.tokens(line);
            if (words[0].quoted) lex_.error("a line starts with a command");
            if (scenarioLine(words, lineNo)) continue;
            if (cases_.empty()) {
                // scenarios_ is never empty here, because scenarioLine errors on any other command
                // that comes before the first "scenario".
                scenarios_.back().steps.push_back(step(lineNo));
                continue;
            }
            // One step per case, each read from the line with that case's cells in place.
            const size_t first = next_;
            size_t last = first;
            for (size_t row = 0; row < cases_.size(); ++row) {
                next_ = first;
                row_ = &cases_[row];
                scenarios_[groupStart_ + row].steps.push_back(step(lineNo));
                if (row > 0 && next_ != last) lex_.error("the cases read different numbers of lines here");
                last = next_;
            }
            // Clearing the case keeps lineAt from substituting on lines read outside this loop,
            // such as scenario, cases and fails lines.
            row_ = nullptr;
        }
        return scenarios_;
    }

private:
    // One case of a cases table: its cells, in the order of the columns.
    struct Case {
        std::vector<std::string> cells;
    };

    // The line as written, or with every $COLUMN replaced by the current case's cell.
    std::string lineAt(size_t index) const {
        // With columns "name hash" and the case "pistol 0x10", "weapon $hash" becomes "weapon
        // 0x10". The column name after '$' is read greedily, so "$hash2" looks for a column named
        // hash2. A '$' with no name character after it is copied as it is.
        const std::string& line = lines_[index];
        if (row_ == nullptr) return line;
        std::string out;
        for (size_t pos = 0; pos < line.size();) {
            size_t end = pos + 1;
            while (line[pos] == '$' && end < line.size() && isNameChar(line[end])) ++end;
            if (line[pos] != '$' || end == pos + 1) {
                out += line[pos++];
                continue;
            }
            const std::string column = line.substr(pos + 1, end - pos - 1);
            size_t at = 0;
            while (at < columns_.size() && columns_[at] != column) ++at;
            if (at == columns_.size()) lex_.error("no column named " + column + " in the cases");
            out += row_->cells[at];
            pos = end;
        }
        return out;
    }

    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    }

    // The step of the command line at next_, as the current case reads it.
    std::shared_ptr<Step> step(int lineNo) {
        // Substitution happens before tokenizing, so a cell may supply any number of words or an
        // entire quoted string.
        const std::string line = commandText(lineAt(next_));
        const std::vector<Token> words = lex_.tokens(line);
        auto step = std::make_shared<Step>();
        step->line = lineNo;
        step->source = line;
        Command command{lex_, line, words, words[0].text, words.size() - 1, *step};
        // The readers are tried in this order and the first that claims the verb wins, so no verb
        // may be claimed by two of them.
        if (!worldCommand(command) && !shopCommand(command) && !setupCommand(command) && !inputCommand(command) &&
            !frameCommand(command) && !expectation(command, lineNo))
            lex_.error("unknown command " + command.verb);
        return step;
    }

    // scenario NAME, fails "TEXT" and a cases table, which belong to the scenario, not to a step.
    bool scenarioLine(const std::vector<Token>& words, int lineNo) {
        const std::string& verb = words[0].text;
        // A new scenario starts a new group, and its table is cleared. Names must be unique across
        // the whole file, including the NAME/CASE names made later.
        if (verb == "scenario") {
            if (words.size() != 2 || words[1].quoted) lex_.error("scenario takes one name");
            if (!names_.insert(words[1].text).second) lex_.error("a second scenario named " + words[1].text);
            Scenario scenario;
            scenario.name = words[1].text;
            scenario.file = file_;
            scenario.line = lineNo;
            scenarios_.push_back(scenario);
            groupStart_ = scenarios_.size() - 1;
            columns_.clear();
            cases_.clear();
            return true;
        }
        if (scenarios_.empty()) lex_.error("the first command must be \"scenario NAME\"");
        if (verb == "cases") {
            casesTable(words);
            return true;
        }
        // fails is applied to every scenario of the group. Written before the cases line, it is
        // copied into each case by casesTable; written after it, it is set on each case here. A
        // second fails is rejected either way.
        if (verb != "fails") return false;
        if (words.size() != 2 || !words[1].quoted) lex_.error("fails \"TEXT\"");
        for (size_t i = groupStart_; i < scenarios_.size(); ++i) {
            if (scenarios_[i].expectedFailure) lex_.error("a second fails line");
            scenarios_[i].expectedFailure = words[1].text;
        }
        return true;
    }

    // cases COLUMN..., then one case a line up to "end": the scenario becomes
    // one scenario per case, NAME/FIRST-CELL, each with its own cells in place.
    void casesTable(const std::vector<Token>& words) {
        // This is the number of the cases line itself, kept so that a missing "end" is reported
        // there rather than at the end of the file.
        const int lineNo = static_cast<int>(next_ + 1);
        if (!cases_.empty()) lex_.error("a second cases table");
        // The scenario must have no steps yet, because each case is a copy of the scenario as it
        // stands at this point.
        if (!scenarios_.back().steps.empty()) lex_.error("cases come before the scenario's first command");
        if (words.size() < 2) lex_.error("cases needs its columns, the case's name first");
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& column = words[i].text;
            bool plain = !words[i].quoted && !column.empty();
            for (const char c : column) plain = plain && isNameChar(c);
            if (!plain) lex_.error("a column is named with letters, digits, - and _");
            for (const std::string& before : columns_)
                if (before == column) lex_.error("a second column named " + column);
            columns_.push_back(column);
        }
        std::set<std::string> names;
        while (++next_ < lines_.size()) {
            lex_.setLine(static_cast<int>(next_ + 1));
            const std::string row = commandText(lines_[next_]);
            if (row.empty()) continue;
            Case one;
            // Cells are split on blanks and tabs only, so a cell cannot contain a blank; quotes
            // are kept as ordinary characters.
            for (size_t pos = 0; pos < row.size();) {
                const size_t end = std::min(row.find_first_of(" \t", pos), row.size());
                one.cells.push_back(row.substr(pos, end - pos));
                pos = std::min(row.find_first_not_of(" \t", end), row.size());
            }
            if (one.cells.size() == 1 && one.cells[0] == "end") break;
            if (one.cells.size() != columns_.size())
                lex_.error("a case has " + std::to_string(one.cells.size()) + " cells for " +
                           std::to_string(columns_.size()) + " columns");
            if (!names.insert(one.cells[0]).second) lex_.error("a second case named " + one.cells[0]);
            cases_.push_back(one);
        }
        // Reaching the end of the lines means no "end" row was found; the line is reset so the
        // error points at the cases line.
        if (next_ == lines_.size()) {
            lex_.setLine(lineNo);
            lex_.error("cases without end");
        }
        if (cases_.empty()) lex_.error("cases without a case");
        // The base scenario is replaced by one copy per case, named NAME/FIRST-CELL; for example,
        // "reload" with the case "pistol" gives "reload/pistol". The first copy takes the index of
        // the removed base, so groupStart_ still marks the start of the group.
        const Scenario base = scenarios_.back();
        scenarios_.pop_back();
        for (const Case& one : cases_) {
            Scenario scenario = base;
            scenario.name = base.name + "/" + one.cells[0];
            if (!names_.insert(scenario.name).second) lex_.error("a second scenario named " + scenario.name);
            scenarios_.push_back(scenario);
        }
    }

    // expect ...: about the weapon, the file, the settings, the host's problems or frames.
    bool expectation(const Command& command, int lineNo) {
        // Returns false only for verbs other than "expect"; every expect line either becomes a
        // step here or raises an error.
        if (command.verb != "expect") return false;
        if (command.args == 0) lex_.error("expect what?");
        const std::vector<Token>& words = command.words;
        const size_t args = command.args;
        Step& step = command.step;
        const std::string second = words[1].text;
        if (second == "attached") {
            step.kind = Kind::ExpectAttached;
            componentsFrom(command, 2, true);
        } else if (second == "tint") {
            if (args != 2) lex_.error("expect tint N");
            step.kind = Kind::ExpectTint;
            step.numbers.push_back(lex_.number(words[2].text));
        } else if (second == "colour") {
            if (args != 3) lex_.error("expect colour COMPONENT N");
            step.kind = Kind::ExpectColour;
            step.numbers.push_back(lex_.component(words[2].text));
            step.numbers.push_back(lex_.number(words[3].text));
        } else if (second == "file") {
            step.kind = Kind::ExpectFile;
            if (args == 2 && !words[2].quoted && words[2].text == "none") step.none = true;
            else step.bytes = lex_.bytesOf(words, 2);
        } else if (second == "settings") {
            if (args != 4) lex_.error("expect settings menu=N silencer=N toggle=0|1");
            step.kind = Kind::ExpectSettings;
            step.settings.menuHotkey = lex_.namedNumber(words[2].text, "menu");
            step.settings.silencerHotkey = lex_.namedNumber(words[3].text, "silencer");
            const uint32_t toggle = lex_.namedNumber(words[4].text, "toggle");
            if (toggle > 1) lex_.error("toggle is 0 or 1");
            step.settings.silencerToggle = toggle == 1;
        } else if (second == "start-up") {
            if (args < 2) lex_.error("expect start-up NAME...");
            step.kind = Kind::ExpectStartUp;
            for (size_t i = 2; i < words.size(); ++i) step.names.push_back(words[i].text);
        } else if (second == "log" || second == "log-has" || second == "app-log" || second == "app-log-has") {
            // The "app-" prefix only sets state to 1, the app data's log; otherwise the check is
            // the same as log or log-has.
            const bool app = second.rfind("app-", 0) == 0;
            const std::string what = app ? second.substr(4) : second;
            step.kind = what == "log" ? Kind::ExpectLog : Kind::ExpectLogHas;
            step.state = app ? 1 : 0;
            // A bare "none" is accepted for log and app-log only; log-has and app-log-has always
            // need quoted bytes.
            if (what == "log" && args == 2 && !words[2].quoted && words[2].text == "none") step.none = true;
            else step.bytes = lex_.bytesOf(words, 2);
        } else if (second == "log-lines" || second == "app-log-lines") {
            if (args != 2) lex_.error("expect " + second + " N");
            step.kind = Kind::ExpectLogLines;
            step.state = second == "app-log-lines" ? 1 : 0;
            step.numbers.push_back(lex_.number(words[2].text));
        } else if (second == "problem") {
            if (args != 2 || !words[2].quoted) lex_.error("expect problem \"TEXT\"");
            step.kind = Kind::ExpectProblem;
            step.bytes = words[2].text;
        } else {
            frameExpectation(command, lineNo);
        }
        return true;
    }

    // expect [WHICH] CHECK.
    void frameExpectation(const Command& command, int lineNo) {
        // An optional WHICH word comes first: frame N and mark NAME take two words, while the
        // other forms take one. With no WHICH word, the step keeps the Step default, Last.
        const std::vector<Token>& words = command.words;
        Step& step = command.step;
        const std::string second = words[1].text;
        size_t at = 1;
        if (second == "last" || second == "first" || second == "every" || second == "any" || second == "no") {
            step.which = second == "last"    ? Which::Last
                         : second == "first" ? Which::First
                         : second == "every" ? Which::Every
                         : second == "any"   ? Which::Any
                                             : Which::No;
            at = 2;
        } else if (second == "frame" || second == "mark") {
            if (command.args < 3) lex_.error("expect " + second + " X CHECK");
            if (second == "frame") {
                step.which = Which::Index;
                step.index = lex_.number(words[2].text);
            } else {
                step.which = Which::Mark;
                step.name = words[2].text;
            }
            at = 3;
        }
        if (at >= words.size()) lex_.error("what to expect is missing");
        const std::string what = words[at].text;
        if (what == "call" || what == "no-call") {
            step.kind = Kind::ExpectFrame;
            step.check = what == "call" ? Check::Call : Check::NoCall;
            // The call pattern comes from the substituted line, not from tokens, so its blanks and
            // quotes reach Lexer::call as written.
            std::string pattern = afterWords(command.line, at + 1);
            if (pattern.empty()) lex_.error(what + " needs NAME(ARGS)");
            step.calls.push_back(lex_.call(pattern));
        } else if (what == "calls" || what == "sequence" || what == "settings-calls" || what == "file-calls") {
            if (at + 1 != words.size()) lex_.error(what + " stands alone; the calls follow, then end");
            step.kind = Kind::ExpectFrame;
            step.check = what == "calls"            ? Check::Calls
                         : what == "sequence"       ? Check::Sequence
                         : what == "settings-calls" ? Check::SettingsCalls
                                                    : Check::FileCalls;
            // Reads the lines that follow up to "end", moving next_ forward; the expect line
            // itself becomes only this one step.
            callsBlock(step, what, lineNo);
        } else {
            frameCheck(lex_, step, words, at);
        }
    }

    // One line of a file-calls block: a call's name, then its words as the host describes it, or _.
    std::vector<Token> fileCall(const std::string& line) const {
        // The counts include the call's name: CreateFileA and CreateFileW take 6 words, WriteFile
        // and GetEnvironmentVariableW take 4, CreateDirectoryW takes 3 and CloseHandle takes 2.
        // Any other name gets 0 and fails.
        const std::vector<Token> words = lex_.tokens(line);
        const std::string& name = words[0].text;
        const bool named = name == "CreateFileA" || name == "CreateFileW" || name == "GetEnvironmentVariableW" ||
                           name == "CreateDirectoryW";
        const size_t count = name == "CreateFileA" || name == "CreateFileW"        ? 6
                             : name == "WriteFile"                                 ? 4
                             : name == "GetEnvironmentVariableW"                   ? 4
                             : name == "CloseHandle" || name == "CreateDirectoryW" ? (name == "CloseHandle" ? 2 : 3)
                                                                                   : 0;
        if (count == 0 || words[0].quoted)
            lex_.error(
                "CreateFileA or CreateFileW \"NAME\" ACCESS SHARE DISPOSITION FLAGS, WriteFile COUNT WRITTEN RESULT, "
                "CloseHandle RESULT, GetEnvironmentVariableW \"NAME\" SIZE RESULT or CreateDirectoryW \"PATH\" RESULT");
        if (words.size() != count) lex_.error(name + " takes " + std::to_string(count - 1) + " word(s)");
        // For the named calls, the first word after the name is a quoted string or _; the
        // remaining words are numbers or _.
        if (named && !words[1].quoted && words[1].text != "_") lex_.error(name + "'s name is a \"string\" or _");
        // The numbers are parsed here only to reject bad words early; the step keeps the original
        // tokens.
        for (size_t i = named ? 2 : 1; i < words.size(); ++i)
            if (words[i].text != "_") lex_.number(words[i].text);
        return words;
    }

    // The calls of a calls, sequence, settings-calls or file-calls block, one a line up to "end".
    void callsBlock(Step& step, const std::string& what, int lineNo) {
        // Block lines go through lineAt, so case cells are substituted here too. Trailing blanks
        // are trimmed so that "end " still closes the block, and next_ is left on the "end" line.
        while (++next_ < lines_.size()) {
            lex_.setLine(static_cast<int>(next_ + 1));
            std::string inner = commandText(lineAt(next_));
            if (inner.empty()) continue;
            while (!inner.empty() && (inner.back() == ' ' || inner.back() == '\t')) inner.pop_back();
            if (inner == "end") return;
            if (step.check == Check::SettingsCalls) step.settingsCalls.push_back(lex_.settingsCall(lex_.tokens(inner)));
            else if (step.check == Check::FileCalls) step.fileCalls.push_back(fileCall(inner));
            else step.calls.push_back(lex_.call(inner));
        }
        // If no "end" is found, the error points back at the expect line that opened the block.
        lex_.setLine(lineNo);
        lex_.error(what + " without end");
    }

    const std::string file_;
    Lexer lex_;
    const std::vector<std::string> lines_;
    // parse's loop, casesTable and callsBlock all share this cursor; each leaves it on the last
    // line it consumed.
    size_t next_ = 0;  // the line being read; a calls block reads on
    std::vector<Scenario> scenarios_;
    // Holds scenario names and NAME/CASE names together, so a case name cannot repeat the name of
    // any other scenario in the file.
    std::set<std::string> names_;
    // The scenario being read: from scenarios_[groupStart_] on, one per case of its table.
    size_t groupStart_ = 0;
    // The column names in their declared order; each case's cells are matched to them by position,
    // with the first column giving the case name.
    std::vector<std::string> columns_;
    // Empty when the current scenario has no table; otherwise it holds one entry per scenario from
    // groupStart_ on, in the same order.
    std::vector<Case> cases_;
    // Set only inside parse's loop over the cases; lineAt substitutes only while it is set.
    const Case* row_ = nullptr;  // the case whose cells a line is read with
};

}  // namespace

// A new FileParser is built for each call, so no names or cursor state carry over from one file to
// the next.
std::vector<Scenario> parse(const std::string& text, const std::string& fileName) {
    return FileParser(text, fileName).parse();
}

}  // namespace scenario
