/*
 * Builds simulated shop data: weapon and component records as byte strings that get copied into
 * caller buffers, with counts that can be overridden to disagree with the lists. Each record
 * starts as deterministic junk from a seed, then hash fields and label keys are written at
 * vocabulary offsets over it. Helpers compose one weapon from its components, a Mk II weapon from
 * its upgrades and liveries, or a host-sized shop of 120 weapons whose last entry is chosen.
 */
#include "sim/shop_data.h"

#include <cstring>

#include "sim/game_data.h"
#include "sim/vocabulary.h"

namespace {

// An empty record leaves the buffer untouched; otherwise exactly bytes are written, cutting a
// longer record or padding a shorter one with junk seeded by the index, so a 10-byte record in a
// 16-byte buffer gets 6 junk bytes.
void write(const ShopRecord& record, void* buffer, size_t bytes, uint32_t seed) {
    if (record.bytes.empty()) return;
    std::string image = record.bytes.substr(0, bytes);
    if (image.size() < bytes) image += junkBytes(bytes - image.size(), seed);
    std::memcpy(buffer, image.data(), bytes);
}

// Negative indices are rejected before the unsigned comparison.
bool inRange(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

// An explicit weaponCount wins over the list size, letting the reported count disagree with the
// records held.
int32_t ShopData::weaponCountAnswer() const {
    return weaponCount ? *weaponCount : static_cast<int32_t>(weapons.size());
}

// An out-of-range weapon gives 0; a set componentCount wins over the list size as for weapons.
int32_t ShopData::componentCountAnswer(int32_t weapon) const {
    if (!inRange(weapon, weapons.size())) return 0;
    const ShopWeapon& listed = weapons[static_cast<size_t>(weapon)];
    return listed.componentCount ? *listed.componentCount : static_cast<int32_t>(listed.components.size());
}

// Returns the record's answer, or 0 with the buffer untouched for an out-of-range index.
int32_t ShopData::fillWeapon(int32_t weapon, void* buffer, size_t bytes) const {
    if (!inRange(weapon, weapons.size())) return 0;
    const ShopRecord& record = weapons[static_cast<size_t>(weapon)].record;
    write(record, buffer, bytes, static_cast<uint32_t>(weapon));
    return record.answer;
}

int32_t ShopData::fillComponent(int32_t weapon, int32_t component, void* buffer, size_t bytes) const {
    if (!inRange(weapon, weapons.size())) return 0;
    const std::vector<ShopRecord>& components = weapons[static_cast<size_t>(weapon)].components;
    if (!inRange(component, components.size())) return 0;
    const ShopRecord& record = components[static_cast<size_t>(component)];
    write(record, buffer, bytes, static_cast<uint32_t>(component));
    return record.answer;
}

// The seed is scrambled once, then a linear congruential step runs per byte, so equal count and
// seed always give equal bytes.
std::string junkBytes(size_t count, uint32_t seed) {
    std::string junk(count, '\0');
    uint32_t state = seed * 2654435761u + 0x9E3779B9u;
    for (char& byte : junk) {
        state = state * 1103515245u + 12345u;
        // High bit set: never 0, never ASCII text.
        byte = static_cast<char>(0x80u | (state >> 24));
    }
    return junk;
}

// Writes value little-endian into the low four bytes of 8-byte slot number slot, so slot 2 covers
// bytes 16 to 19 and bytes 20 to 23 keep their junk; record must reach slot*8+3.
void putField(std::string& record, size_t slot, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) record[slot * 8 + i] = static_cast<char>(value >> (8 * i));
}

// At most LabelKeyBytes of key are copied; a shorter key gets a zero terminator, a longer or equal
// one is cut with none.
void putLabel(std::string& record, size_t at, const std::string& key) {
    const size_t length = key.size() < vocab::LabelKeyBytes ? key.size() : vocab::LabelKeyBytes;
    record.replace(at, length, key, 0, length);
    if (length < vocab::LabelKeyBytes) record[at + length] = '\0';
}

std::string weaponRecord(uint32_t weaponHash, uint32_t seed) {
    std::string record = junkBytes(vocab::WeaponRecordBytes, seed);
    putField(record, vocab::WeaponHashSlot, weaponHash);
    putLabel(record, vocab::WeaponLabelsAt, "WT_ADDON");
    return record;
}

std::string componentRecord(uint32_t hash, const std::string& labelKey, bool byDefault, uint32_t seed) {
    // Seeding with seed xor hash gives components built from the same seed different junk.
    std::string record = junkBytes(vocab::ComponentRecordBytes, seed ^ hash);
    putField(record, vocab::DefaultFlagSlot, byDefault ? 1 : 0);
    putField(record, vocab::ComponentHashSlot, hash);
    putLabel(record, vocab::NameLabelAt, labelKey);
    putLabel(record, vocab::DescriptionLabelAt, "WCD_ADDON");
    return record;
}

ShopRecord shopComponent(uint32_t hash, const std::string& labelKey, bool byDefault) {
    // Answer 1 is returned by the fill calls for this record.
    return {1, componentRecord(hash, labelKey, byDefault)};
}

ShopWeapon shopWeapon(uint32_t hash, std::vector<ShopRecord> components) {
    ShopWeapon weapon;
    weapon.record = {1, weaponRecord(hash)};
    weapon.components = std::move(components);
    return weapon;
}

ShopWeapon mk2ShopWeapon(uint32_t weapon) {
    std::vector<ShopRecord> parts;
    // Upgrades come before liveries, each in the order the game data lists them.
    for (const UpgradePart& part : upgradesOf(weapon)) parts.push_back(shopComponent(part.hash, part.labelKey));
    for (const LiveryPart& part : liveriesOf(weapon)) parts.push_back(shopComponent(part.hash, part.labelKey));
    return shopWeapon(weapon, std::move(parts));
}

// Each of the 120 weapons gets eight components; own steps by 0x100, so i=2 gives weapon
// 0x5C00025C with components 0x5C000201 to 0x5C000203, while the catalogue hashes repeat on every
// weapon and lastWeapon replaces the hash of entry 119.
ShopData hostSizedShop(uint32_t lastWeapon) {
    constexpr int Weapons = 120;
    ShopData shop;
    for (int i = 0; i < Weapons; ++i) {
        const bool last = i == Weapons - 1;
        const uint32_t own = 0x5C000000u + static_cast<uint32_t>(i) * 0x100u;
        // Its own default clip, the catalogue's extended clip, silencer,
        // flashlight, scope and grip, a muzzle brake and a finish.
        shop.weapons.push_back(shopWeapon(
            last ? lastWeapon : own + 0x5C,
            {shopComponent(own + 1, "WCT_CLIP1", true), shopComponent(vocab::component::Magazine, "WCT_CLIP2"),
             shopComponent(vocab::component::Silencer, "WCT_SUPP"),
             shopComponent(vocab::component::Flashlight, "WCT_FLASH"),
             shopComponent(vocab::component::Scope, "WCT_SCOPE_MAC"), shopComponent(vocab::component::Grip, "WCT_GRIP"),
             shopComponent(own + 2, "WCT_MUZZ"), shopComponent(own + 3, "WCT_CAMO")}));
    }
    return shop;
}
