/*
 * Holds the built-in hashes of the five kinds of parts, silencer to scope, in fixed arrays, each
 * hash with its label key. It exposes them as an OwnSource whose count, entry and has functions
 * all read one group per kind through componentGroup. The source has no follow and no comesBack
 * function, so every weapon gets the same lists and nothing comes back when a part comes off.
 */
#include "src/attachments/catalogue.h"

namespace {

using K = LabelKey;

constexpr Component SilencerComponents[] = {{0x65EA7EBB, K::WCT_SUPP},
                                            {0x837445AA, K::WCT_SUPP},
                                            {0xA73D4664, K::WCT_SUPP},
                                            {0xC304849A, K::WCT_SUPP},
                                            {0xE608B35E, K::WCT_SUPP}};
constexpr Component MagazineComponents[] = {
    {0x249A17D5, K::WCT_CLIP2}, {0x64F9C62B, K::WCT_CLIP2}, {0x7B0033B3, K::WCT_CLIP2}, {0x7C8BD10E, K::WCT_CLIP2},
    {0x86BD7F72, K::WCT_CLIP2}, {0x8EC1C979, K::WCT_CLIP2}, {0xB3688B0F, K::WCT_CLIP2}, {0xD6C59CD6, K::WCT_CLIP2},
    {0xED265A1C, K::WCT_CLIP2}, {0xD67B4F2D, K::WCT_CLIP2}, {0xD9D3AC92, K::WCT_CLIP2}, {0x33BA12E8, K::WCT_CLIP2},
    {0x10E6BA2B, K::WCT_CLIP2}, {0x350966FB, K::WCT_CLIP2}, {0xBB46E417, K::WCT_CLIP2}, {0x334A5203, K::WCT_CLIP2},
    {0x82158B47, K::WCT_CLIP2}, {0xEAC8C270, K::WCT_CLIP2}, {0xB1214F9B, K::WCT_CLIP2}, {0x91109691, K::WCT_CLIP2},
    {0xCCFD2AC5, K::WCT_CLIP2}, {0x971CF6FD, K::WCT_CLIP2}};
constexpr Component GripComponents[] = {{GripComponent, K::WCT_GRIP}};
constexpr Component FlashlightComponents[] = {{0x359B7AAE, K::WCT_FLASH}, {0x7BC4CDDC, K::WCT_FLASH}};
constexpr Component ScopeComponents[] = {{0x9D2FBF29, K::WCT_SCOPE_MAC}, {0xA0D89C42, K::WCT_SCOPE_MED},
                                         {0xAA2C45B4, K::WCT_SCOPE_SML}, {0xD2443DDC, K::WCT_SCOPE_LRG},
                                         {0x3CC6BA57, K::WCT_SCOPE_MAC}, {0x3C00AFED, K::WCT_SCOPE_SML},
                                         {0xBC54DA77, K::WCT_SCOPE_MAX}};

template <size_t N>
constexpr ComponentGroup groupOf(const Component (&components)[N]) {
    // The build stops if any group grows past LongestGroup, which sizes the walks' storage; the
    // magazines, at 22 hashes, are the longest now.
    static_assert(N <= LongestGroup, "LongestGroup sizes the walks' storage");
    return {components, N};
}

// The groups of the five kinds of parts, in the kinds' order from the first.
constexpr ComponentGroup Groups[] = {groupOf(SilencerComponents), groupOf(MagazineComponents),
                                     groupOf(GripComponents), groupOf(FlashlightComponents),
                                     groupOf(ScopeComponents)};
constexpr size_t GroupCount = sizeof Groups / sizeof Groups[0];
// Groups is indexed by kindIndex, so its entries must follow the enum's order from Silencer at 0;
// the assertion checks only that there are five of them.
static_assert(GroupCount == kindIndex(AttachmentKind::Scope) + 1, "a group for each kind of part, silencer to scope");

size_t catalogueCount(AttachmentKind kind) { return componentGroup(kind).count; }

WalkEntry catalogueEntry(AttachmentKind kind, size_t index) {
    const Component& component = componentGroup(kind).components[index];
    // A catalogue part has no partner, nothing that comes back and no colour; index must be below
    // catalogueCount for the same kind.
    return {component.hash, 0, 0, labelKeyText(component.labelKey), false};
}

// Every weapon has the same groups, so the scope makes no difference.
bool catalogueHas(AttachmentKind kind, uint32_t hash, Scope) {
    const ComponentGroup group = componentGroup(kind);
    for (size_t i = 0; i < group.count; ++i)
        if (group.components[i].hash == hash) return true;
    return false;
}

}  // namespace

ComponentGroup componentGroup(AttachmentKind kind) {
    // Livery, Muzzle and Barrel index past Groups and get an empty group, so their count is 0 and
    // catalogueHas answers false for them.
    return kindIndex(kind) < GroupCount ? Groups[kindIndex(kind)] : ComponentGroup{nullptr, 0};
}

const OwnSource catalogueSource = {nullptr, catalogueCount, catalogueEntry, catalogueHas, nullptr};
