// The host's natives, reached by 64-bit hash through ScriptHookV, and one
// typed wrapper per native. Each wrapper fixes its native's argument order
// and slot encoding, so no other file deals in raw slots.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/core/compiler.h"

using NativeHash = uint64_t;

// A 32-bit integer travels zero-extended: -1 is 0x00000000FFFFFFFF.
uint64_t intSlot(int32_t value);
// A float travels as its IEEE-754 single bits, high half zero.
uint64_t floatSlot(float value);
// A text travels as the address of its NUL-terminated bytes.
uint64_t textSlot(const char* text);
// An out-parameter travels as the address of the caller's 32-bit integer.
uint64_t outSlot(int32_t* target);
// A record the host fills travels as the whole 64-bit address of the caller's buffer.
uint64_t recordSlot(void* record);

// A call's argument slots: the caller's own array, pushed in order.
struct NativeSlots {
    const uint64_t* first;
    size_t count;
    const uint64_t* begin() const { return first; }
    const uint64_t* end() const { return first + count; }
};
// nativeInit(hash), nativePush64 once per slot in order, nativeCall();
// answers the address of the host's result slot.
uint64_t* invokeNativeSlots(NativeHash hash, NativeSlots slots);

// What the wrappers write: invokeNative(hash, {a, b, c}), or {} for no
// argument (NoSlots). The braces make a temporary array that lives until the
// call ends. Always inlined, so every wrapper calls invokeNativeSlots itself,
// with no function per argument count between them.
template <size_t N>
BRASSFIT_ALWAYS_INLINE uint64_t* invokeNative(NativeHash hash, const uint64_t (&slots)[N]) {
    return invokeNativeSlots(hash, {slots, N});
}
struct NoSlots {};
BRASSFIT_ALWAYS_INLINE uint64_t* invokeNative(NativeHash hash, NoSlots) {
    return invokeNativeSlots(hash, {nullptr, 0});
}

namespace NativeHashes {
constexpr NativeHash PlayerPed = 0xD80958FC74E988A6ull;
constexpr NativeHash HeldWeapon = 0x0A6DB4965674D243ull;
constexpr NativeHash WeaponTakesComponent = 0x5CEE3DF569CECAB0ull;
constexpr NativeHash HasComponent = 0xC593212475FAE340ull;
constexpr NativeHash GiveComponent = 0xD966D51AA5B28BB9ull;
constexpr NativeHash RemoveComponent = 0x1E8BE90C74FB4C09ull;
constexpr NativeHash PlayFrontendSound = 0x67C540AA08E4A6F5ull;
constexpr NativeHash ScreenSize = 0x888D57E407E63624ull;
constexpr NativeHash TextFont = 0x66E0276CC5F6B9DAull;
constexpr NativeHash TextScale = 0x07C837F9A01C34C9ull;
constexpr NativeHash TextColour = 0xBE6B23FFA53FB442ull;
constexpr NativeHash TextWrap = 0x63145D9C883A1A70ull;
constexpr NativeHash TextJustification = 0x4E096588B13FFECAull;
constexpr NativeHash TextCentre = 0xC02F4DBFB51D988Bull;
constexpr NativeHash TextShadow = 0x465C84BC39F1C351ull;
constexpr NativeHash TextOutline = 0x441603240D202FA6ull;
constexpr NativeHash TextOutlineOn = 0x2513DFB0FB8400FEull;
constexpr NativeHash TextBegin = 0x25FBB336DF1804CBull;
constexpr NativeHash TextAddString = 0x6C188BE134E074AAull;
constexpr NativeHash TextDrawAt = 0xCD015E5BB0D96A57ull;
constexpr NativeHash TextMeasureBegin = 0x521FB041D93DD0E4ull;
constexpr NativeHash TextMeasureLines = 0x9040DFB09BE75706ull;
constexpr NativeHash TextLineHeight = 0xDB88A37483346780ull;
constexpr NativeHash DrawRect = 0x3A618A217E5154F0ull;
constexpr NativeHash LastInputWasKeyboard = 0xA571D46727E2B718ull;
constexpr NativeHash ControlHeld = 0xE2587F8CBBD87B1Dull;
constexpr NativeHash ControlJustPressed = 0x91AEF906BCA88877ull;
constexpr NativeHash DisableControlThisFrame = 0xFE99B66D079CF6BCull;
constexpr NativeHash LabelExists = 0xAC09CA973C564252ull;
constexpr NativeHash LabelText = 0x7B5280EBA9840C72ull;
constexpr NativeHash DlcWeaponCount = 0xEE47635F352DA367ull;
constexpr NativeHash DlcWeaponData = 0x79923CD21BECE14Eull;
constexpr NativeHash DlcComponentCount = 0x405425358A7D61FEull;
constexpr NativeHash DlcComponentData = 0x6CF598A2957C2BF8ull;
constexpr NativeHash GameLanguage = 0x2BDD44CC428A7EAEull;
constexpr NativeHash WeaponTintCount = 0x5DCF6C5CAB2E9BF7ull;
constexpr NativeHash PedWeaponTintIndex = 0x2B9EEDC07BD06B9Full;
constexpr NativeHash SetPedWeaponTintIndex = 0x50969B9B89ED5738ull;
constexpr NativeHash PedWeaponComponentTintIndex = 0xF0A60040BE558F2Dull;
constexpr NativeHash SetPedWeaponComponentTintIndex = 0x9FE5633880ECD8EDull;
}  // namespace NativeHashes

