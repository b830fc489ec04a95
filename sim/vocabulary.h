// What the tests and tools expect the plugin to say and to ask for: its
// texts, the keys it answers to, the weapon components by kind, the natives'
// hashes and the controller's controls. Typed in here on their own, not taken
// from src/: a test that read its expected answer from the code under test
// could not catch that code being wrong.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vocab {

// ---------------------------------------------------------------- texts

// The menu's title line.
inline constexpr const char* MenuTitle = "Brassfit by Tolvane";
// How many rows the menu has under its title; with [Menu] Upgrades two more,
// the muzzle and the barrel, and with [Menu] Finish three more, the tint, the
// livery and its colour.
inline constexpr int MenuRows = 6;
inline constexpr int UpgradesRows = 2, FinishRows = 3;
inline constexpr int MostMenuRows = MenuRows + UpgradesRows + FinishRows;
inline constexpr int FinishMenuRows = MenuRows + FinishRows;
constexpr int shownMenuRows(bool upgrades, bool finish) {
    return MenuRows + (upgrades ? UpgradesRows : 0) + (finish ? FinishRows : 0);
}
// Every row by the caption it shows, top to bottom with both keys (row 0
// switches the silencer hotkey); a row's place on screen is its place among
// the rows shown, so without Upgrades the tint is drawn at place 6.
inline constexpr int MuzzleRow = 6, BarrelRow = 7, TintRow = 8, LiveryRow = 9, LiveryColorRow = 10;
// clang-format off
inline constexpr const char* RowCaptions[MostMenuRows] = {
    "Silencer EZ Toggle (Default: 'O')", "Silencer Attachment",   "Magazine Attachment",
    "Grip Attachment",                   "Flashlight Attachment", "Scope Attachment",
    "Muzzle Attachment",                 "Barrel Attachment",
    "Tint",                              "Livery",                "Livery Color",
};
// clang-format on
// The rows whose mark counts ("[3/8]") rather than says on or off.
constexpr bool countedRow(int row) { return row == TintRow || row == LiveryColorRow; }
// What follows a row's caption (after the padding) when its flag is set or not.
inline constexpr const char* OnMark = " [ON]";
inline constexpr const char* OffMark = " [OFF]";
// A row that can do nothing on the weapon in hand ([Menu] DimNoFit): its
// mark in every language, and the colour of its caption and mark unless it
// is highlighted.
inline constexpr const char* DimMark = " [-]";
inline constexpr int32_t DimTextColour[4] = {120, 120, 120, 255};
// The text scale of the highlighted row; the other rows are smaller.
inline constexpr float ActiveRowScale = 0.4f;
// Where the status message is drawn, centred: the middle of the screen.
inline constexpr float StatusX = 0.5f, StatusY = 0.5f;

// How many kinds of parts there are (menu rows 1..5).
inline constexpr int KindCount = 5;
// The kinds of parts in row order.
enum Kind { Silencer, Magazine, Grip, Flashlight, Scope };
// The livery, the kind of the finish's row ([Menu] Finish), after the five;
// then a Mk II weapon's muzzle part and heavy barrel ([Menu] Upgrades).
inline constexpr int LiveryKind = 5, MuzzleKind = 6, BarrelKind = 7;
// Every kind the plugin has, the five and those three: the plugin's own count
// (its probe refuses to build with another).
inline constexpr int AllKindCount = 8;
// Its messages: attached, removed, nothing fits.
inline constexpr const char* LiveryMessages[3] = {"Livery Attached", "Livery Removed", "No Livery For This Weapon"};
// The messages of a Mk II weapon's muzzle attachment (a brake or a compensator) and heavy
// barrel: attached, removed, nothing fits.
inline constexpr const char* MuzzleMessages[3] = {"Muzzle Attached", "Muzzle Removed",
                                                  "No Muzzle Attachment For This Weapon"};
