#include "src/attachments/attachment_kind.h"

#include "src/input/settings.h"

namespace {

// The key names' stems, by kind: "Silencer" gives Silencer1..Silencer32.
constexpr const char* KindKeyStems[AttachmentKindCount] = {"Silencer",   "Magazine", "Grip",
                                                           "Flashlight", "Scope",    "Livery"};

}  // namespace

bool kindWalked(AttachmentKind kind) { return kind != AttachmentKind::Livery || settings.finish; }

const char* kindKeyStem(AttachmentKind kind) { return KindKeyStems[static_cast<size_t>(kind)]; }
