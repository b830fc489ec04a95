// The settings tables players read, the README's and release/README.txt's,
// against what the plugin itself reads at load: every key with its section
// and default, and each numbered [Components] list with its stem and its
// last number. The plugin's own calls are the truth, not its source text.
#include <algorithm>
#include <map>
#include <regex>
#include <utility>

#include "tests/docs/docs_support.h"
#include "tests/test_support.h"

namespace {

// One key of a settings table, or one numbered list (Silencer1..Silencer32);
// a list's key is its stem, and its default 0, no hash.
struct DocumentedKey {
    std::string section;
    std::string key;
    uint32_t defaultValue = 0;
    uint32_t last = 0;  // a list's last number; 0 for a single key

    std::string name() const { return "[" + section + "] " + key + (last != 0 ? "1.." + std::to_string(last) : ""); }
};

// The lists a key cell or line names, "Silencer1..Silencer32" or "Silencer1..32";
// answers whether it named any.
bool addLists(const std::string& text, const std::string& section, std::vector<DocumentedKey>& keys) {
    static const std::regex list(R"re(([A-Za-z]+)1\.\.(?:\1)?(\d+))re");
    bool any = false;
    for (std::sregex_iterator at(text.begin(), text.end(), list), end; at != end; ++at) {
        keys.push_back({section, (*at)[1], 0, static_cast<uint32_t>(std::stoul((*at)[2]))});
        any = true;
    }
    return any;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// README.md: the rows under "| section | key | default | meaning |", cells
// as `[Section]`, `Key` and `123` (a note may follow), or a list's keys and "none".
std::vector<DocumentedKey> markdownTable(const std::string& text, std::vector<std::string>& problems) {
    static const std::regex sectionCell(R"re(^`\[(\w+)\]`$)re");
    static const std::regex keyCell(R"re(^`(\w+)`$)re");
    static const std::regex defaultCell(R"re(^`(\d+)`( .*)?$)re");
    std::vector<DocumentedKey> keys;
    bool inTable = false;
    for (const std::string& line : lines(text)) {
        if (!inTable) {
            inTable = line.rfind("| section | key | default |", 0) == 0;
            continue;
        }
        if (line.rfind("| ---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trimmed(cell));
        std::smatch section, key, value;
        if (cells.size() < 4 || !std::regex_match(cells[0], section, sectionCell)) {
            problems.push_back("a row the table cannot hold: " + line);
            continue;
        }
        std::string keyNames = cells[1];
        keyNames.erase(std::remove(keyNames.begin(), keyNames.end(), '`'), keyNames.end());
        if (addLists(keyNames, section[1], keys)) {
            if (cells[2] != "none") problems.push_back("a list's default is none, not " + cells[2] + ": " + line);
        } else if (std::regex_match(cells[1], key, keyCell) && std::regex_match(cells[2], value, defaultCell)) {
            keys.push_back({section[1], key[1], static_cast<uint32_t>(std::stoul(value[1]))});
        } else {
            problems.push_back("a row with no key or no number for its default: " + line);
        }
    }
    return keys;
}

// release/README.txt: the lines under "Settings (Brassfit.ini)" down to the
// first blank one, "[Section] Key = 123  what it does" or a list's
// "Stem1..32"; a line without a section is in the one above, and a line
// with neither goes on describing the one above.
std::vector<DocumentedKey> textTable(const std::string& text, std::vector<std::string>& problems) {
    static const std::regex keyLine(R"re(^\s+(?:\[(\w+)\]\s+)?(\w+)\s*=\s*(\d+)(\s.*)?$)re");
    static const std::regex listLine(R"re(^\s+(?:\[(\w+)\]\s+)?([A-Za-z]+1\.\.\d+)(\s.*)?$)re");
    std::vector<DocumentedKey> keys;
    std::vector<std::string> all = lines(text);
    auto at = std::find(all.begin(), all.end(), "Settings (Brassfit.ini)");
    if (at == all.end() || ++at == all.end()) return keys;
    std::string section;
    for (++at; at != all.end() && !at->empty(); ++at) {
        std::smatch parts;
        const bool key = std::regex_match(*at, parts, keyLine);
        if (!key && !std::regex_match(*at, parts, listLine)) continue;
        if (parts[1].matched) section = parts[1];
        if (section.empty()) problems.push_back("a key before any section: " + *at);
        if (key) keys.push_back({section, parts[2], static_cast<uint32_t>(std::stoul(parts[3]))});
        else addLists(parts[2], section, keys);
    }
    return keys;
}

// What the plugin reads at load, with [Menu] Finish and [Menu] Upgrades on,
// as the liveries' list is read only with the one and the muzzles' and the
// barrels' only with the other. With no list in the file a list is read at its
// number 1 alone, as it stops at the first missing number; a file that gives
// every number to 99 a hash shows where each list ends.
std::vector<DocumentedKey> keysThePluginReads(SimHost& host) {
    static const std::regex first(R"re(([A-Za-z]+)1)re");
    const std::string bothOn = "[Menu]\nFinish=1\nUpgrades=1\n";
    host.writeSettings(bothOn);
    host.load();
    std::vector<DocumentedKey> keys;
    std::map<std::string, std::string> fullLists;  // section -> its lines
    for (const SettingsCall& call : host.core().startUpSettingsCalls()) {
        keys.push_back({call.section, call.key, static_cast<uint32_t>(call.defaultValue)});
        std::smatch stem;
        if (!std::regex_match(call.key, stem, first)) continue;
        for (int number = 1; number <= 99; ++number)
            fullLists[call.section] +=
                stem[1].str() + std::to_string(number) + "=" + std::to_string(1000 * keys.size() + number) + "\n";
    }
    std::string file = bothOn;
    for (const auto& [section, text] : fullLists) file += "[" + section + "]\n" + text;
    host.unload();
    host.writeSettings(file);
    host.load();
    const std::vector<SettingsCall>& calls = host.core().startUpSettingsCalls();
    for (DocumentedKey& key : keys) {
        std::smatch stem;
        if (!std::regex_match(key.key, stem, first)) continue;
        uint32_t last = 0;
        for (const SettingsCall& call : calls)
            if (call.section == key.section && call.key == stem[1].str() + std::to_string(last + 1)) ++last;
        // Read beyond its 1: a list, named by its stem; otherwise a key that ends in 1.
        if (last > 1) {
            key.key = stem[1];
            key.last = last;
        }
    }
    return keys;
}

// What a table gets wrong against what the plugin reads.
std::vector<std::string> differences(const std::vector<DocumentedKey>& documented,
                                     const std::vector<DocumentedKey>& read) {
    std::vector<std::string> problems;
    std::map<std::pair<std::string, std::string>, DocumentedKey> table;
    for (const DocumentedKey& key : documented)
        if (!table.emplace(std::make_pair(key.section, key.key), key).second)
            problems.push_back(key.name() + " is listed twice");
    for (const DocumentedKey& key : read) {
        auto row = table.find({key.section, key.key});
        if (row == table.end()) {
            problems.push_back("the plugin reads " + key.name() + " (default " + std::to_string(key.defaultValue) +
                               "), which the table does not list");
            continue;
        }
        if (row->second.defaultValue != key.defaultValue)
            problems.push_back(key.name() + " defaults to " + std::to_string(key.defaultValue) + ", the table says " +
                               std::to_string(row->second.defaultValue));
        if (row->second.last != key.last)
            problems.push_back(key.name() + " is what the plugin reads; the table says " + row->second.name());
        table.erase(row);
    }
    for (const auto& [where, key] : table)
        problems.push_back("the table lists " + key.name() + ", which the plugin never reads");
    return problems;
}

struct Document {
    const char* path;
    std::vector<DocumentedKey> (*table)(const std::string&, std::vector<std::string>&);
};

const Document documents[] = {{"README.md", markdownTable}, {"release/README.txt", textTable}};

// Everything wrong with the document's table, given its text.
std::vector<std::string> tableProblems(const Document& document, const std::string& text,
                                       const std::vector<DocumentedKey>& read) {
    std::vector<std::string> problems;
    const std::vector<DocumentedKey> documented = document.table(text, problems);
    if (documented.empty()) problems.push_back("no settings table found");
    for (const std::string& problem : differences(documented, read)) problems.push_back(problem);
    return problems;
}

}  // namespace

TEST_F(PluginTest, SettingsTablesForPlayersListEveryKeyThePluginReadsWithItsSectionAndDefault) {
    const std::vector<DocumentedKey> read = keysThePluginReads(host);
    for (const Document& document : documents)
        for (const std::string& problem : tableProblems(document, readFile(sourceDir() / document.path), read))
            ADD_FAILURE() << document.path << ": " << problem;
}

TEST_F(PluginTest, SettingsTableCheckFindsAMissingExtraOrWrongRow) {
    struct Case {
        const char* what;
        const Document& document;
        const char* from;   // a piece of the document as it is
        const char* to;     // what the case makes of it
        const char* named;  // what a problem must name
    };
    const Document& readme = documents[0];
    const Document& text = documents[1];
    const Case cases[] = {
        {"a row left out", readme, "| `[MenuKeys]` | `Up` | `104` (keypad 8) | moves the highlight up |\n", "",
         "[MenuKeys] Up"},
        {"a row the plugin does not read", readme, "| `[Menu]` |",
         "| `[Menu]` | `Opacity` | `0` | none |\n| `[Menu]` |", "[Menu] Opacity"},
        {"another default", readme, "`116` (F5)", "`117` (F5)", "[Hotkeys] MenuHotkey"},
        {"another section", readme, "| `[Hotkeys]` | `SilencerHotkey`", "| `[Toggles]` | `SilencerHotkey`",
         "SilencerHotkey"},
        {"a list that ends early", readme, "`Scope1`..`Scope32`", "`Scope1`..`Scope31`", "[Components] Scope1..32"},
        {"a list left out", readme, "`Grip1`..`Grip32`, ", "", "[Components] Grip1..32"},
        {"a line left out of the text", text, "             Down           = 98 ", "", "[MenuKeys] Down"},
        {"another default in the text", text, "OpenPress      = 189", "OpenPress      = 198", "[Gamepad] OpenPress"},
    };
    const std::vector<DocumentedKey> read = keysThePluginReads(host);
    for (const Case& c : cases) {
        std::string changed = readFile(sourceDir() / c.document.path);
        const size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what << ": the piece the case changes is not in " << c.document.path;
        changed.replace(at, std::strlen(c.from), c.to);
        const std::vector<std::string> problems = tableProblems(c.document, changed, read);
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(c.named) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.what << ": no problem names " << c.named;
    }
}