inline constexpr const char* BarrelMessages[3] = {"Heavy Barrel Attached", "Heavy Barrel Removed",
                                                  "No Heavy Barrel For This Weapon"};
// The tint row's select on a weapon with no tints, with [Messages] NoFit.
inline constexpr const char* NoTintsMessage = "No Tints For This Weapon";
// The livery colour row's select that finds no colour, with [Messages] NoFit: the
// weapon takes none, no livery is on, or the livery on takes none.
inline constexpr const char* NoColorsForWeaponMessage = "No Livery Colors For This Weapon";
inline constexpr const char* LiveryFirstMessage = "Choose A Livery First";
inline constexpr const char* NoColorsForLiveryMessage = "No Colors For This Livery";
// The most tints the plugin takes of a weapon, and the one weapon it never counts: the unarmed hand.
inline constexpr int32_t MostTints = 64;
inline constexpr uint32_t UnarmedHand = 0xA2719263;
// The status message after a kind was put on, by kind.
inline constexpr const char* AttachedMessages[KindCount] = {"Silencer Attached", "Extended Magazine Attached",
                                                            "Grip Attached", "Flashlight Attached", "Scope Attached"};
// The status message after a kind was taken off, by kind.
inline constexpr const char* RemovedMessages[KindCount] = {"Silencer Removed", "Extended Magazine Removed",
                                                           "Grip Removed", "Flashlight Removed", "Scope Removed"};

// The status message, with [Messages] NoFit, after a toggle found nothing of the kind the weapon takes.
inline constexpr const char* NoFitMessages[KindCount] = {
    "No Silencer For This Weapon", "No Extended Magazine For This Weapon", "No Grip For This Weapon",
    "No Flashlight For This Weapon", "No Scope For This Weapon"};
// The stems of the kinds' keys in [Components]: Silencer1..Silencer32 and so on.
inline constexpr const char* KindKeyStems[KindCount] = {"Silencer", "Magazine", "Grip", "Flashlight", "Scope"};

// The menu's sound: its name and sound set, with sound id -1 and flags 0.
inline constexpr const char* BeepName = "NAV_UP_DOWN";
inline constexpr const char* BeepSet = "HUD_FRONTEND_DEFAULT_SOUNDSET";

// The game's languages, by the id its language native answers; 0 is the
// plugin's English of old.
inline constexpr size_t LanguageCount = 13;
// clang-format off
enum Language {
    American, French, German, Italian, Spanish, Brazilian, Polish, Russian,
    Korean, ChineseTraditional, Japanese, Mexican, ChineseSimplified
};
inline constexpr const char* LanguageNames[LanguageCount] = {
    "american", "french", "german", "italian", "spanish", "brazilian", "polish",
    "russian", "korean", "chinesetrad", "japanese", "mexican", "chinesesimp"};
// clang-format on

// ---------------------------------------------------------------- keys

// Virtual-key codes of the plugin's default keys.
namespace key {
inline constexpr uint32_t Backspace = 0x08;
inline constexpr uint32_t O = 79;
inline constexpr uint32_t F5 = 116;
inline constexpr uint32_t Numpad0 = 0x60;
inline constexpr uint32_t Numpad2 = 0x62;
inline constexpr uint32_t Numpad5 = 0x65;
inline constexpr uint32_t Numpad8 = 0x68;
// Keypad n is Numpad0 + n; F1..F12 are F1 + 0..11.
inline constexpr uint32_t F1 = 112;
}  // namespace key

// ---------------------------------------------------------------- components

// Every component hash of each kind, in the order the plugin asks for them;
// the first of a kind is the one its scenarios and demos name.
inline constexpr uint32_t SilencerHashes[] = {0x65EA7EBB, 0x837445AA, 0xA73D4664, 0xC304849A, 0xE608B35E};
inline constexpr uint32_t MagazineHashes[] = {0x249A17D5, 0x64F9C62B, 0x7B0033B3, 0x7C8BD10E, 0x86BD7F72, 0x8EC1C979,
                                              0xB3688B0F, 0xD6C59CD6, 0xED265A1C, 0xD67B4F2D, 0xD9D3AC92, 0x33BA12E8,
                                              0x10E6BA2B, 0x350966FB, 0xBB46E417, 0x334A5203, 0x82158B47, 0xEAC8C270,
                                              0xB1214F9B, 0x91109691, 0xCCFD2AC5, 0x971CF6FD};
