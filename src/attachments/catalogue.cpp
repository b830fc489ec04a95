#include "src/attachments/catalogue.h"

#include "src/attachments/extra_components.h"
#include "src/attachments/found_components.h"

namespace {

constexpr uint32_t SilencerHashes[] = {0x65EA7EBB, 0x837445AA, 0xA73D4664, 0xC304849A, 0xE608B35E};
constexpr uint32_t MagazineHashes[] = {0x249A17D5, 0x64F9C62B, 0x7B0033B3, 0x7C8BD10E, 0x86BD7F72, 0x8EC1C979,
                                       0xB3688B0F, 0xD6C59CD6, 0xED265A1C, 0xD67B4F2D, 0xD9D3AC92, 0x33BA12E8,
                                       0x10E6BA2B, 0x350966FB, 0xBB46E417, 0x334A5203, 0x82158B47, 0xEAC8C270,
                                       0xB1214F9B, 0x91109691, 0xCCFD2AC5, 0x971CF6FD};
constexpr uint32_t GripHashes[] = {GripComponent};
constexpr uint32_t FlashlightHashes[] = {0x359B7AAE, 0x7BC4CDDC};
constexpr uint32_t ScopeHashes[] = {0x9D2FBF29, 0xA0D89C42, 0xAA2C45B4, 0xD2443DDC, 0x3CC6BA57, 0x3C00AFED, 0xBC54DA77};

template <size_t N>
constexpr ComponentGroup groupOf(const uint32_t (&hashes)[N]) {
    static_assert(N <= LongestGroup, "LongestGroup sizes the walks' storage");
    return {hashes, N};
}

}  // namespace

// Kind → its component hashes, indexed by AttachmentKind.
const ComponentGroup attachmentCatalogue[AttachmentKindCount] = {
    groupOf(SilencerHashes),   groupOf(MagazineHashes), groupOf(GripHashes),
    groupOf(FlashlightHashes), groupOf(ScopeHashes),
};

// Silencer found on the held weapon at the last snapshot.
bool silencerOn = false;
// Extended magazine found at the last snapshot.
bool magazineOn = false;
// Grip found at the last snapshot.
bool gripOn = false;
// Flashlight found at the last snapshot.
bool flashlightOn = false;
// Scope found at the last snapshot.
bool scopeOn = false;

const ComponentGroup& componentGroup(AttachmentKind kind) { return attachmentCatalogue[static_cast<size_t>(kind)]; }

size_t walkLength(AttachmentKind kind) {
    const size_t k = static_cast<size_t>(kind);
    return componentGroup(kind).count + extraComponents[k].count + foundComponents[k].count;
}

uint32_t walkHash(AttachmentKind kind, size_t index) {
    const ComponentGroup& group = componentGroup(kind);
    if (index < group.count) return group.hashes[index];
    const ExtraComponents& extras = extraComponents[static_cast<size_t>(kind)];
    index -= group.count;
    if (index < extras.count) return extras.hashes[index];
    return foundComponents[static_cast<size_t>(kind)].hashes[index - extras.count];
}

const char* foundLabelKey(AttachmentKind kind, size_t index) {
    const size_t k = static_cast<size_t>(kind);
    const size_t firstFound = componentGroup(kind).count + extraComponents[k].count;
    if (index < firstFound || index - firstFound >= foundComponents[k].count) return nullptr;
    return foundComponents[k].labelKeys[index - firstFound];
}

bool inCatalogue(uint32_t hash) {
    for (const ComponentGroup& group : attachmentCatalogue)
        for (size_t i = 0; i < group.count; ++i)
            if (group.hashes[i] == hash) return true;
    return false;
}
