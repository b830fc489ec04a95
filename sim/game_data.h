// The game's public data the simulated world answers from, built in from
// sim/data/*.tsv: the names of components and finishes in each language
// (read by sim/game_labels.h), each weapon's tint count and the liveries
// each weapon takes, in the order its shop lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The data files' bytes, built in (sim/data/data_file.cpp.in).
extern const char* const ComponentNamesTsv;
extern const char* const FinishNamesTsv;
extern const char* const TintsTsv;
extern const char* const LiveriesTsv;

// The rows of a data file: each line's tab-separated fields, without the
// comments and the line naming the columns (the one starting with
// firstColumn). Throws std::runtime_error, naming the file's line, on a row
// that has not `columns` fields.
std::vector<std::vector<std::string>> dataRows(const char* tsv, const std::string& fileName,
                                               const std::string& firstColumn, size_t columns);

// A weapon's tints (tints.tsv): how many, and the stem of their label keys.
struct WeaponTints {
    uint32_t weapon;
    int32_t count;
    std::string labelStem;  // the key of tint i is the stem and i, but for the unlabeled last ones
    int32_t unlabeled;      // how many of the last indexes have no label
};
const std::vector<WeaponTints>& weaponTints();
// The count the game gives the weapon: 0 for a weapon the data lacks.
int32_t tintCountOf(uint32_t weapon);

// One livery component (liveries.tsv): the one weapon it fits, its name's
// label key, and for a slide the body it goes with.
struct LiveryPart {
    uint32_t hash;
    uint32_t weapon;
    std::string labelKey;
    bool slide;
    uint32_t body;  // a slide's body; 0 for a body
};
// Every weapon's liveries, each weapon's in the data's order.
const std::vector<LiveryPart>& liveryParts();
// The weapon's, bodies and slides, in that order.
std::vector<LiveryPart> liveriesOf(uint32_t weapon);