inline constexpr uint32_t GripHashes[] = {0x0C164F53};
inline constexpr uint32_t FlashlightHashes[] = {0x359B7AAE, 0x7BC4CDDC};
inline constexpr uint32_t ScopeHashes[] = {0x9D2FBF29, 0xA0D89C42, 0xAA2C45B4, 0xD2443DDC,
                                           0x3CC6BA57, 0x3C00AFED, 0xBC54DA77};

// One component of each kind, by kind, with the name the tools give it.
namespace component {
inline constexpr uint32_t Silencer = 0x65EA7EBB;
inline constexpr uint32_t Magazine = 0x249A17D5;
inline constexpr uint32_t Grip = 0x0C164F53;
inline constexpr uint32_t Flashlight = 0x359B7AAE;
inline constexpr uint32_t Scope = 0x9D2FBF29;
}  // namespace component
inline constexpr uint32_t KindComponents[KindCount] = {component::Silencer, component::Magazine, component::Grip,
                                                       component::Flashlight, component::Scope};
inline constexpr const char* KindNames[KindCount] = {"silencer", "magazine", "grip", "flashlight", "scope"};

// Every component the plugin carries a label key for: the catalogue's and the
// release Brassfit.ini's, each kind in the order the release's walk has them
// (the catalogue's, then Silencer1.., Magazine1.. and so on).
struct NamedComponent {
    uint32_t hash;
    Kind kind;
    const char* labelKey;
};
// clang-format off
inline constexpr NamedComponent NamedComponents[] = {
    {0x65EA7EBB, Silencer, "WCT_SUPP"},
    {0x837445AA, Silencer, "WCT_SUPP"},
    {0xA73D4664, Silencer, "WCT_SUPP"},
    {0xC304849A, Silencer, "WCT_SUPP"},
    {0xE608B35E, Silencer, "WCT_SUPP"},
    {0xAC42DF71, Silencer, "WCT_SUPP"},
    {0x9307D6FA, Silencer, "WCT_SUPP"},
    {0x1E02B7E0, Silencer, "WCT_SUPP"},
    {0x249A17D5, Magazine, "WCT_CLIP2"},
    {0x64F9C62B, Magazine, "WCT_CLIP2"},
    {0x7B0033B3, Magazine, "WCT_CLIP2"},
    {0x7C8BD10E, Magazine, "WCT_CLIP2"},
    {0x86BD7F72, Magazine, "WCT_CLIP2"},
    {0x8EC1C979, Magazine, "WCT_CLIP2"},
    {0xB3688B0F, Magazine, "WCT_CLIP2"},
    {0xD6C59CD6, Magazine, "WCT_CLIP2"},
    {0xED265A1C, Magazine, "WCT_CLIP2"},
    {0xD67B4F2D, Magazine, "WCT_CLIP2"},
    {0xD9D3AC92, Magazine, "WCT_CLIP2"},
    {0x33BA12E8, Magazine, "WCT_CLIP2"},
    {0x10E6BA2B, Magazine, "WCT_CLIP2"},
    {0x350966FB, Magazine, "WCT_CLIP2"},
    {0xBB46E417, Magazine, "WCT_CLIP2"},
    {0x334A5203, Magazine, "WCT_CLIP2"},
    {0x82158B47, Magazine, "WCT_CLIP2"},
    {0xEAC8C270, Magazine, "WCT_CLIP2"},
    {0xB1214F9B, Magazine, "WCT_CLIP2"},
    {0x91109691, Magazine, "WCT_CLIP2"},
    {0xCCFD2AC5, Magazine, "WCT_CLIP2"},
    {0x971CF6FD, Magazine, "WCT_CLIP2"},
    {0xD12ACA6F, Magazine, "WCT_CLIP2"},
    {0x1D7E2EEA, Magazine, "WCT_CLIP2"},
    {0xEFB00628, Magazine, "WCT_CLIP2"},
    {0x5DD5DBD5, Magazine, "WCT_CLIP2"},
    {0x81786CA9, Magazine, "WCT_CLIP2"},
    {0x17DF42E9, Magazine, "WCT_CLIP2"},
    {0x59FF9BF8, Magazine, "WCT_CLIP2"},
    {0x6CBF371B, Magazine, "WCT_CLIP2"},
    {0x2CD8FF9D, Magazine, "WCT_CLIP2"},
    {0xB92C6979, Magazine, "WCT_CLIP2"},
    {0xE6CFD1AA, Magazine, "WCT_CLIP2"},
    {0x684ACE42, Magazine, "WCT_CLIP2"},
    {0x937ED0B7, Magazine, "WCT_CLIP2"},
    {0x5ED6C128, Magazine, "WCT_CLIP2"},
    {0xB9835B2E, Magazine, "WCT_CLIP2"},
    {0xCE8C0772, Magazine, "WCT_CLIP2"},
    {0xDE1FA12C, Magazine, "WCT_CLIP2"},
    {0x8594554F, Magazine, "WCT_CLIP2"},
    {0x1286198E, Magazine, "WCT_CLIP2"},
    {0xDBF0A53D, Magazine, "WCT_CLIP_DRM"},
    {0xBA62E935, Magazine, "WCT_CLIP_BOX"},
    {0x6EB8C8DB, Magazine, "WCT_CLIP_DRM"},
    {0xC607740E, Magazine, "WCT_CLIP_DRM"},
    {0x88C7DA53, Magazine, "WCT_CLIP_DRM"},
    {0xA9E9CAF4, Magazine, "WCT_CLIP_DRM"},
    {0x79C77076, Magazine, "WCT_CLIP_DRM"},
    {0x6B59AEAA, Magazine, "WCT_CLIP_DRM"},
    {0x0C164F53, Grip, "WCT_GRIP"},
    {0x9D65907A, Grip, "WCT_GRIP"},
    {0x359B7AAE, Flashlight, "WCT_FLASH"},
    {0x7BC4CDDC, Flashlight, "WCT_FLASH"},
    {0x9DB1E023, Flashlight, "WCT_FLASH"},
    {0x43FD595B, Flashlight, "WCT_FLASH"},
    {0x4A4965F3, Flashlight, "WCT_FLASH"},
    {0x9D2FBF29, Scope, "WCT_SCOPE_MAC"},
    {0xA0D89C42, Scope, "WCT_SCOPE_MED"},
    {0xAA2C45B4, Scope, "WCT_SCOPE_SML"},
    {0xD2443DDC, Scope, "WCT_SCOPE_LRG"},
    {0x3CC6BA57, Scope, "WCT_SCOPE_MAC"},
    {0x3C00AFED, Scope, "WCT_SCOPE_SML"},
    {0xBC54DA77, Scope, "WCT_SCOPE_MAX"},
    {0x420FD713, Scope, "WCT_HOLO"},
    {0x049B2945, Scope, "WCT_SCOPE_MAC2"},
    {0xC66B6542, Scope, "WCT_SCOPE_MED2"},
    {0x3F3C8181, Scope, "WCT_SCOPE_SML2"},
    {0x8ED4BB70, Scope, "WCT_SCOPE_PI"},
    {0x47DE9258, Scope, "WCT_SCOPE_PI"},
    {0x82C10383, Scope, "WCT_SCOPE_LRG2"},
    {0xC7ADD105, Scope, "WCT_SCOPE_MAC2"},
    {0xE502AB6B, Scope, "WCT_SCOPE_MAC2"},
    {0xB68010B0, Scope, "WCT_SCOPE_NV"},
    {0x3DECC7DA, Scope, "WCT_SCOPE_SML2"},
    {0x2E43DA41, Scope, "WCT_SCOPE_TH"},
    {0x9FDB5652, Scope, "WCT_HOLO"},
};
// clang-format on

