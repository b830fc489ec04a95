// What a frame must ask of the game's shop data and which component hashes
// it may walk, worked out from the world's shop table by the rules the
// README gives, typed apart from the plugin's code: the host fuzz target
// holds every frame to it.
#pragma once

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "sim/world.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

class ShopModel {
public:
    // known: the hashes every walk holds (the catalogue's and the settings
    // file's, with the finish the liveries, with the upgrades the muzzle parts
    // and heavy barrels); returning: the Mk II weapons' own barrels, which a
    // removal gives back unasked whether the weapon takes them, right after
    // asking whether one is on; finish, upgrades: whether the shop data's
    // liveries, and its muzzle parts and barrels, are walked.
    ShopModel(bool discover, std::set<uint32_t> known, std::set<uint32_t> returning = {}, bool finish = false,
              bool upgrades = false)
        : discover_(discover),
          finish_(finish),
          upgrades_(upgrades),
          known_(std::move(known)),
          returning_(std::move(returning)) {
        walkable_ = known_;
    }

    // Checks one frame against the world it was answered from: a lookup right
    // after each heldWeapon exactly when the weapon is not the one looked up
    // last, asking exactly what the rules ask; every component hash the frame
    // names one of the walk's; every give of a hash the weapon was just asked
    // about and said it takes.
    void check(const Frame& frame, const World& world) {
        const std::vector<NativeCall>& calls = frame.natives;
        std::set<uint32_t> accepted;
        for (size_t at = 0; at < calls.size(); ++at) {
            const NativeCall& call = calls[at];
            if (call.hash == vocab::native::HeldWeapon) {
                const uint32_t weapon = static_cast<uint32_t>(call.result);
                const bool lookup = discover_ && (!any_ || weapon != last_);
                const bool looked = at + 1 < calls.size() && calls[at + 1].hash == vocab::native::DlcWeaponCount;
                if (lookup != looked)
                    fail(lookup ? "no lookup for a new weapon" : "a lookup where none is due", &frame);
                if (lookup) {
                    any_ = true;
                    last_ = weapon;
                    at = lookupAt(calls, at + 1, weapon, world, frame);
                }
                continue;
            }
            if (isShopNative(call.hash)) fail("the shop data asked outside a lookup: " + call.describe(), &frame);
            const bool takes = call.hash == vocab::native::WeaponTakesComponent;
            const bool component = takes || call.hash == vocab::native::HasComponent ||
                                   call.hash == vocab::native::GiveComponent ||
                                   call.hash == vocab::native::RemoveComponent;
            if (!component) continue;
            const uint32_t hash = call.uintArg(call.slots.size() - 1);
            if (walkable_.count(hash) == 0 && returning_.count(hash) == 0)
                fail("a hash no walk holds: " + call.describe(), &frame);
            if (takes && static_cast<uint32_t>(call.result) != 0) accepted.insert(hash);
            if (call.hash == vocab::native::GiveComponent && accepted.count(hash) == 0 && !givenBack(calls, at, hash))
                fail("a give of a hash the weapon was not said to take: " + call.describe(), &frame);
        }
    }

private:
    static bool isShopNative(uint64_t hash) {
        namespace native = vocab::native;
        return hash == native::DlcWeaponCount || hash == native::DlcWeaponData || hash == native::DlcComponentCount ||
               hash == native::DlcComponentData;
    }

    // Whether the give at `at` gives back an own barrel the call before it found off.
    bool givenBack(const std::vector<NativeCall>& calls, size_t at, uint32_t hash) const {
        if (returning_.count(hash) == 0 || at == 0) return false;
        const NativeCall& asked = calls[at - 1];
        return asked.hash == vocab::native::HasComponent && asked.uintArg(asked.slots.size() - 1) == hash &&
               static_cast<uint32_t>(asked.result) == 0;
    }

    static int32_t bounded(int32_t count, int32_t most) { return count < 0 ? 0 : count > most ? most : count; }

    static uint32_t field(const std::string& record, size_t slot) {
        uint32_t value;
        std::memcpy(&value, record.data() + slot * 8, sizeof value);
        return value;
    }

    // The kinds past the five: the livery, the muzzle and the barrel.
    static constexpr int Livery = vocab::LiveryKind, Muzzle = vocab::MuzzleKind, Barrel = vocab::BarrelKind,
                         Kinds = vocab::AllKindCount;

