/*
 * Turns the built-in tab-separated data texts into typed tables. numberedDataRows splits each line
 * into fields, skipping blank lines, comments and the header, and keeps each row's line number.
 * The per-file readers then check the fields and throw std::runtime_error in the form "file:line:
 * message". Each table is built once, in a function-local static, on its first use. The per-weapon
 * lookups scan the whole table in data order.
 */
#include "sim/game_data.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// std::stoul in base 16 accepts an optional "0x" prefix. Unlike hashAt, it does no shape check of
// its own and throws std::invalid_argument on a field with no hex digits.
uint32_t hashField(const std::string& field) { return static_cast<uint32_t>(std::stoul(field, nullptr, 16)); }

[[noreturn]] void dataError(const std::string& fileName, int line, const std::string& message) {
    throw std::runtime_error(fileName + ":" + std::to_string(line) + ": " + message);
}

// A hash as the files write one, 0x and eight hex digits; '-' reads as 0 where dashAllowed.
uint32_t hashAt(const DataRow& row, size_t column, const std::string& fileName, bool dashAllowed = false) {
    const std::string& field = row.fields[column];
    if (dashAllowed && field == "-") return 0;
    // The shape is exactly ten characters: "0x" followed by eight hex digits, in either case.
    const bool hex = field.size() == 10 && field.rfind("0x", 0) == 0 &&
                     std::all_of(field.begin() + 2, field.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex) dataError(fileName, row.line, "not a hash: " + field);
    return hashField(field);
}

// One of two words of a column: true for yes, false for no.
bool eitherAt(const DataRow& row, size_t column, const std::string& fileName, const char* yes, const char* no) {
    const std::string& field = row.fields[column];
    if (field != yes && field != no) dataError(fileName, row.line, field + ", neither " + yes + " nor " + no);
    return field == yes;
}

// The weapons' own barrels as upgrades.tsv's header lists them, by weapon
// name: its lines "#   WEAPON_... COMPONENT_..._BARREL_01 0x...".
std::map<std::string, uint32_t> listedOwnBarrels(const char* tsv) {
    std::map<std::string, uint32_t> barrels;
    std::istringstream lines(tsv);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("#   WEAPON_", 0) != 0) continue;
        std::istringstream words(line.substr(1));
        std::string weapon, component, hash;
        words >> weapon >> component >> hash;
        barrels[weapon] = hashField(hash);
    }
    return barrels;
}

}  // namespace

std::vector<std::vector<std::string>> dataRows(const char* tsv, const std::string& fileName,
                                               const std::string& firstColumn, size_t columns) {
    std::vector<std::vector<std::string>> rows;
    // The same rows as numberedDataRows, with the line numbers dropped.
    for (DataRow& row : numberedDataRows(tsv, fileName, firstColumn, columns)) rows.push_back(std::move(row.fields));
    return rows;
}

std::vector<DataRow> numberedDataRows(const char* tsv, const std::string& fileName, const std::string& firstColumn,
                                      size_t columns) {
    std::vector<DataRow> rows;
    std::istringstream lines(tsv);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Every line is counted, skipped ones included, so a row's number is its real line in the
        // file.
        ++number;
        // The header is the line that starts with firstColumn followed by a tab.
        if (line.empty() || line[0] == '#' || line.rfind(firstColumn + "\t", 0) == 0) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        if (fields.size() != columns)
            dataError(fileName, number, std::to_string(fields.size()) + " fields, not " + std::to_string(columns));
        rows.push_back({number, std::move(fields)});
    }
    return rows;
}

const std::vector<WeaponTints>& weaponTints() {
    // If the build throws, the static stays uninitialised and the next call tries again.
    static const std::vector<WeaponTints> tints = [] {
        std::vector<WeaponTints> read;
        for (const auto& row : dataRows(TintsTsv, "tints.tsv", "weapon_hash", 5))
            read.push_back({hashField(row[0]), std::stoi(row[2]), row[3], std::stoi(row[4])});
        return read;
    }();
    return tints;
}

int32_t tintCountOf(uint32_t weapon) {
    for (const WeaponTints& tints : weaponTints())
        if (tints.weapon == weapon) return tints.count;
    return 0;
}

const std::vector<LiveryPart>& liveryParts() {
    static const std::vector<LiveryPart> parts = [] {
        std::vector<LiveryPart> read;
        for (const auto& row : dataRows(LiveriesTsv, "liveries.tsv", "hash", 7)) {
            const bool slide = row[5] == "slide";
            if (!slide && row[5] != "body") throw std::runtime_error("liveries.tsv: a part neither body nor slide");
            // Only a slide reads a body hash from column 6; a body gets 0 whatever that column
            // holds. This error carries no line number.
            read.push_back({hashField(row[0]), hashField(row[1]), row[4], slide, slide ? hashField(row[6]) : 0});
        }
        return read;
    }();
    return parts;
}