// The weapon the simulated world puts in the player's hand unless told otherwise.
inline constexpr uint32_t DefaultWeapon = 0x1B06D571;

// The weapons the tests hold, by what the game's data (sim/data/) gives them.
namespace weapon {
inline constexpr uint32_t Pistol = DefaultWeapon;        // 8 tints; one luxury finish; no upgrade
inline constexpr uint32_t PistolMk2 = 0xBFE256D4;        // 33 tints; camos with slides; a compensator, no barrel
inline constexpr uint32_t CarbineMk2 = 0xFAD1F1C9;       // 33 tints; 11 camos that take a colour; seven brakes
inline constexpr uint32_t AssaultRifleMk2 = 0x394F415C;  // seven brakes, a heavy barrel
inline constexpr uint32_t HeavySniperMk2 = 0x0A914799;   // two brakes, a heavy barrel
inline constexpr uint32_t RayPistol = 0xAF3696A1;        // 7 tints
inline constexpr uint32_t NavyRevolver = 0x917F6C8C;     // 1 tint
inline constexpr uint32_t Unlisted = 0x7E000001;         // no weapon of the game's data
}  // namespace weapon

// Parts of those weapons that more than one test names.
namespace part {
inline constexpr uint32_t RifleSilencer = 0xA73D4664;       // the catalogue's third silencer
inline constexpr uint32_t FlatBrake = 0xB99402D4;           // the Mk II rifles' first brake
inline constexpr uint32_t CarbineOwnBarrel = 0x833637FF;    // the carbine Mk II's own barrel
inline constexpr uint32_t CarbineHeavyBarrel = 0x8B3C480B;  // and its heavy one
inline constexpr uint32_t CarbineCamo = 0x4BDD6F16;         // its first camo, which takes a colour
inline constexpr uint32_t PistolCompensator = 0x21E34793;   // the pistol Mk II's one muzzle part
}  // namespace part

