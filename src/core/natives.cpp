/*
 * Wraps host natives as typed functions. Each argument becomes a 64-bit slot: an int zero-extended
 * from its 32 bits, a float as its bit pattern in the low half, a pointer as its whole address.
 * invokeNativeSlots pushes the slots in order between nativeInit and nativeCall, and each wrapper
 * reads its answer back from the result slot that nativeCall returns.
 */
#include "src/core/natives.h"

#include "src/core/compiler.h"
#include "src/platform/host_api.h"

namespace NH = NativeHashes;

// Casting to uint32_t first keeps the high half zero: -1 becomes 0x00000000FFFFFFFF, not all ones.
uint64_t intSlot(int32_t value) { return static_cast<uint64_t>(static_cast<uint32_t>(value)); }

// 1.0f becomes 0x000000003F800000, the float's bits in the low half.
uint64_t floatSlot(float value) { return floatBits(value); }

uint64_t textSlot(const char* text) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text)); }

// The host writes an int32 through this address, so the target must stay valid until the call
// returns.
uint64_t outSlot(int32_t* target) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target)); }

// The record's address, not its bytes, is pushed; the host fills the record in place.
uint64_t recordSlot(void* record) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record)); }

// Slots go to the host in the order they are listed, which must match the order the native reads
// its arguments.
uint64_t* invokeNativeSlots(NativeHash hash, NativeSlots slots) {
    nativeInit(hash);
    for (uint64_t slot : slots) nativePush64(slot);
    return nativeCall();
}

// A result is the low 32 bits of the result slot.
static int32_t intResult(const uint64_t* slot) { return static_cast<int32_t>(static_cast<uint32_t>(*slot)); }

// Reads the float back from the low 32 bits, the inverse of floatSlot.
static float floatResult(const uint64_t* slot) { return floatFromBits(static_cast<uint32_t>(*slot)); }

// An address is the whole result slot: above 4 GB its high half matters.
static uint64_t addressResult(const uint64_t* slot) { return *slot; }

// Unsigned, so a hash such as 0x80000000 is zero-extended like any other value.
static uint64_t hashSlot(uint32_t hash) { return hash; }

int32_t playerPed() { return intResult(invokeNative(NH::PlayerPed, {})); }

uint32_t heldWeapon(int32_t character) {
    // The host answers an int; its bits are reinterpreted as the unsigned hash, with no change of
    // value.
    return static_cast<uint32_t>(intResult(invokeNative(NH::HeldWeapon, {intSlot(character)})));
}

// The host's int answer is passed through unchanged; callers decide how to read it.
int32_t weaponTakesComponent(uint32_t weapon, uint32_t component) {
    return intResult(invokeNative(NH::WeaponTakesComponent, {hashSlot(weapon), hashSlot(component)}));
}

int32_t hasComponent(int32_t character, uint32_t weapon, uint32_t component) {
    return intResult(invokeNative(NH::HasComponent, {intSlot(character), hashSlot(weapon), hashSlot(component)}));
}

void giveComponent(int32_t character, uint32_t weapon, uint32_t component) {
    invokeNative(NH::GiveComponent, {intSlot(character), hashSlot(weapon), hashSlot(component)});
}

void removeComponent(int32_t character, uint32_t weapon, uint32_t component) {
    invokeNative(NH::RemoveComponent, {intSlot(character), hashSlot(weapon), hashSlot(component)});
}

int32_t weaponTintCount(uint32_t weapon) { return intResult(invokeNative(NH::WeaponTintCount, {hashSlot(weapon)})); }

int32_t pedWeaponTintIndex(int32_t character, uint32_t weapon) {
    return intResult(invokeNative(NH::PedWeaponTintIndex, {intSlot(character), hashSlot(weapon)}));
}

void setPedWeaponTintIndex(int32_t character, uint32_t weapon, int32_t index) {
    invokeNative(NH::SetPedWeaponTintIndex, {intSlot(character), hashSlot(weapon), intSlot(index)});
}

int32_t pedWeaponComponentTintIndex(int32_t character, uint32_t weapon, uint32_t component) {
    return intResult(
        invokeNative(NH::PedWeaponComponentTintIndex, {intSlot(character), hashSlot(weapon), hashSlot(component)}));
}

void setPedWeaponComponentTintIndex(int32_t character, uint32_t weapon, uint32_t component, int32_t index) {
    invokeNative(NH::SetPedWeaponComponentTintIndex,
                 {intSlot(character), hashSlot(weapon), hashSlot(component), intSlot(index)});
}

void playFrontendSound(int32_t soundId, const char* soundName, const char* soundSet, int32_t flags) {
    invokeNative(NH::PlayFrontendSound, {intSlot(soundId), textSlot(soundName), textSlot(soundSet), intSlot(flags)});
}

// Both pointers go out as out slots, and the host writes the two sizes through them.
void screenSize(int32_t* width, int32_t* height) { invokeNative(NH::ScreenSize, {outSlot(width), outSlot(height)}); }

void textFont(int32_t font) { invokeNative(NH::TextFont, {intSlot(font)}); }

