#include "src/attachments/extra_components.h"

#include "src/input/settings.h"
#include "src/platform/host_api.h"

// Each kind's hashes from [Components], in number order; zero until loaded.
ExtraComponents extraComponents[AttachmentKindCount];

namespace {

// The key names' stems, by kind: "Silencer" gives Silencer1..Silencer32.
constexpr const char* KindKeyStems[AttachmentKindCount] = {"Silencer", "Magazine", "Grip", "Flashlight", "Scope"};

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
        ExtraComponents& extras = extraComponents[kind];
        for (size_t number = 1; number <= MaxExtraComponents; ++number) {
            char name[KeyNameSize];
            makeKeyName(name, KindKeyStems[kind], number);
            const uint32_t hash = GetPrivateProfileIntA("Components", name, 0, SettingsFileName);
            if (hash == 0) break;
            if (inCatalogue(hash) || inExtraComponents(hash)) continue;
            extras.hashes[extras.count++] = hash;
        }
    }
}
