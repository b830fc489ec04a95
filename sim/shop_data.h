// The game's shop data as the simulated hosts keep it: the add-on weapons and
// each one's components, every record as the bytes the host writes into the
// plugin's buffer. The builders write a record as the host fills one: its
// whole size, with junk in every byte its fields leave (the high halves of
// the slots, the bytes after a label's NUL), so a plugin that reads more
// than a field's own bytes gets junk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ShopRecord {
    int32_t answer = 1;  // what the data native answers; 0: "not filled"
    // Written into the plugin's buffer, cut or padded with junk to the
    // record's size; empty: nothing is written.
    std::string bytes;
};

struct ShopWeapon {
    ShopRecord record;
    std::vector<ShopRecord> components;
    std::optional<int32_t> componentCount;  // what dlcComponentCount answers; unset: how many are listed
};

struct ShopData {
    std::vector<ShopWeapon> weapons;
    std::optional<int32_t> weaponCount;  // what dlcWeaponCount answers; unset: how many are listed

    int32_t weaponCountAnswer() const;
    int32_t componentCountAnswer(int32_t weapon) const;
    // Fills the buffer of `bytes` bytes with the record and answers its
    // answer; an index the table has no record for answers 0 and writes nothing.
    int32_t fillWeapon(int32_t weapon, void* buffer, size_t bytes) const;
    int32_t fillComponent(int32_t weapon, int32_t component, void* buffer, size_t bytes) const;
};

// Junk as the host leaves it where no field is: never 0, never plain text.
std::string junkBytes(size_t count, uint32_t seed);
// Puts value into the low half of the slot (8 bytes a slot), leaving the high half as it is.
void putField(std::string& record, size_t slot, uint32_t value);
// The key's bytes from at, then a NUL if it is shorter than its 64 bytes; the rest stays as it is.
void putLabel(std::string& record, size_t at, const std::string& key);

// A weapon record holding the weapon's hash (and a name label of its own).
std::string weaponRecord(uint32_t weaponHash, uint32_t seed = 1);
// A component record: its hash, default flag and name label key, and a description label.
std::string componentRecord(uint32_t hash, const std::string& labelKey, bool byDefault = false, uint32_t seed = 1);
ShopRecord shopComponent(uint32_t hash, const std::string& labelKey, bool byDefault = false);
ShopWeapon shopWeapon(uint32_t hash, std::vector<ShopRecord> components = {});

// A Mk II weapon as the game's shop data lists it: its muzzle parts and its
// heavy barrel (sim/data/upgrades.tsv), then its liveries, bodies and slides
// (sim/data/liveries.tsv), in the data's order, each under the label key its
// record names it by; none of them carried by default.
ShopWeapon mk2ShopWeapon(uint32_t weapon);

// A table the size of the host's: 120 add-on weapons of eight components
// each, lastWeapon the last; its components are the catalogue's or of no
// kind the plugin switches, so looking it up finds nothing new.
ShopData hostSizedShop(uint32_t lastWeapon);
