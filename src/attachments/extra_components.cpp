#include "src/attachments/extra_components.h"

#include "src/attachments/catalogue.h"
#include "src/attachments/upgrades.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"

// Each kind's hashes from [Components], in number order; zero until loaded.
ExtraComponents extraComponents[AttachmentKindCount];

namespace {

// The label keys of the release file's components, each once; a component names its key by index.
constexpr const char* ReleasedLabelKeys[] = {
    "WCT_SUPP",     "WCT_CLIP2",      "WCT_CLIP_DRM",   "WCT_CLIP_BOX",   "WCT_GRIP",
    "WCT_FLASH",    "WCT_HOLO",       "WCT_SCOPE_MAC2", "WCT_SCOPE_MED2", "WCT_SCOPE_SML2",
    "WCT_SCOPE_PI", "WCT_SCOPE_LRG2", "WCT_SCOPE_NV",   "WCT_SCOPE_TH",
};

// A component the release's Brassfit.ini lists: its hash and its label key's index in ReleasedLabelKeys.
struct ReleasedComponent {
    uint32_t hash;
    uint8_t labelKey;
};

// The components the release's Brassfit.ini lists, with the label keys that
// name them; another extra hash has no name the plugin knows.
// clang-format off
constexpr ReleasedComponent ReleasedComponents[] = {
    // Silencer1..Silencer3
    {0xAC42DF71, 0}, {0x9307D6FA, 0}, {0x1E02B7E0, 0},
    // Magazine1..Magazine27: the extended clips, then the drum and box magazines
    {0xD12ACA6F, 1}, {0x1D7E2EEA, 1}, {0xEFB00628, 1}, {0x5DD5DBD5, 1}, {0x81786CA9, 1},
    {0x17DF42E9, 1}, {0x59FF9BF8, 1}, {0x6CBF371B, 1}, {0x2CD8FF9D, 1}, {0xB92C6979, 1},
    {0xE6CFD1AA, 1}, {0x684ACE42, 1}, {0x937ED0B7, 1}, {0x5ED6C128, 1}, {0xB9835B2E, 1},
    {0xCE8C0772, 1}, {0xDE1FA12C, 1}, {0x8594554F, 1}, {0x1286198E, 1}, {0xDBF0A53D, 2},
    {0xBA62E935, 3}, {0x6EB8C8DB, 2}, {0xC607740E, 2}, {0x88C7DA53, 2}, {0xA9E9CAF4, 2},
    {0x79C77076, 2}, {0x6B59AEAA, 2},
    // Grip1
    {0x9D65907A, 4},
    // Flashlight1..Flashlight3
    {0x9DB1E023, 5}, {0x43FD595B, 5}, {0x4A4965F3, 5},
    // Scope1..Scope13
    {0x420FD713, 6}, {0x049B2945, 7}, {0xC66B6542, 8}, {0x3F3C8181, 9}, {0x8ED4BB70, 10},
    {0x47DE9258, 10}, {0x82C10383, 11}, {0xC7ADD105, 7}, {0xE502AB6B, 7}, {0xB68010B0, 12},
    {0x3DECC7DA, 9}, {0x2E43DA41, 13}, {0x9FDB5652, 6},
};
// clang-format on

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
    for (const ReleasedComponent& component : ReleasedComponents)
        if (component.hash == hash) return ReleasedLabelKeys[component.labelKey];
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
            // A listed upgrade is the own hash of the weapons that take it, whichever is held.
            if (inCatalogue(hash) || (settings.upgrades && isListedUpgrade(hash)) || inExtraComponents(hash)) continue;
            extras.labelKeys[extras.count] = releasedLabelKey(hash);
            extras.hashes[extras.count++] = hash;
        }
    }
}