// The first argument is pushed as a slot even though it is named unused, so the slot order stays
// the same.
void textScale(float unused, float scale) { invokeNative(NH::TextScale, {floatSlot(unused), floatSlot(scale)}); }

void textColour(int32_t r, int32_t g, int32_t b, int32_t a) {
    invokeNative(NH::TextColour, {intSlot(r), intSlot(g), intSlot(b), intSlot(a)});
}

void textWrap(float start, float end) { invokeNative(NH::TextWrap, {floatSlot(start), floatSlot(end)}); }

void textJustification(int32_t justification) { invokeNative(NH::TextJustification, {intSlot(justification)}); }

void textCentre(int32_t centred) { invokeNative(NH::TextCentre, {intSlot(centred)}); }

void textShadow(int32_t distance, int32_t r, int32_t g, int32_t b, int32_t a) {
    invokeNative(NH::TextShadow, {intSlot(distance), intSlot(r), intSlot(g), intSlot(b), intSlot(a)});
}

void textOutline(int32_t enabled, int32_t r, int32_t g, int32_t b, int32_t a) {
    invokeNative(NH::TextOutline, {intSlot(enabled), intSlot(r), intSlot(g), intSlot(b), intSlot(a)});
}

void textOutlineOn() { invokeNative(NH::TextOutlineOn, {}); }

void textBegin(const char* entry) { invokeNative(NH::TextBegin, {textSlot(entry)}); }

// Only the text's address is pushed, so the text must outlive the call.
void textAddString(const char* text) { invokeNative(NH::TextAddString, {textSlot(text)}); }

// The host reads a third slot; its own scripts pass 0 there.
void textDrawAt(float x, float y) { invokeNative(NH::TextDrawAt, {floatSlot(x), floatSlot(y), intSlot(0)}); }

void textMeasureBegin(const char* entry) { invokeNative(NH::TextMeasureBegin, {textSlot(entry)}); }

int32_t textMeasureLines(float x, float y) {
    return intResult(invokeNative(NH::TextMeasureLines, {floatSlot(x), floatSlot(y)}));
}

// The size comes back as a float, read through floatResult.
float textLineHeight(float scale, int32_t font) {
    return floatResult(invokeNative(NH::TextLineHeight, {floatSlot(scale), intSlot(font)}));
}

// The host reads a ninth slot after the colour; its own scripts pass 0 there.
void drawRect(float centreX, float centreY, float width, float height, int32_t r, int32_t g, int32_t b, int32_t a) {
    // Nine slots in all: four float sizes, four colour ints and the trailing 0.
    invokeNative(NH::DrawRect, {floatSlot(centreX), floatSlot(centreY), floatSlot(width), floatSlot(height), intSlot(r),
                                intSlot(g), intSlot(b), intSlot(a), intSlot(0)});
}

int32_t lastInputWasKeyboard(int32_t padGroup) {
    return intResult(invokeNative(NH::LastInputWasKeyboard, {intSlot(padGroup)}));
}

// Pad group first, then the control, the same order as the other control natives here.
int32_t controlHeld(int32_t padGroup, int32_t control) {
    return intResult(invokeNative(NH::ControlHeld, {intSlot(padGroup), intSlot(control)}));
}

int32_t controlJustPressed(int32_t padGroup, int32_t control) {
    return intResult(invokeNative(NH::ControlJustPressed, {intSlot(padGroup), intSlot(control)}));
}

void disableControlThisFrame(int32_t padGroup, int32_t control, int32_t disable) {
    invokeNative(NH::DisableControlThisFrame, {intSlot(padGroup), intSlot(control), intSlot(disable)});
}

int32_t labelExists(const char* key) { return intResult(invokeNative(NH::LabelExists, {textSlot(key)})); }

// The caller gets the whole 64-bit address of the label text and reads the bytes from there.
uint64_t labelText(const char* key) { return addressResult(invokeNative(NH::LabelText, {textSlot(key)})); }

int32_t dlcWeaponCount() { return intResult(invokeNative(NH::DlcWeaponCount, {})); }

int32_t dlcWeaponData(int32_t weaponIndex, ShopWeaponRecord& record) {
    // Zeroed first, so any field the host leaves untouched reads as zero, and a null label key
    // shows the host did not fill the record.
    record = {};
    return intResult(invokeNative(NH::DlcWeaponData, {intSlot(weaponIndex), recordSlot(&record)}));
}

int32_t dlcComponentCount(int32_t weaponIndex) {
    return intResult(invokeNative(NH::DlcComponentCount, {intSlot(weaponIndex)}));
}

int32_t dlcComponentData(int32_t weaponIndex, int32_t componentIndex, ShopComponentRecord& record) {
    // The same zeroing as dlcWeaponData, for a component record.
    record = {};
    return intResult(
        invokeNative(NH::DlcComponentData, {intSlot(weaponIndex), intSlot(componentIndex), recordSlot(&record)}));
}

// The language id is returned as the host gave it, with no check against known ids.
int32_t gameLanguage() { return intResult(invokeNative(NH::GameLanguage, {})); }
