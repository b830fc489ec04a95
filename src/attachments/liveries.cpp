#include "src/attachments/liveries.h"

#include "src/attachments/attachment_kind.h"

namespace {

// The label keys of the liveries' names, each once; a livery names its key by index.
constexpr const char* LiveryLabelKeys[] = {
    "WCT_VAR_GOLD", "WCT_VAR_METAL", "WCT_VAR_STUD", "WCT_VAR_SIL", "WCT_VAR_WEED", "WCT_VAR_ETCHM", "WCT_VAR_BONE",
    "WCT_VAR_WOOD", "WCT_CAMO_1",    "WCT_CAMO_2",   "WCT_CAMO_3",  "WCT_CAMO_4",   "WCT_CAMO_5",    "WCT_CAMO_6",
    "WCT_CAMO_7",   "WCT_CAMO_8",    "WCT_CAMO_9",   "WCT_CAMO_10", "WCT_CAMO_IND", "WCT_VAR_RAY18",
};

// Which of those name a camo that takes a colour on a weapon whose camos
// take one: all but Woodland (WCT_CAMO_3) and Patriotic (WCT_CAMO_IND); no
// luxury finish does.
constexpr bool LabelTakesColour[] = {
    false, false, false, false, false, false, false, false, true,  true,
    false, true,  true,  true,  true,  true,  true,  true,  false, false,
};
static_assert(sizeof LabelTakesColour == sizeof LiveryLabelKeys / sizeof LiveryLabelKeys[0], "a flag a label key");

// A livery: its body's hash and its label key's index in LiveryLabelKeys;
// packed, five bytes a livery where alignment would pad it to eight.
#pragma pack(push, 1)
struct Livery {
    uint32_t hash;
    uint8_t labelKey;
};
#pragma pack(pop)
static_assert(sizeof(Livery) == 5, "a livery packed");

// Every weapon's liveries, weapon by weapon, each weapon's in the data's order.
// clang-format off
constexpr Livery Liveries[] = {
    // WEAPON_PISTOL
    {0xD7391086, 0},
    // WEAPON_COMBATPISTOL
    {0xC6654D72, 0},
    // WEAPON_APPISTOL
    {0x9B76C72C, 1}, {0x62CF4F46, 2},
    // WEAPON_PISTOL50
    {0x77B8AB2F, 3},
    // WEAPON_MICROSMG
    {0x487AAE09, 0}, {0x77F23831, 4},
    // WEAPON_SMG
    {0x27872C90, 0},
    // WEAPON_ASSAULTSMG
    {0x278C78AF, 0},
    // WEAPON_ASSAULTRIFLE
    {0x4EAD7533, 0},
    // WEAPON_CARBINERIFLE
    {0xD89B9658, 0},
    // WEAPON_ADVANCEDRIFLE
    {0x377CD377, 1},
    // WEAPON_MG
    {0xD6DABABE, 0},
    // WEAPON_COMBATMG
    {0x92FECCDD, 5},
    // WEAPON_PUMPSHOTGUN
    {0xA2D79DDB, 0}, {0xF18E7235, 6},
    // WEAPON_SAWNOFFSHOTGUN
    {0x85A64DF9, 1},
    // WEAPON_SNIPERRIFLE
    {0x4032B5E7, 7},
    // WEAPON_SNSPISTOL
    {0x8033ECAF, 7},
    // WEAPON_HEAVYPISTOL
    {0x7A6A7B7B, 7},
    // WEAPON_BULLPUPRIFLE
    {0xA857BC78, 1},
    // WEAPON_SPECIALCARBINE
    {0x730154F2, 5},
    // WEAPON_SNSPISTOL_MK2
    {0x0F7BEEDD, 8}, {0x8A612EF6, 9}, {0x76FA8829, 10}, {0xA93C6CAC, 11}, {0x9C905354, 12}, {0x4DFA3621, 13},
    {0x42E91FFF, 14}, {0x54A8437D, 15}, {0x068C2746, 16}, {0x2366E467, 17}, {0x441882E6, 18},
    // WEAPON_MARKSMANRIFLE_MK2
    {0x9094FBA0, 8}, {0x7320F4B2, 9}, {0x60CF500F, 10}, {0xFE668B3F, 11}, {0xF3757559, 12}, {0x193B40E8, 13},
    {0x107D2F6C, 14}, {0xC4E91841, 15}, {0x9BB1C5D3, 16}, {0x3B61040B, 17}, {0xB7A316DA, 18},
    // WEAPON_PUMPSHOTGUN_MK2
    {0xE3BD9E44, 8}, {0x17148F9B, 9}, {0x24D22B16, 10}, {0xF2BEC6F0, 11}, {0x0085627D, 12}, {0xDC2919C5, 13},
    {0xE184247B, 14}, {0xD8EF9356, 15}, {0xEF29BFCA, 16}, {0x67AEB165, 17}, {0x46411A1D, 18},
    // WEAPON_BULLPUPRIFLE_MK2
    {0xAE4055B7, 8}, {0xB905ED6B, 9}, {0xA6C448E8, 10}, {0x9486246C, 11}, {0x8A390FD2, 12}, {0x02337FC5, 13},
    {0xEFFFDB5E, 14}, {0xDDBDB6DA, 15}, {0xCB631225, 16}, {0xA87D541E, 17}, {0xC5E9AE52, 18},
    // WEAPON_SPECIALCARBINE_MK2
    {0xD40BB53B, 8}, {0x431B238B, 9}, {0x34CF86F4, 10}, {0xB4C306DD, 11}, {0xEE677A25, 12}, {0xDF90DC78, 13},
    {0x0A4C31EE, 14}, {0x89CFB0F7, 15}, {0x7B82145C, 16}, {0x899CAF75, 17}, {0x5218C819, 18},
    // WEAPON_RAYPISTOL
    {0xD7DBF707, 19},
    // WEAPON_REVOLVER_MK2
    {0xC03FED9F, 8}, {0x00B5DE24, 9}, {0x0A7FF1B8, 10}, {0xF2E24289, 11}, {0x11317F27, 12}, {0x17C30C42, 13},
    {0x257927AE, 14}, {0x37304B1C, 15}, {0x48DAEE71, 16}, {0x20ED9B5B, 17}, {0xD951E867, 18},
    // WEAPON_MARKSMANRIFLE
    {0x161E9241, 0},
    // WEAPON_CARBINERIFLE_MK2
    {0x4BDD6F16, 8}, {0x406A7908, 9}, {0x2F3856A4, 10}, {0xE50C424D, 11}, {0xD37D1F2F, 12}, {0x86268483, 13},
    {0xF420E076, 14}, {0xAAE14DF8, 15}, {0x9893A95D, 16}, {0x6B13CD3E, 17}, {0xDA55CD3F, 18},
    // WEAPON_COMBATMG_MK2
    {0x4A768CB5, 8}, {0xCCE06BBD, 9}, {0xBE94CF26, 10}, {0x7609BE11, 11}, {0x48AF6351, 12}, {0x9186750A, 13},
    {0x84555AA8, 14}, {0x1B4C088B, 15}, {0x0E046DFC, 16}, {0x028B536E, 17}, {0xD703C94D, 18},
    // WEAPON_SMG_MK2
    {0xC4979067, 8}, {0x3815A945, 9}, {0x4B4B4FB0, 10}, {0xEC729200, 11}, {0x48F64B22, 12}, {0x35992468, 13},
    {0x24B782A5, 14}, {0xA2E67F01, 15}, {0x2218FD68, 16}, {0x45C5C3C5, 17}, {0x399D558F, 18},
    // WEAPON_ASSAULTRIFLE_MK2
    {0x911B24AF, 8}, {0x37E5444B, 9}, {0x538B7B97, 10}, {0x25789F72, 11}, {0xC5495F2D, 12}, {0xCF8B73B1, 13},
    {0xA9BB2811, 14}, {0xFC674D54, 15}, {0x7C7FCD9B, 16}, {0xA5C38392, 17}, {0xB9B15DB0, 18},
    // WEAPON_HEAVYSNIPER_MK2
    {0xF8337D02, 8}, {0xC5BEDD65, 9}, {0xE9712475, 10}, {0x13AA78E7, 11}, {0x26591E50, 12}, {0x302731EC, 13},
    {0xAC722A78, 14}, {0xBEA4CEDD, 15}, {0xCD776C82, 16}, {0xABC5ACC7, 17}, {0x6C32D2EB, 18},
    // WEAPON_PISTOL_MK2
    {0x5C6C749C, 8}, {0x15F7A390, 9}, {0x968E24DB, 10}, {0x017BFA99, 11}, {0xF2685C72, 12}, {0xDD2231E6, 13},
    {0xBB43EE76, 14}, {0x4D901310, 15}, {0x5F31B653, 16}, {0x697E19A0, 17}, {0x930CB951, 18},
    // WEAPON_HEAVYRIFLE
    {0xEC9FECD9, 8},
};
// clang-format on

// Where each weapon's liveries stand in Liveries, and whether its camos take
// a colour: the twelve Mk II weapons'.
struct WeaponLiveries {
    uint32_t weapon;
    uint8_t first;
    uint8_t count;
    bool colours;
};
// clang-format off
constexpr WeaponLiveries WeaponRuns[] = {
    {0x1B06D571,   0,  1, false},  // WEAPON_PISTOL
    {0x5EF9FEC4,   1,  1, false},  // WEAPON_COMBATPISTOL
    {0x22D8FE39,   2,  2, false},  // WEAPON_APPISTOL
    {0x99AEEB3B,   4,  1, false},  // WEAPON_PISTOL50
    {0x13532244,   5,  2, false},  // WEAPON_MICROSMG
    {0x2BE6766B,   7,  1, false},  // WEAPON_SMG
    {0xEFE7E2DF,   8,  1, false},  // WEAPON_ASSAULTSMG
    {0xBFEFFF6D,   9,  1, false},  // WEAPON_ASSAULTRIFLE
    {0x83BF0278,  10,  1, false},  // WEAPON_CARBINERIFLE
    {0xAF113F99,  11,  1, false},  // WEAPON_ADVANCEDRIFLE
    {0x9D07F764,  12,  1, false},  // WEAPON_MG
    {0x7FD62962,  13,  1, false},  // WEAPON_COMBATMG
    {0x1D073A89,  14,  2, false},  // WEAPON_PUMPSHOTGUN
    {0x7846A318,  16,  1, false},  // WEAPON_SAWNOFFSHOTGUN
    {0x05FC3C11,  17,  1, false},  // WEAPON_SNIPERRIFLE
    {0xBFD21232,  18,  1, false},  // WEAPON_SNSPISTOL
    {0xD205520E,  19,  1, false},  // WEAPON_HEAVYPISTOL
    {0x7F229F94,  20,  1, false},  // WEAPON_BULLPUPRIFLE
    {0xC0A3098D,  21,  1, false},  // WEAPON_SPECIALCARBINE
    {0x88374054,  22, 11, true },  // WEAPON_SNSPISTOL_MK2
    {0x6A6C02E0,  33, 11, true },  // WEAPON_MARKSMANRIFLE_MK2
    {0x555AF99A,  44, 11, true },  // WEAPON_PUMPSHOTGUN_MK2
    {0x84D6FAFD,  55, 11, true },  // WEAPON_BULLPUPRIFLE_MK2
    {0x969C3D67,  66, 11, true },  // WEAPON_SPECIALCARBINE_MK2
    {0xAF3696A1,  77,  1, false},  // WEAPON_RAYPISTOL
    {0xCB96392F,  78, 11, true },  // WEAPON_REVOLVER_MK2
    {0xC734385A,  89,  1, false},  // WEAPON_MARKSMANRIFLE
    {0xFAD1F1C9,  90, 11, true },  // WEAPON_CARBINERIFLE_MK2
    {0xDBBD7280, 101, 11, true },  // WEAPON_COMBATMG_MK2
    {0x78A97CD0, 112, 11, true },  // WEAPON_SMG_MK2
    {0x394F415C, 123, 11, true },  // WEAPON_ASSAULTRIFLE_MK2
    {0x0A914799, 134, 11, true },  // WEAPON_HEAVYSNIPER_MK2
    {0xBFE256D4, 145, 11, true },  // WEAPON_PISTOL_MK2
    {0xC78D71B4, 156,  1, false},  // WEAPON_HEAVYRIFLE
};
// clang-format on
static_assert(sizeof Liveries / sizeof Liveries[0] <= 255, "a run's first index fits its byte");

constexpr bool everyRunFitsAWalk() {
    for (const WeaponLiveries& run : WeaponRuns)
        if (run.count > LongestGroup) return false;
    return true;
}
static_assert(everyRunFitsAWalk(), "LongestGroup sizes the walks' storage");

// The slide half of each camo that has one, by its body.
struct LiverySlide {
    uint32_t body;
    uint32_t slide;
};
constexpr LiverySlide LiverySlides[] = {
    {0x0F7BEEDD, 0xE7EE68EA}, {0x8A612EF6, 0x29366D21}, {0x76FA8829, 0x3ADE514B}, {0xA93C6CAC, 0xE64513E9},
    {0x9C905354, 0xCD7AEB9A}, {0x4DFA3621, 0xFA7B27A6}, {0x42E91FFF, 0xE285CA9A}, {0x54A8437D, 0x2B904B19},
    {0x068C2746, 0x22C24F9C}, {0x2366E467, 0x8D0D5ECD}, {0x441882E6, 0x1F07150A}, {0x5C6C749C, 0xB4FC92B0},
    {0x15F7A390, 0x1A1F1260}, {0x968E24DB, 0xE4E00B70}, {0x017BFA99, 0x2C298B2B}, {0xF2685C72, 0xDFB79725},
    {0xDD2231E6, 0x6BD7228C}, {0xBB43EE76, 0x9DDBCF8C}, {0x4D901310, 0xB319A52C}, {0x5F31B653, 0xC6836E12},
    {0x697E19A0, 0x43B1B173}, {0x930CB951, 0x4ABDA3FA},
};

// The weapon chosen last: a snapshot chooses every frame, the table is looked up once a weapon.
uint32_t chosenWeapon = 0;
// Whether any weapon was chosen since load.
bool anyChosen = false;
// The chosen weapon's liveries, a run of Liveries; empty until a weapon is chosen.
const Livery* chosen = nullptr;
// How many liveries the chosen weapon has.
size_t chosenCount = 0;
// Whether its camos have slides: only then do the snapshot's questions search LiverySlides.
bool chosenHasSlides = false;
// Whether its camos take a colour.
bool chosenTakesColours = false;

uint32_t slideOf(uint32_t body) {
    for (const LiverySlide& slide : LiverySlides)
        if (slide.body == body) return slide.slide;
    return 0;
}

}  // namespace

