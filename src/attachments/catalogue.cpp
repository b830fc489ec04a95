#include "src/attachments/catalogue.h"

#include "src/attachments/liveries.h"

namespace {

constexpr Component SilencerComponents[] = {{0x65EA7EBB, "WCT_SUPP"},
                                            {0x837445AA, "WCT_SUPP"},
                                            {0xA73D4664, "WCT_SUPP"},
                                            {0xC304849A, "WCT_SUPP"},
                                            {0xE608B35E, "WCT_SUPP"}};
constexpr Component MagazineComponents[] = {
    {0x249A17D5, "WCT_CLIP2"}, {0x64F9C62B, "WCT_CLIP2"}, {0x7B0033B3, "WCT_CLIP2"}, {0x7C8BD10E, "WCT_CLIP2"},
    {0x86BD7F72, "WCT_CLIP2"}, {0x8EC1C979, "WCT_CLIP2"}, {0xB3688B0F, "WCT_CLIP2"}, {0xD6C59CD6, "WCT_CLIP2"},
    {0xED265A1C, "WCT_CLIP2"}, {0xD67B4F2D, "WCT_CLIP2"}, {0xD9D3AC92, "WCT_CLIP2"}, {0x33BA12E8, "WCT_CLIP2"},
    {0x10E6BA2B, "WCT_CLIP2"}, {0x350966FB, "WCT_CLIP2"}, {0xBB46E417, "WCT_CLIP2"}, {0x334A5203, "WCT_CLIP2"},
    {0x82158B47, "WCT_CLIP2"}, {0xEAC8C270, "WCT_CLIP2"}, {0xB1214F9B, "WCT_CLIP2"}, {0x91109691, "WCT_CLIP2"},
    {0xCCFD2AC5, "WCT_CLIP2"}, {0x971CF6FD, "WCT_CLIP2"}};
constexpr Component GripComponents[] = {{GripComponent, "WCT_GRIP"}};
constexpr Component FlashlightComponents[] = {{0x359B7AAE, "WCT_FLASH"}, {0x7BC4CDDC, "WCT_FLASH"}};
constexpr Component ScopeComponents[] = {{0x9D2FBF29, "WCT_SCOPE_MAC"}, {0xA0D89C42, "WCT_SCOPE_MED"},
                                         {0xAA2C45B4, "WCT_SCOPE_SML"}, {0xD2443DDC, "WCT_SCOPE_LRG"},
                                         {0x3CC6BA57, "WCT_SCOPE_MAC"}, {0x3C00AFED, "WCT_SCOPE_SML"},
                                         {0xBC54DA77, "WCT_SCOPE_MAX"}};

template <size_t N>
constexpr ComponentGroup groupOf(const Component (&components)[N]) {
    static_assert(N <= LongestGroup, "LongestGroup sizes the walks' storage");
    return {components, N};
}

}  // namespace

// Kind → its components, indexed by AttachmentKind.
const ComponentGroup attachmentCatalogue[AttachmentKindCount] = {
    groupOf(SilencerComponents),
    groupOf(MagazineComponents),
    groupOf(GripComponents),
    groupOf(FlashlightComponents),
    groupOf(ScopeComponents),
    {nullptr, 0},
    {nullptr, 0},
    {nullptr, 0},
};

const ComponentGroup& componentGroup(AttachmentKind kind) { return attachmentCatalogue[static_cast<size_t>(kind)]; }

bool inCatalogue(uint32_t hash) {
    for (const ComponentGroup& group : attachmentCatalogue)
        for (size_t i = 0; i < group.count; ++i)
            if (group.components[i].hash == hash) return true;
    return kindWalked(AttachmentKind::Livery) && isListedLivery(hash);
}