// ---------------------------------------------------------------- natives

// The 64-bit hash of every native the plugin may call.
namespace native {
inline constexpr uint64_t PlayerPed = 0xD80958FC74E988A6ull;
inline constexpr uint64_t HeldWeapon = 0x0A6DB4965674D243ull;
inline constexpr uint64_t WeaponTakesComponent = 0x5CEE3DF569CECAB0ull;
inline constexpr uint64_t HasComponent = 0xC593212475FAE340ull;
inline constexpr uint64_t GiveComponent = 0xD966D51AA5B28BB9ull;
inline constexpr uint64_t RemoveComponent = 0x1E8BE90C74FB4C09ull;
inline constexpr uint64_t PlayFrontendSound = 0x67C540AA08E4A6F5ull;
inline constexpr uint64_t ScreenSize = 0x888D57E407E63624ull;
inline constexpr uint64_t TextFont = 0x66E0276CC5F6B9DAull;
inline constexpr uint64_t TextScale = 0x07C837F9A01C34C9ull;
inline constexpr uint64_t TextColour = 0xBE6B23FFA53FB442ull;
inline constexpr uint64_t TextWrap = 0x63145D9C883A1A70ull;
inline constexpr uint64_t TextJustification = 0x4E096588B13FFECAull;
inline constexpr uint64_t TextCentre = 0xC02F4DBFB51D988Bull;
inline constexpr uint64_t TextShadow = 0x465C84BC39F1C351ull;
inline constexpr uint64_t TextOutline = 0x441603240D202FA6ull;
inline constexpr uint64_t TextOutlineOn = 0x2513DFB0FB8400FEull;
inline constexpr uint64_t TextBegin = 0x25FBB336DF1804CBull;
inline constexpr uint64_t TextAddString = 0x6C188BE134E074AAull;
inline constexpr uint64_t TextDrawAt = 0xCD015E5BB0D96A57ull;
inline constexpr uint64_t TextMeasureBegin = 0x521FB041D93DD0E4ull;
inline constexpr uint64_t TextMeasureLines = 0x9040DFB09BE75706ull;
inline constexpr uint64_t TextLineHeight = 0xDB88A37483346780ull;
inline constexpr uint64_t DrawRect = 0x3A618A217E5154F0ull;
inline constexpr uint64_t LastInputWasKeyboard = 0xA571D46727E2B718ull;
inline constexpr uint64_t ControlHeld = 0xE2587F8CBBD87B1Dull;
inline constexpr uint64_t ControlJustPressed = 0x91AEF906BCA88877ull;
inline constexpr uint64_t DisableControlThisFrame = 0xFE99B66D079CF6BCull;
inline constexpr uint64_t LabelExists = 0xAC09CA973C564252ull;
inline constexpr uint64_t LabelText = 0x7B5280EBA9840C72ull;
inline constexpr uint64_t DlcWeaponCount = 0xEE47635F352DA367ull;
inline constexpr uint64_t DlcWeaponData = 0x79923CD21BECE14Eull;
inline constexpr uint64_t DlcComponentCount = 0x405425358A7D61FEull;
inline constexpr uint64_t DlcComponentData = 0x6CF598A2957C2BF8ull;
inline constexpr uint64_t GameLanguage = 0x2BDD44CC428A7EAEull;
inline constexpr uint64_t WeaponTintCount = 0x5DCF6C5CAB2E9BF7ull;
inline constexpr uint64_t PedWeaponTintIndex = 0x2B9EEDC07BD06B9Full;
inline constexpr uint64_t SetPedWeaponTintIndex = 0x50969B9B89ED5738ull;
inline constexpr uint64_t PedWeaponComponentTintIndex = 0xF0A60040BE558F2Dull;
inline constexpr uint64_t SetPedWeaponComponentTintIndex = 0x9FE5633880ECD8EDull;
}  // namespace native

