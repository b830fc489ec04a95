/*
 * Answers, for each kind, whether the walk includes it under the current settings (liveries with
 * finish, muzzle parts and barrels with upgrades, the others always), whether it always steps, and
 * the stem of its settings keys.
 */
#include "src/attachments/attachment_kind.h"

#include "src/input/settings.h"

namespace {

// The key names' stems, by kind: "Silencer" gives Silencer1..Silencer32.
constexpr const char* KindKeyStems[AttachmentKindCount] = {"Silencer", "Magazine", "Grip",   "Flashlight",
                                                           "Scope",    "Livery",   "Muzzle", "Barrel"};

}  // namespace

bool kindWalked(AttachmentKind kind) {
    switch (kind) {
        case AttachmentKind::Livery: return settings.finish;
        case AttachmentKind::Muzzle:
        case AttachmentKind::Barrel: return settings.upgrades;
        default: return true;
    }
}

bool kindAlwaysSteps(AttachmentKind kind) { return kind == AttachmentKind::Livery || kind == AttachmentKind::Muzzle; }

// The array is indexed by the enum's value, so the stems must stay in the enum's order.
const char* kindKeyStem(AttachmentKind kind) { return KindKeyStems[static_cast<size_t>(kind)]; }
