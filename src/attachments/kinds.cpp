/*
 * Holds one row for each AttachmentKind and answers questions about a kind from its row and the
 * live settings. The rows are read by position, so their order must follow AttachmentKind's.
 * Compile-time checks require one row for each kind and a stem for each that a two-digit key name
 * can be built on. The switches in settings can override a row: Cycle makes every kind step and be
 * marked by any hash, and OnePerKind marks every kind by any hash.
 */
#include "src/attachments/kinds.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/liveries.h"
#include "src/attachments/upgrades.h"

namespace {

using T = TextId;

// By kind, in AttachmentKind's order.
// clang-format off
constexpr KindRow KindRows[] = {
    {"Silencer",   Feature::Always,   false, OwnAsked::AsAnyHash, false, &catalogueSource,
     T::SilencerAttached,   T::SilencerRemoved,   T::NoSilencer,   T::SilencerRow},
    {"Magazine",   Feature::Always,   false, OwnAsked::AsAnyHash, false, &catalogueSource,
     T::MagazineAttached,   T::MagazineRemoved,   T::NoMagazine,   T::MagazineRow},
    {"Grip",       Feature::Always,   false, OwnAsked::OnOnly,    false, &catalogueSource,
     T::GripAttached,       T::GripRemoved,       T::NoGrip,       T::GripRow},
    {"Flashlight", Feature::Always,   false, OwnAsked::AsAnyHash, false, &catalogueSource,
     T::FlashlightAttached, T::FlashlightRemoved, T::NoFlashlight, T::FlashlightRow},
    {"Scope",      Feature::Always,   false, OwnAsked::AsAnyHash, false, &catalogueSource,
     T::ScopeAttached,      T::ScopeRemoved,      T::NoScope,      T::ScopeRow},
    {"Livery",     Feature::Finish,   true,  OwnAsked::OnFitting, true,  &liverySource,
     T::LiveryAttached,     T::LiveryRemoved,     T::NoLivery,     T::LiveryRow},
    {"Muzzle",     Feature::Upgrades, true,  OwnAsked::OnFitting, true,  &upgradeSource,
     T::MuzzleAttached,     T::MuzzleRemoved,     T::NoMuzzle,     T::MuzzleRow},
    {"Barrel",     Feature::Upgrades, true,  OwnAsked::OnFitting, false, &upgradeSource,
     T::BarrelAttached,     T::BarrelRemoved,     T::NoBarrel,     T::BarrelRow},
};
// clang-format on
static_assert(sizeof KindRows / sizeof KindRows[0] == AttachmentKindCount, "a row for every kind");

// Counts each stem by hand so the check can run at compile time. It fails on a null, empty or too
// long stem; "Flashlight", at 10 bytes, passes the limit of 13.
constexpr bool everyStemFits() {
    for (const KindRow& row : KindRows) {
        if (row.keyStem == nullptr) return false;
        size_t length = 0;
        while (row.keyStem[length] != '\0') ++length;
        if (length == 0 || length > LongestKeyStem) return false;
    }
    return true;
}
static_assert(everyStemFits(), "every kind has a key stem, at most LongestKeyStem bytes");

}  // namespace

// The static_assert above checks only the row count, so a row out of AttachmentKind's order would
// still compile and answer for the wrong kind.
const KindRow& kindRow(AttachmentKind kind) { return KindRows[kindIndex(kind)]; }

bool kindWalked(AttachmentKind kind) { return featureOn(kindRow(kind).walkedWith); }

// With Cycle off, only Livery and Muzzle step, by their rows; Barrel, for example, steps only with
// Cycle on.
bool kindSteps(AttachmentKind kind) { return settings.cycle || kindRow(kind).alwaysSteps; }

// With both switches off, only Livery, Muzzle and Barrel are marked by any hash; Silencer and the
// other built-in kinds are marked by the last hash the weapon takes.
bool markedByAny(AttachmentKind kind) { return settings.onePerKind || settings.cycle || kindRow(kind).markedByAny; }

bool ownOfAWalkedKind(uint32_t hash, Scope scope) {
    for (size_t k = 0; k < AttachmentKindCount; ++k) {
        const OwnSource* own = KindRows[k].own;
        // The null check comes first, then the kind's switch, so a source is asked only for a kind
        // now walked; the first match ends the scan.
        if (own != nullptr && kindWalked(kindAt(k)) && own->has(kindAt(k), hash, scope)) return true;
    }
    return false;
}