// Weapons and components.
int32_t playerPed();
uint32_t heldWeapon(int32_t character);
int32_t weaponTakesComponent(uint32_t weapon, uint32_t component);
int32_t hasComponent(int32_t character, uint32_t weapon, uint32_t component);
void giveComponent(int32_t character, uint32_t weapon, uint32_t component);
void removeComponent(int32_t character, uint32_t weapon, uint32_t component);

// A weapon's tints: how many the weapon has, which one the character's
// weapon wears, and a new one for it.
int32_t weaponTintCount(uint32_t weapon);
int32_t pedWeaponTintIndex(int32_t character, uint32_t weapon);
void setPedWeaponTintIndex(int32_t character, uint32_t weapon, int32_t index);

// A component's colour on the character's weapon (a camo's): which one it
// wears, -1 where the component is not on, and a new one for it.
int32_t pedWeaponComponentTintIndex(int32_t character, uint32_t weapon, uint32_t component);
void setPedWeaponComponentTintIndex(int32_t character, uint32_t weapon, uint32_t component, int32_t index);

// Sound.
void playFrontendSound(int32_t soundId, const char* soundName, const char* soundSet, int32_t flags);

// Screen and text. Style calls apply to the next text command only.
void screenSize(int32_t* width, int32_t* height);
void textFont(int32_t font);
void textScale(float unused, float scale);
void textColour(int32_t r, int32_t g, int32_t b, int32_t a);
void textWrap(float start, float end);
// 0 centred, 1 from the left, 2 against the wrap's end on the right.
void textJustification(int32_t justification);
void textCentre(int32_t centred);
void textShadow(int32_t distance, int32_t r, int32_t g, int32_t b, int32_t a);
// Does nothing on the host; kept so a host where it works keeps working.
void textOutline(int32_t enabled, int32_t r, int32_t g, int32_t b, int32_t a);
// The host's outline of the next text: dark, the only one it draws.
void textOutlineOn();
void textBegin(const char* entry);
void textAddString(const char* text);
void textDrawAt(float x, float y);
void textMeasureBegin(const char* entry);
int32_t textMeasureLines(float x, float y);
float textLineHeight(float scale, int32_t font);
void drawRect(float centreX, float centreY, float width, float height, int32_t r, int32_t g, int32_t b, int32_t a);

// Controller. A pad group selects which of the host's control sets is meant;
// the readers answer also for controls disabled this frame.
int32_t lastInputWasKeyboard(int32_t padGroup);
int32_t controlHeld(int32_t padGroup, int32_t control);
int32_t controlJustPressed(int32_t padGroup, int32_t control);
void disableControlThisFrame(int32_t padGroup, int32_t control, int32_t disable);

// The game's text labels. labelText answers the address of the label's
// NUL-terminated UTF-8 text, or 0; the text is the game's, and may be gone
// or changed after the next native call.
int32_t labelExists(const char* key);
uint64_t labelText(const char* key);

// The game's shop data of add-on weapons. The host fills a record of 8-byte
// slots, each integer field in the low half of its own slot, and leaves
// whatever it likes in the rest; the wrappers zero the record before each call.
struct ShopWeaponRecord {
    uint64_t slots[39];  // 312 bytes
};
struct ShopComponentRecord {
    uint64_t slots[22];  // 176 bytes
};
int32_t dlcWeaponCount();
// Non-zero: the record was filled.
int32_t dlcWeaponData(int32_t weaponIndex, ShopWeaponRecord& record);
int32_t dlcComponentCount(int32_t weaponIndex);
int32_t dlcComponentData(int32_t weaponIndex, int32_t componentIndex, ShopComponentRecord& record);

// The language the game is set to: 0 american .. 12 chinesesimp.
int32_t gameLanguage();