void chooseWeaponLiveries(uint32_t weapon) {
    if (anyChosen && weapon == chosenWeapon) return;
    anyChosen = true;
    chosenWeapon = weapon;
    chosen = nullptr;
    chosenCount = 0;
    chosenHasSlides = false;
    chosenTakesColours = false;
    for (const WeaponLiveries& run : WeaponRuns) {
        if (run.weapon != weapon) continue;
        chosen = Liveries + run.first;
        chosenCount = run.count;
        chosenHasSlides = slideOf(chosen[0].hash) != 0;
        chosenTakesColours = run.colours;
        return;
    }
}

size_t weaponLiveryCount() { return chosenCount; }

uint32_t weaponLiveryHash(size_t index) { return chosen[index].hash; }

uint32_t weaponLiverySlide(size_t index) { return chosenHasSlides ? slideOf(chosen[index].hash) : 0; }

const char* weaponLiveryLabelKey(size_t index) { return LiveryLabelKeys[chosen[index].labelKey]; }

bool weaponTakesLiveryColours() { return chosenTakesColours; }

bool weaponLiveryTakesColour(size_t index) { return chosenTakesColours && LabelTakesColour[chosen[index].labelKey]; }

bool isListedLivery(uint32_t hash) {
    for (const Livery& livery : Liveries)
        if (livery.hash == hash) return true;
    for (const LiverySlide& slide : LiverySlides)
        if (slide.slide == hash) return true;
    return false;
}
