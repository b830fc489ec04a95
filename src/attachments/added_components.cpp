#include "src/attachments/added_components.h"

#include "src/attachments/kinds.h"

// Each kind's hashes from [Components], in number order; zero until loaded.
ExtraComponents extraComponents[AttachmentKindCount];

// Each kind's hashes from the shop data of the weapon looked up last, in record order.
FoundComponents foundComponents[AttachmentKindCount];

namespace {

template <typename Added>
bool inAny(const Added (&added)[AttachmentKindCount], uint32_t hash) {
    for (const Added& kind : added)
        for (size_t i = 0; i < kind.count; ++i)
            if (kind.hashes[i] == hash) return true;
    return false;
}

}  // namespace

bool walkedAlready(uint32_t hash, Scope scope) {
    return ownOfAWalkedKind(hash, scope) || inAny(extraComponents, hash) || inAny(foundComponents, hash);
}
