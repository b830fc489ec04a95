#include "src/attachments/found_components.h"

#include "src/attachments/kinds.h"
#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

namespace {

// The weapon the shop data was last asked about.
uint32_t lookedUpWeapon = 0;
// Whether any weapon was looked up since load.
bool anyLookedUp = false;

// Bounds on what a lookup asks, whatever counts the host answers.
constexpr int32_t MaxWeaponIndices = 1024;
constexpr int32_t MaxComponentIndices = 64;

// The slots of the fields read, 8 bytes a slot.
constexpr size_t WeaponHashSlot = 1;
constexpr size_t DefaultFlagSlot = 1;
constexpr size_t ComponentHashSlot = 3;
constexpr size_t LabelKeySlot = 6;  // the 64 bytes from byte 48

// An integer field: the low half of its slot; the host leaves junk in the high one.
uint32_t fieldOf(uint64_t slot) { return static_cast<uint32_t>(slot); }

int32_t bounded(int32_t count, int32_t most) { return count < 0 ? 0 : count > most ? most : count; }

// A lookup's lines: the weapon and the count of weapons the host answered
// (asked is how many the plugin looks at), then where the weapon is and the
// count of its components, then each of those records.
// One count the host answered, and how many of them the plugin asks when it bounds them.
void logCount(int32_t answered, int32_t asked, const char* what) {
    logText("the host counts ");
    logNumber(answered);
    logText(what);
    if (asked == answered) return;
    logText(", ");
    logNumber(asked);
    logText(" asked");
}

void logLookup(uint32_t weapon, int32_t weaponCount, int32_t asked) {
    logText("lookup weapon ");
    logHash(weapon);
    logText(": ");
    logCount(weaponCount, asked, " shop weapons");
    logLineEnd();
}

// index -1: the weapon is not in the shop data.
void logShopIndex(int32_t index, int32_t componentCount, int32_t asked) {
    if (index < 0) {
        logText("  not in the shop data");
    } else {
        logText("  at index ");
        logNumber(index);
        logText(": ");
        logCount(componentCount, asked, " components");
    }
    logLineEnd();
}

// A record read: kept (kind is its kind) or skipped for why; labelKey
// nullptr: the host did not fill the record.
void logShopRecord(int32_t component, uint32_t hash, const char* labelKey, const char* kind, const char* why) {
    logText("  component ");
    logNumber(component);
    if (labelKey == nullptr) {
        logText(": no record");
    } else {
        logText(": ");
        logHash(hash);
        logText(" ");
        logGameText(labelKey, LabelKeySize);
        logText(kind != nullptr ? " kept, " : " skipped, ");
        logText(kind != nullptr ? kind : why);
    }
    logLineEnd();
}

// A label key's kind: its exact bytes, or for the scopes, the liveries, the
// muzzle parts and the barrels a key that begins so. The first rule that
// matches decides.
struct LabelRule {
    LabelKey key;
    bool prefix;
    uint8_t kind;  // an AttachmentKind, or NoKind
};
// A rule's kind for keys the plugin leaves alone.
constexpr uint8_t NoKind = 0xFF;
constexpr uint8_t kindOf(AttachmentKind kind) { return static_cast<uint8_t>(kind); }
using K = LabelKey;
using A = AttachmentKind;
// Special rounds and iron sights are of no kind: none of their keys is one of
// these. WCT_VAR_GUN is the Mk II upgrade, not a finish; the other camos and
// finishes are liveries, walked with [Menu] Finish. Muzzle brakes and
// compensators, which share the silencer's place on the gun, and barrels are
// walked with [Menu] Upgrades.
constexpr LabelRule labelRules[] = {
    {K::WCT_SUPP, false, kindOf(A::Silencer)},
    {K::WCT_CLIP2, false, kindOf(A::Magazine)},
    {K::WCT_CLIP_DRM, false, kindOf(A::Magazine)},
    {K::WCT_CLIP_BOX, false, kindOf(A::Magazine)},
    {K::WCT_GRIP, false, kindOf(A::Grip)},
    {K::WCT_FLASH, false, kindOf(A::Flashlight)},
    {K::WCT_HOLO, false, kindOf(A::Scope)},
    {K::WCT_SCOPE_, true, kindOf(A::Scope)},
    {K::WCT_VAR_GUN, false, NoKind},
    {K::WCT_CAMO, true, kindOf(A::Livery)},
    {K::WCT_VAR, true, kindOf(A::Livery)},
    {K::WCT_MUZZ, true, kindOf(A::Muzzle)},
    {K::WCT_COMP, false, kindOf(A::Muzzle)},
    {K::WCT_BARR, true, kindOf(A::Barrel)},
};

// key is NUL-terminated within its 64 bytes.
bool keyMatches(const char* key, const LabelRule& rule) {
    const char* const text = labelKeyText(rule.key);
    size_t at = 0;
    for (; text[at] != '\0'; ++at)
        if (key[at] != text[at]) return false;
    return rule.prefix || key[at] == '\0';
}

// Whether the key has its NUL within its 64 bytes; a key without one is a damaged record.
bool terminated(const char* key) {
    for (size_t at = 0; at < LabelKeySize; ++at)
        if (key[at] == '\0') return true;
    return false;
}

// The weapon's index in the shop data, or -1 when it is not there.
int32_t shopIndexOf(uint32_t weapon) {
    const int32_t answered = dlcWeaponCount();
    const int32_t weapons = bounded(answered, MaxWeaponIndices);
    logLookup(weapon, answered, weapons);
    for (int32_t index = 0; index < weapons; ++index) {
        ShopWeaponRecord record;
        if (dlcWeaponData(index, record) != 0 && fieldOf(record.slots[WeaponHashSlot]) == weapon) return index;
    }
    return -1;
}

// Why a record is skipped, in the rules' words, for the log.
constexpr const char* NoHash = "no hash";
constexpr const char* ByDefault = "carried by default";
constexpr const char* NoNul = "its label key has no NUL";
constexpr const char* WalkedAlready = "a hash the plugin already walks";
constexpr const char* OfNoKind = "left alone, of no kind the plugin switches";
constexpr const char* KindFull = "its kind has 32 already";
static_assert(MaxFoundComponents == 32, "KindFull says how many");

// One component record: into its kind's list, unless a rule skips it.
// Answers the kind it went to, or nullptr and why (in why) it did not.
const char* take(const ShopComponentRecord& record, const char*& why) {
    const uint32_t hash = fieldOf(record.slots[ComponentHashSlot]);
    const char* key = reinterpret_cast<const char*>(&record.slots[LabelKeySlot]);
    why = hash == 0                                     ? NoHash
          : fieldOf(record.slots[DefaultFlagSlot]) != 0 ? ByDefault
          : !terminated(key)                            ? NoNul
          : walkedAlready(hash, Scope::HeldWeapon)      ? WalkedAlready
                                                        : OfNoKind;
    if (why != OfNoKind) return nullptr;
    for (const LabelRule& rule : labelRules) {
        if (!keyMatches(key, rule)) continue;
        if (rule.kind == NoKind || !kindWalked(kindAt(rule.kind))) return nullptr;
        FoundComponents& found = foundComponents[rule.kind];
        if (found.count == MaxFoundComponents) {
            why = KindFull;
            return nullptr;
        }
        char* copy = found.labelKeys[found.count];
        size_t at = 0;
        for (; key[at] != '\0'; ++at) copy[at] = key[at];
        for (; at < LabelKeySize; ++at) copy[at] = '\0';
        found.hashes[found.count++] = hash;
        return kindRow(kindAt(rule.kind)).keyStem;
    }
    return nullptr;
}

}  // namespace

void discoverComponents(uint32_t weapon) {
    if (!settings.discoverComponents || (anyLookedUp && weapon == lookedUpWeapon)) return;
    anyLookedUp = true;
    lookedUpWeapon = weapon;
    const LogEvent event;
    for (FoundComponents& found : foundComponents) found.count = 0;
    const int32_t index = shopIndexOf(weapon);
    if (index < 0) {
        logShopIndex(index, 0, 0);
        return;
    }
    const int32_t answered = dlcComponentCount(index);
    const int32_t components = bounded(answered, MaxComponentIndices);
    logShopIndex(index, answered, components);
    for (int32_t component = 0; component < components; ++component) {
        ShopComponentRecord record;
        if (dlcComponentData(index, component, record) == 0) {
            logShopRecord(component, 0, nullptr, nullptr, nullptr);
            continue;
        }
        const char* why = nullptr;
        const char* kind = take(record, why);
        logShopRecord(component, fieldOf(record.slots[ComponentHashSlot]),
                      reinterpret_cast<const char*>(&record.slots[LabelKeySlot]), kind, why);
    }
}
