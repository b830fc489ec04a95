#include "src/attachments/catalogue.h"

#include "src/core/natives.h"
#include "src/menu/status_message.h"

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
    return {hashes, N};
}

struct KindMessages {
    StatusText attached;
    StatusText removed;
};

constexpr KindMessages kindMessages[AttachmentKindCount] = {
    {"Silencer Attached", "Silencer Removed"}, {"Extended Magazine Attached", "Extended Magazine Removed"},
    {"Grip Attached", "Grip Removed"},         {"Flashlight Attached", "Flashlight Removed"},
    {"Scope Attached", "Scope Removed"},
};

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

void toggleAttachment(AttachmentKind kind) {
    const ComponentGroup& group = componentGroup(kind);
    const KindMessages& messages = kindMessages[static_cast<size_t>(kind)];
    const int32_t character = playerPed();
    const uint32_t weapon = heldWeapon(character);
    // Every hash is switched on its own state; the walk never stops early.
    for (size_t i = 0; i < group.count; ++i) {
        const uint32_t component = group.hashes[i];
        if (weaponTakesComponent(weapon, component) == 0) continue;
        if (hasComponent(character, weapon, component) != 0) {
            removeComponent(character, weapon, component);
            showStatus(messages.removed);
        } else {
            giveComponent(character, weapon, component);
            showStatus(messages.attached);
        }
    }
}