// The shop data's records as the host writes them into the plugin's buffer:
// 8-byte slots, an integer field in the low half of its own slot.
inline constexpr size_t WeaponRecordBytes = 312;  // the weapon's hash in slot 1, text labels from byte 56
inline constexpr size_t WeaponHashSlot = 1;
inline constexpr size_t WeaponLabelsAt = 56;
inline constexpr size_t ComponentRecordBytes = 176;
inline constexpr size_t DefaultFlagSlot = 1;  // non-zero: the weapon carries the component by default
inline constexpr size_t ComponentHashSlot = 3;
inline constexpr size_t NameLabelAt = 48;          // the name label key, 64 bytes
inline constexpr size_t DescriptionLabelAt = 112;  // the description label, 64 bytes
inline constexpr size_t LabelKeyBytes = 64;
// The plugin looks at no more than this many weapons and components of one weapon, and finds at most this many a kind.
inline constexpr int32_t MostWeaponsAsked = 1024;
inline constexpr int32_t MostComponentsAsked = 64;
inline constexpr size_t MostFoundAKind = 32;

// ---------------------------------------------------------------- controller

// The pad group whose controls the plugin reads, and the one it disables the game's controls in.
inline constexpr int32_t ReadPadGroup = 2;
inline constexpr int32_t GamePadGroup = 0;

// Control ids of the buttons the menu uses.
namespace control {
inline constexpr int32_t DpadDown = 187;
inline constexpr int32_t DpadUp = 188;
inline constexpr int32_t DpadLeft = 189;
inline constexpr int32_t PadA = 201;
inline constexpr int32_t PadB = 202;
inline constexpr int32_t RB = 206;
}  // namespace control

}  // namespace vocab
