#include "src/attachments/extra_components.h"

#include "src/attachments/catalogue.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"

// Each kind's hashes from [Components], in number order; zero until loaded.
ExtraComponents extraComponents[AttachmentKindCount];

namespace {

// The components the release's Brassfit.ini lists, with the label keys that
// name them; another extra hash has no name the plugin knows.
constexpr Component ReleasedComponents[] = {
    // Silencer1..Silencer3
    {0xAC42DF71, "WCT_SUPP"},
    {0x9307D6FA, "WCT_SUPP"},
    {0x1E02B7E0, "WCT_SUPP"},
    // Magazine1..Magazine27: the extended clips, then the drum and box magazines
    {0xD12ACA6F, "WCT_CLIP2"},
    {0x1D7E2EEA, "WCT_CLIP2"},
    {0xEFB00628, "WCT_CLIP2"},
    {0x5DD5DBD5, "WCT_CLIP2"},
    {0x81786CA9, "WCT_CLIP2"},
    {0x17DF42E9, "WCT_CLIP2"},
    {0x59FF9BF8, "WCT_CLIP2"},
    {0x6CBF371B, "WCT_CLIP2"},
    {0x2CD8FF9D, "WCT_CLIP2"},
    {0xB92C6979, "WCT_CLIP2"},
    {0xE6CFD1AA, "WCT_CLIP2"},
    {0x684ACE42, "WCT_CLIP2"},
    {0x937ED0B7, "WCT_CLIP2"},
    {0x5ED6C128, "WCT_CLIP2"},
    {0xB9835B2E, "WCT_CLIP2"},
    {0xCE8C0772, "WCT_CLIP2"},
    {0xDE1FA12C, "WCT_CLIP2"},
    {0x8594554F, "WCT_CLIP2"},
    {0x1286198E, "WCT_CLIP2"},
    {0xDBF0A53D, "WCT_CLIP_DRM"},
    {0xBA62E935, "WCT_CLIP_BOX"},
    {0x6EB8C8DB, "WCT_CLIP_DRM"},
    {0xC607740E, "WCT_CLIP_DRM"},
    {0x88C7DA53, "WCT_CLIP_DRM"},
    {0xA9E9CAF4, "WCT_CLIP_DRM"},
    {0x79C77076, "WCT_CLIP_DRM"},
    {0x6B59AEAA, "WCT_CLIP_DRM"},
    // Grip1
    {0x9D65907A, "WCT_GRIP"},
    // Flashlight1..Flashlight3
    {0x9DB1E023, "WCT_FLASH"},
    {0x43FD595B, "WCT_FLASH"},
    {0x4A4965F3, "WCT_FLASH"},
    // Scope1..Scope13
    {0x420FD713, "WCT_HOLO"},
    {0x049B2945, "WCT_SCOPE_MAC2"},
    {0xC66B6542, "WCT_SCOPE_MED2"},
    {0x3F3C8181, "WCT_SCOPE_SML2"},
    {0x8ED4BB70, "WCT_SCOPE_PI"},
    {0x47DE9258, "WCT_SCOPE_PI"},
    {0x82C10383, "WCT_SCOPE_LRG2"},
    {0xC7ADD105, "WCT_SCOPE_MAC2"},
    {0xE502AB6B, "WCT_SCOPE_MAC2"},
    {0xB68010B0, "WCT_SCOPE_NV"},
    {0x3DECC7DA, "WCT_SCOPE_SML2"},
    {0x2E43DA41, "WCT_SCOPE_TH"},
    {0x9FDB5652, "WCT_HOLO"},
};

// Room for the longest key name, "Flashlight32", and its NUL.
constexpr size_t KeyNameSize = 16;
static_assert(MaxExtraComponents <= 99, "key numbers are written with at most two digits");

// stem followed by number in decimal.
void makeKeyName(char (&name)[KeyNameSize], const char* stem, size_t number) {
    size_t at = 0;
    while (*stem != '\0') name[at++] = *stem++;
    if (number >= 10) name[at++] = static_cast<char>('0' + number / 10);
    name[at++] = static_cast<char>('0' + number % 10);
    name[at] = '\0';
}

const char* releasedLabelKey(uint32_t hash) {
    for (const Component& component : ReleasedComponents)
        if (component.hash == hash) return component.labelKey;
    return nullptr;
}

}  // namespace

bool inExtraComponents(uint32_t hash) {
    for (const ExtraComponents& extras : extraComponents)
        for (size_t i = 0; i < extras.count; ++i)
            if (extras.hashes[i] == hash) return true;
    return false;
}

void loadExtraComponents() {
    for (ExtraComponents& extras : extraComponents) extras.count = 0;
    for (size_t kind = 0; kind < AttachmentKindCount; ++kind) {
        // A kind that is not walked reads no key: without [Menu] Finish, no Livery key is asked.
        if (!kindWalked(static_cast<AttachmentKind>(kind))) continue;
        ExtraComponents& extras = extraComponents[kind];
        for (size_t number = 1; number <= MaxExtraComponents; ++number) {
            char name[KeyNameSize];
            makeKeyName(name, kindKeyStem(static_cast<AttachmentKind>(kind)), number);
            const uint32_t hash = GetPrivateProfileIntA("Components", name, 0, SettingsFileName);
            if (hash == 0) break;
            if (inCatalogue(hash) || inExtraComponents(hash)) continue;
            extras.labelKeys[extras.count] = releasedLabelKey(hash);
            extras.hashes[extras.count++] = hash;
        }
    }
}