    // The kind a name label key gives, or -1; key holds its 64 bytes.
    int kindOf(const std::string& key) const {
        const size_t nul = key.find('\0');
        if (nul == std::string::npos) return -1;
        const std::string text = key.substr(0, nul);
        const auto starts = [&](const char* start) { return text.rfind(start, 0) == 0; };
        if (text == "WCT_SUPP") return vocab::Silencer;
        if (text == "WCT_CLIP2" || text == "WCT_CLIP_DRM" || text == "WCT_CLIP_BOX") return vocab::Magazine;
        if (text == "WCT_GRIP") return vocab::Grip;
        if (text == "WCT_FLASH") return vocab::Flashlight;
        if (text == "WCT_HOLO" || starts("WCT_SCOPE_")) return vocab::Scope;
        if (text == "WCT_VAR_GUN") return -1;
        if (starts("WCT_CAMO") || starts("WCT_VAR")) return finish_ ? Livery : -1;
        if (starts("WCT_MUZZ") || text == "WCT_COMP") return upgrades_ ? Muzzle : -1;
        if (starts("WCT_BARR")) return upgrades_ ? Barrel : -1;
        return -1;
    }

    // The next call must be `name` with these integer arguments; answers it.
    static const NativeCall& expect(const std::vector<NativeCall>& calls, size_t at, uint64_t hash,
                                    std::vector<int32_t> ints, const Frame& frame) {
        if (at >= calls.size() || calls[at].hash != hash)
            fail("the lookup stopped short or asked another native at call " + std::to_string(at), &frame);
        for (size_t i = 0; i < ints.size(); ++i)
            if (calls[at].intArg(i) != ints[i]) fail("the lookup asked " + calls[at].describe(), &frame);
        return calls[at];
    }

    // The lookup's calls from at: answers the index of its last call.
    size_t lookupAt(const std::vector<NativeCall>& calls, size_t at, uint32_t weapon, const World& world,
                    const Frame& frame) {
        namespace native = vocab::native;
        const ShopData& shop = world.shop;
        walkable_ = known_;
        expect(calls, at, native::DlcWeaponCount, {}, frame);
        const int32_t weapons = bounded(shop.weaponCountAnswer(), vocab::MostWeaponsAsked);
        std::string record(vocab::WeaponRecordBytes, '\0');
        int32_t index = -1;
        for (int32_t i = 0; i < weapons && index < 0; ++i) {
            expect(calls, ++at, native::DlcWeaponData, {i}, frame);
            std::fill(record.begin(), record.end(), '\0');
            if (shop.fillWeapon(i, record.data(), record.size()) != 0 && field(record, vocab::WeaponHashSlot) == weapon)
                index = i;
        }
        if (index < 0) return at;
        expect(calls, ++at, native::DlcComponentCount, {index}, frame);
        const int32_t components = bounded(shop.componentCountAnswer(index), vocab::MostComponentsAsked);
        std::vector<size_t> perKind(Kinds);
        record.assign(vocab::ComponentRecordBytes, '\0');
        for (int32_t j = 0; j < components; ++j) {
            expect(calls, ++at, native::DlcComponentData, {index, j}, frame);
            std::fill(record.begin(), record.end(), '\0');
            if (shop.fillComponent(index, j, record.data(), record.size()) == 0) continue;
            const uint32_t hash = field(record, vocab::ComponentHashSlot);
            const int kind = kindOf(record.substr(vocab::NameLabelAt, vocab::LabelKeyBytes));
            if (hash == 0 || field(record, vocab::DefaultFlagSlot) != 0 || kind < 0 || walkable_.count(hash) != 0)
                continue;
            if (perKind[kind] == vocab::MostFoundAKind) continue;
            ++perKind[kind];
            walkable_.insert(hash);
        }
        return at;
    }

    bool discover_, finish_, upgrades_;
    std::set<uint32_t> known_;
    std::set<uint32_t> returning_;
    std::set<uint32_t> walkable_;  // known_ and what the last lookup found
    bool any_ = false;             // a weapon was looked up
    uint32_t last_ = 0;            // the weapon looked up last
};

}  // namespace fuzz