// Bodies come first, then slides, each kept in data order.
std::vector<LiveryPart> liveriesOf(uint32_t weapon) {
    std::vector<LiveryPart> bodies, slides;
    for (const LiveryPart& part : liveryParts())
        if (part.weapon == weapon) (part.slide ? slides : bodies).push_back(part);
    bodies.insert(bodies.end(), slides.begin(), slides.end());
    return bodies;
}

std::vector<UpgradePart> readUpgradeParts(const char* tsv) {
    const std::string file = "upgrades.tsv";
    // The header must list exactly eight weapons, and after the loop each of them must have at
    // least one row.
    const std::map<std::string, uint32_t> ownBarrels = listedOwnBarrels(tsv);
    if (ownBarrels.size() != 8)
        throw std::runtime_error(file + ": the header lists " + std::to_string(ownBarrels.size()) +
                                 " weapons' own barrels, not 8");
    std::set<std::string> rowsOfListed;
    std::vector<UpgradePart> read;
    for (const DataRow& row : numberedDataRows(tsv, file, "hash", 9)) {
        const bool barrel = eitherAt(row, 4, file, "barrel", "muzzle");
        const uint32_t own = hashAt(row, 8, file, true);
        const auto listed = ownBarrels.find(row.fields[2]);
        // A row's own barrel must match the header's entry for its weapon name (column 2). A
        // weapon the header does not list needs '-'.
        if (own != (listed != ownBarrels.end() ? listed->second : 0))
            dataError(file, row.line, row.fields[2] + "'s own barrel is not the one the header lists");
        // A heavy barrel replaces the weapon's own barrel, so a barrel row needs one.
        if (barrel && own == 0) dataError(file, row.line, "a heavy barrel on a weapon without its own");
        if (listed != ownBarrels.end()) rowsOfListed.insert(listed->first);
        // Columns 3 and 6 are not read.
        read.push_back({hashAt(row, 0, file), hashAt(row, 1, file), barrel, row.fields[5], row.fields[7], own});
    }
    for (const auto& listed : ownBarrels)
        if (rowsOfListed.count(listed.first) == 0)
            throw std::runtime_error(file + ": the header lists " + listed.first + ", which has no row");
    return read;
}

const std::vector<UpgradePart>& upgradeParts() {
    static const std::vector<UpgradePart> parts = readUpgradeParts(UpgradesTsv);
    return parts;
}

std::vector<UpgradePart> upgradesOf(uint32_t weapon) {
    std::vector<UpgradePart> parts;
    for (const UpgradePart& part : upgradeParts())
        if (part.weapon == weapon) parts.push_back(part);
    return parts;
}

uint32_t defaultBarrelOf(uint32_t weapon) {
    // Takes the first row for the weapon; 0 when the weapon has no row.
    for (const UpgradePart& part : upgradeParts())
        if (part.weapon == weapon) return part.defaultBarrel;
    return 0;
}

std::vector<LiveryColourPart> readLiveryColourParts(const char* tsv) {
    const std::string file = "livery_colours.tsv";
    std::vector<LiveryColourPart> read;
    for (const DataRow& row : numberedDataRows(tsv, file, "hash", 9)) {
        const bool slide = eitherAt(row, 4, file, "slide", "body");
        // A slide must name its body as a real hash. For a body, '-' is allowed, and both '-' and
        // 0x00000000 read as 0 and pass the check below.
        const uint32_t body = hashAt(row, 5, file, !slide);
        if (!slide && body != 0) dataError(file, row.line, "a body goes with no other");
        const std::string& colours = row.fields[7];
        // One to three decimal digits, so the value is 0..999 and stoi cannot overflow.
        if (colours.empty() || colours.size() > 3 ||
            !std::all_of(colours.begin(), colours.end(), [](char c) { return c >= '0' && c <= '9'; }))
            dataError(file, row.line, "not a count of colours: " + colours);
        read.push_back({hashAt(row, 0, file), hashAt(row, 1, file), slide, body, eitherAt(row, 6, file, "yes", "no"),
                        std::stoi(colours), row.fields[8]});
    }
    return read;
}

const std::vector<LiveryColourPart>& liveryColourParts() {
    static const std::vector<LiveryColourPart> parts = readLiveryColourParts(LiveryColoursTsv);
    return parts;
}

// Collects each distinct weapon in the order it first appears, by a linear search of the list
// built so far.
std::vector<uint32_t> mk2Weapons() {
    std::vector<uint32_t> weapons;
    for (const LiveryColourPart& part : liveryColourParts())
        if (std::find(weapons.begin(), weapons.end(), part.weapon) == weapons.end()) weapons.push_back(part.weapon);
    return weapons;
}
