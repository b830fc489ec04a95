// The game's public data the simulated world answers from, built in from
// sim/data/*.tsv: the names of components, finishes and upgrades in each
// language (read by sim/game_labels.h), each weapon's tint count, the
// liveries each weapon takes, in the order its shop lists them, the Mk II
// weapons' muzzle parts and heavy barrels, and the colours their camos take.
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
extern const char* const UpgradesTsv;
extern const char* const LiveryColoursTsv;
extern const char* const UpgradeNamesTsv;

// The rows of a data file: each line's tab-separated fields, without the
// comments and the line naming the columns (the one starting with
// firstColumn). Throws std::runtime_error, naming the file's line, on a row
// that has not `columns` fields.
std::vector<std::vector<std::string>> dataRows(const char* tsv, const std::string& fileName,
                                               const std::string& firstColumn, size_t columns);
// The same rows, each with the file's line it stands on, for a reader whose
// errors name the line.
struct DataRow {
    int line;
    std::vector<std::string> fields;
};
std::vector<DataRow> numberedDataRows(const char* tsv, const std::string& fileName, const std::string& firstColumn,
                                      size_t columns);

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

// One muzzle part or heavy barrel of a Mk II weapon (upgrades.tsv): the one
// weapon the row fits (a brake that fits several has a row for each), the
// label key its shop record names it by and the component's generic one, and
// the weapon's own barrel, which the heavy one replaces.
struct UpgradePart {
    uint32_t hash;
    uint32_t weapon;
    bool barrel;  // else muzzle: a brake or compensator, in the silencer's slot
    std::string labelKey;
    std::string metaLabelKey;
    uint32_t defaultBarrel;  // 0 for '-': the weapon has no barrel of its own to swap
};
// Every row of the file's text, in its order. Throws std::runtime_error,
// naming the line, on a kind neither muzzle nor barrel, a malformed hash, or
// an own barrel other than the header lists for the weapon (its list of
// eight, each with rows).
std::vector<UpgradePart> readUpgradeParts(const char* tsv);
// upgrades.tsv's rows, read once.
const std::vector<UpgradePart>& upgradeParts();
// The weapon's rows, in the data's order; none for a weapon the data lacks.
std::vector<UpgradePart> upgradesOf(uint32_t weapon);
// The weapon's own barrel (the default_barrel column); 0 for a weapon with none.
uint32_t defaultBarrelOf(uint32_t weapon);

// One camo component of a Mk II weapon and the colours it takes
// (livery_colours.tsv): a slide with the body it goes with, whether the gun
// shop offers a colour while it is on, and how many colours the host takes
// for it, named by the label keys labelStem + 0 .. colours - 1.
struct LiveryColourPart {
    uint32_t hash;
    uint32_t weapon;
    bool slide;
    uint32_t body;     // a slide's body; 0 for a body
    bool takesColour;  // shop_colour: the shop offers a colour while it is on
    int32_t colours;
    std::string labelStem;
};
// Every row of the file's text, in its order. Throws std::runtime_error,
// naming the line, on a malformed row.
std::vector<LiveryColourPart> readLiveryColourParts(const char* tsv);
// livery_colours.tsv's rows, read once.
const std::vector<LiveryColourPart>& liveryColourParts();
// The twelve weapons of livery_colours.tsv, in the order they first appear there.
std::vector<uint32_t> mk2Weapons();
