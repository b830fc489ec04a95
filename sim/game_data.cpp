#include "sim/game_data.h"

#include <sstream>
#include <stdexcept>

namespace {

uint32_t hashField(const std::string& field) { return static_cast<uint32_t>(std::stoul(field, nullptr, 16)); }

}  // namespace

std::vector<std::vector<std::string>> dataRows(const char* tsv, const std::string& fileName,
                                               const std::string& firstColumn, size_t columns) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(tsv);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#' || line.rfind(firstColumn + "\t", 0) == 0) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        if (fields.size() != columns)
            throw std::runtime_error(fileName + ":" + std::to_string(number) + ": " + std::to_string(fields.size()) +
                                     " fields, not " + std::to_string(columns));
        rows.push_back(std::move(fields));
    }
    return rows;
}

const std::vector<WeaponTints>& weaponTints() {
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
            read.push_back({hashField(row[0]), hashField(row[1]), row[4], slide, slide ? hashField(row[6]) : 0});
        }
        return read;
    }();
    return parts;
}

std::vector<LiveryPart> liveriesOf(uint32_t weapon) {
    std::vector<LiveryPart> bodies, slides;
    for (const LiveryPart& part : liveryParts())
        if (part.weapon == weapon) (part.slide ? slides : bodies).push_back(part);
    bodies.insert(bodies.end(), slides.begin(), slides.end());
    return bodies;
}
