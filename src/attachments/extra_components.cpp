#include "src/attachments/extra_components.h"

#include "src/attachments/kinds.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"

namespace {

using K = LabelKey;

// A component the release's Brassfit.ini lists, and the key of the label that names it.
using ReleasedComponent = Component;

// The components the release's Brassfit.ini lists, with the label keys that
// name them; another extra hash has no name the plugin knows.
// clang-format off
constexpr ReleasedComponent ReleasedComponents[] = {
    // Silencer1..Silencer3
    {0xAC42DF71, K::WCT_SUPP}, {0x9307D6FA, K::WCT_SUPP}, {0x1E02B7E0, K::WCT_SUPP},
    // Magazine1..Magazine27: the extended clips, then the drum and box magazines
    {0xD12ACA6F, K::WCT_CLIP2}, {0x1D7E2EEA, K::WCT_CLIP2}, {0xEFB00628, K::WCT_CLIP2}, {0x5DD5DBD5, K::WCT_CLIP2}, {0x81786CA9, K::WCT_CLIP2},
    {0x17DF42E9, K::WCT_CLIP2}, {0x59FF9BF8, K::WCT_CLIP2}, {0x6CBF371B, K::WCT_CLIP2}, {0x2CD8FF9D, K::WCT_CLIP2}, {0xB92C6979, K::WCT_CLIP2},
    {0xE6CFD1AA, K::WCT_CLIP2}, {0x684ACE42, K::WCT_CLIP2}, {0x937ED0B7, K::WCT_CLIP2}, {0x5ED6C128, K::WCT_CLIP2}, {0xB9835B2E, K::WCT_CLIP2},
    {0xCE8C0772, K::WCT_CLIP2}, {0xDE1FA12C, K::WCT_CLIP2}, {0x8594554F, K::WCT_CLIP2}, {0x1286198E, K::WCT_CLIP2}, {0xDBF0A53D, K::WCT_CLIP_DRM},
    {0xBA62E935, K::WCT_CLIP_BOX}, {0x6EB8C8DB, K::WCT_CLIP_DRM}, {0xC607740E, K::WCT_CLIP_DRM}, {0x88C7DA53, K::WCT_CLIP_DRM}, {0xA9E9CAF4, K::WCT_CLIP_DRM},
    {0x79C77076, K::WCT_CLIP_DRM}, {0x6B59AEAA, K::WCT_CLIP_DRM},
    // Grip1
    {0x9D65907A, K::WCT_GRIP},
    // Flashlight1..Flashlight3
    {0x9DB1E023, K::WCT_FLASH}, {0x43FD595B, K::WCT_FLASH}, {0x4A4965F3, K::WCT_FLASH},
    // Scope1..Scope13
    {0x420FD713, K::WCT_HOLO}, {0x049B2945, K::WCT_SCOPE_MAC2}, {0xC66B6542, K::WCT_SCOPE_MED2}, {0x3F3C8181, K::WCT_SCOPE_SML2}, {0x8ED4BB70, K::WCT_SCOPE_PI},
    {0x47DE9258, K::WCT_SCOPE_PI}, {0x82C10383, K::WCT_SCOPE_LRG2}, {0xC7ADD105, K::WCT_SCOPE_MAC2}, {0xE502AB6B, K::WCT_SCOPE_MAC2}, {0xB68010B0, K::WCT_SCOPE_NV},
    {0x3DECC7DA, K::WCT_SCOPE_SML2}, {0x2E43DA41, K::WCT_SCOPE_TH}, {0x9FDB5652, K::WCT_HOLO},
};
// clang-format on

// Room for the longest key name, a stem and two digits, and its NUL.
constexpr size_t KeyNameSize = LongestKeyStem + 2 + 1;
static_assert(MaxExtraComponents <= 99, "key numbers are written with at most two digits");

// stem followed by number in decimal.
void makeKeyName(char (&name)[KeyNameSize], const char* stem, size_t number) {
    size_t at = 0;
    while (*stem != '\0') name[at++] = *stem++;
    if (number >= 10) name[at++] = static_cast<char>('0' + number / 10);
    name[at++] = static_cast<char>('0' + number % 10);
    name[at] = '\0';
}

LabelKey releasedLabelKey(uint32_t hash) {
    for (const ReleasedComponent& component : ReleasedComponents)
        if (component.hash == hash) return component.labelKey;
    return LabelKey::None;
}

}  // namespace

void loadExtraComponents() {
    for (ExtraComponents& extras : extraComponents) extras.count = 0;
    for (size_t kind = 0; kind < AttachmentKindCount; ++kind) {
        // A kind that is not walked reads no key: without [Menu] Finish, no Livery key is asked.
        if (!kindWalked(kindAt(kind))) continue;
        ExtraComponents& extras = extraComponents[kind];
        for (size_t number = 1; number <= MaxExtraComponents; ++number) {
            char name[KeyNameSize];
            makeKeyName(name, kindRow(kindAt(kind)).keyStem, number);
            const uint32_t hash = GetPrivateProfileIntA("Components", name, 0, SettingsFileName);
            if (hash == 0) break;
            if (walkedAlready(hash, Scope::AnyWeapon)) continue;
            extras.labelKeys[extras.count] = releasedLabelKey(hash);
            extras.hashes[extras.count++] = hash;
        }
    }
}
