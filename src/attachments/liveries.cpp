#include "src/attachments/liveries.h"

namespace {

using K = LabelKey;

// A livery: its body's hash and the key of the label that names it.
using Livery = Component;

// Every weapon's liveries, weapon by weapon, each weapon's in the data's order.
// clang-format off
constexpr Livery Liveries[] = {
    // WEAPON_PISTOL
    {0xD7391086, K::WCT_VAR_GOLD},
    // WEAPON_COMBATPISTOL
    {0xC6654D72, K::WCT_VAR_GOLD},
    // WEAPON_APPISTOL
    {0x9B76C72C, K::WCT_VAR_METAL}, {0x62CF4F46, K::WCT_VAR_STUD},
    // WEAPON_PISTOL50
    {0x77B8AB2F, K::WCT_VAR_SIL},
    // WEAPON_MICROSMG
    {0x487AAE09, K::WCT_VAR_GOLD}, {0x77F23831, K::WCT_VAR_WEED},
    // WEAPON_SMG
    {0x27872C90, K::WCT_VAR_GOLD},
    // WEAPON_ASSAULTSMG
    {0x278C78AF, K::WCT_VAR_GOLD},
    // WEAPON_ASSAULTRIFLE
    {0x4EAD7533, K::WCT_VAR_GOLD},
    // WEAPON_CARBINERIFLE
    {0xD89B9658, K::WCT_VAR_GOLD},
    // WEAPON_ADVANCEDRIFLE
    {0x377CD377, K::WCT_VAR_METAL},
    // WEAPON_MG
    {0xD6DABABE, K::WCT_VAR_GOLD},
    // WEAPON_COMBATMG
    {0x92FECCDD, K::WCT_VAR_ETCHM},
    // WEAPON_PUMPSHOTGUN
    {0xA2D79DDB, K::WCT_VAR_GOLD}, {0xF18E7235, K::WCT_VAR_BONE},
    // WEAPON_SAWNOFFSHOTGUN
    {0x85A64DF9, K::WCT_VAR_METAL},
    // WEAPON_SNIPERRIFLE
    {0x4032B5E7, K::WCT_VAR_WOOD},
    // WEAPON_SNSPISTOL
    {0x8033ECAF, K::WCT_VAR_WOOD},
    // WEAPON_HEAVYPISTOL
    {0x7A6A7B7B, K::WCT_VAR_WOOD},
    // WEAPON_BULLPUPRIFLE
    {0xA857BC78, K::WCT_VAR_METAL},
    // WEAPON_SPECIALCARBINE
    {0x730154F2, K::WCT_VAR_ETCHM},
    // WEAPON_SNSPISTOL_MK2
    {0x0F7BEEDD, K::WCT_CAMO_1}, {0x8A612EF6, K::WCT_CAMO_2}, {0x76FA8829, K::WCT_CAMO_3}, {0xA93C6CAC, K::WCT_CAMO_4}, {0x9C905354, K::WCT_CAMO_5}, {0x4DFA3621, K::WCT_CAMO_6},
    {0x42E91FFF, K::WCT_CAMO_7}, {0x54A8437D, K::WCT_CAMO_8}, {0x068C2746, K::WCT_CAMO_9}, {0x2366E467, K::WCT_CAMO_10}, {0x441882E6, K::WCT_CAMO_IND},
    // WEAPON_MARKSMANRIFLE_MK2
    {0x9094FBA0, K::WCT_CAMO_1}, {0x7320F4B2, K::WCT_CAMO_2}, {0x60CF500F, K::WCT_CAMO_3}, {0xFE668B3F, K::WCT_CAMO_4}, {0xF3757559, K::WCT_CAMO_5}, {0x193B40E8, K::WCT_CAMO_6},
    {0x107D2F6C, K::WCT_CAMO_7}, {0xC4E91841, K::WCT_CAMO_8}, {0x9BB1C5D3, K::WCT_CAMO_9}, {0x3B61040B, K::WCT_CAMO_10}, {0xB7A316DA, K::WCT_CAMO_IND},
    // WEAPON_PUMPSHOTGUN_MK2
    {0xE3BD9E44, K::WCT_CAMO_1}, {0x17148F9B, K::WCT_CAMO_2}, {0x24D22B16, K::WCT_CAMO_3}, {0xF2BEC6F0, K::WCT_CAMO_4}, {0x0085627D, K::WCT_CAMO_5}, {0xDC2919C5, K::WCT_CAMO_6},
    {0xE184247B, K::WCT_CAMO_7}, {0xD8EF9356, K::WCT_CAMO_8}, {0xEF29BFCA, K::WCT_CAMO_9}, {0x67AEB165, K::WCT_CAMO_10}, {0x46411A1D, K::WCT_CAMO_IND},
    // WEAPON_BULLPUPRIFLE_MK2
    {0xAE4055B7, K::WCT_CAMO_1}, {0xB905ED6B, K::WCT_CAMO_2}, {0xA6C448E8, K::WCT_CAMO_3}, {0x9486246C, K::WCT_CAMO_4}, {0x8A390FD2, K::WCT_CAMO_5}, {0x02337FC5, K::WCT_CAMO_6},
    {0xEFFFDB5E, K::WCT_CAMO_7}, {0xDDBDB6DA, K::WCT_CAMO_8}, {0xCB631225, K::WCT_CAMO_9}, {0xA87D541E, K::WCT_CAMO_10}, {0xC5E9AE52, K::WCT_CAMO_IND},
    // WEAPON_SPECIALCARBINE_MK2
    {0xD40BB53B, K::WCT_CAMO_1}, {0x431B238B, K::WCT_CAMO_2}, {0x34CF86F4, K::WCT_CAMO_3}, {0xB4C306DD, K::WCT_CAMO_4}, {0xEE677A25, K::WCT_CAMO_5}, {0xDF90DC78, K::WCT_CAMO_6},
    {0x0A4C31EE, K::WCT_CAMO_7}, {0x89CFB0F7, K::WCT_CAMO_8}, {0x7B82145C, K::WCT_CAMO_9}, {0x899CAF75, K::WCT_CAMO_10}, {0x5218C819, K::WCT_CAMO_IND},
    // WEAPON_RAYPISTOL
    {0xD7DBF707, K::WCT_VAR_RAY18},
    // WEAPON_REVOLVER_MK2
    {0xC03FED9F, K::WCT_CAMO_1}, {0x00B5DE24, K::WCT_CAMO_2}, {0x0A7FF1B8, K::WCT_CAMO_3}, {0xF2E24289, K::WCT_CAMO_4}, {0x11317F27, K::WCT_CAMO_5}, {0x17C30C42, K::WCT_CAMO_6},
    {0x257927AE, K::WCT_CAMO_7}, {0x37304B1C, K::WCT_CAMO_8}, {0x48DAEE71, K::WCT_CAMO_9}, {0x20ED9B5B, K::WCT_CAMO_10}, {0xD951E867, K::WCT_CAMO_IND},
    // WEAPON_MARKSMANRIFLE
    {0x161E9241, K::WCT_VAR_GOLD},
    // WEAPON_CARBINERIFLE_MK2
    {0x4BDD6F16, K::WCT_CAMO_1}, {0x406A7908, K::WCT_CAMO_2}, {0x2F3856A4, K::WCT_CAMO_3}, {0xE50C424D, K::WCT_CAMO_4}, {0xD37D1F2F, K::WCT_CAMO_5}, {0x86268483, K::WCT_CAMO_6},
    {0xF420E076, K::WCT_CAMO_7}, {0xAAE14DF8, K::WCT_CAMO_8}, {0x9893A95D, K::WCT_CAMO_9}, {0x6B13CD3E, K::WCT_CAMO_10}, {0xDA55CD3F, K::WCT_CAMO_IND},
    // WEAPON_COMBATMG_MK2
    {0x4A768CB5, K::WCT_CAMO_1}, {0xCCE06BBD, K::WCT_CAMO_2}, {0xBE94CF26, K::WCT_CAMO_3}, {0x7609BE11, K::WCT_CAMO_4}, {0x48AF6351, K::WCT_CAMO_5}, {0x9186750A, K::WCT_CAMO_6},
    {0x84555AA8, K::WCT_CAMO_7}, {0x1B4C088B, K::WCT_CAMO_8}, {0x0E046DFC, K::WCT_CAMO_9}, {0x028B536E, K::WCT_CAMO_10}, {0xD703C94D, K::WCT_CAMO_IND},
    // WEAPON_SMG_MK2
    {0xC4979067, K::WCT_CAMO_1}, {0x3815A945, K::WCT_CAMO_2}, {0x4B4B4FB0, K::WCT_CAMO_3}, {0xEC729200, K::WCT_CAMO_4}, {0x48F64B22, K::WCT_CAMO_5}, {0x35992468, K::WCT_CAMO_6},
    {0x24B782A5, K::WCT_CAMO_7}, {0xA2E67F01, K::WCT_CAMO_8}, {0x2218FD68, K::WCT_CAMO_9}, {0x45C5C3C5, K::WCT_CAMO_10}, {0x399D558F, K::WCT_CAMO_IND},
    // WEAPON_ASSAULTRIFLE_MK2
    {0x911B24AF, K::WCT_CAMO_1}, {0x37E5444B, K::WCT_CAMO_2}, {0x538B7B97, K::WCT_CAMO_3}, {0x25789F72, K::WCT_CAMO_4}, {0xC5495F2D, K::WCT_CAMO_5}, {0xCF8B73B1, K::WCT_CAMO_6},
    {0xA9BB2811, K::WCT_CAMO_7}, {0xFC674D54, K::WCT_CAMO_8}, {0x7C7FCD9B, K::WCT_CAMO_9}, {0xA5C38392, K::WCT_CAMO_10}, {0xB9B15DB0, K::WCT_CAMO_IND},
    // WEAPON_HEAVYSNIPER_MK2
    {0xF8337D02, K::WCT_CAMO_1}, {0xC5BEDD65, K::WCT_CAMO_2}, {0xE9712475, K::WCT_CAMO_3}, {0x13AA78E7, K::WCT_CAMO_4}, {0x26591E50, K::WCT_CAMO_5}, {0x302731EC, K::WCT_CAMO_6},
    {0xAC722A78, K::WCT_CAMO_7}, {0xBEA4CEDD, K::WCT_CAMO_8}, {0xCD776C82, K::WCT_CAMO_9}, {0xABC5ACC7, K::WCT_CAMO_10}, {0x6C32D2EB, K::WCT_CAMO_IND},
    // WEAPON_PISTOL_MK2
    {0x5C6C749C, K::WCT_CAMO_1}, {0x15F7A390, K::WCT_CAMO_2}, {0x968E24DB, K::WCT_CAMO_3}, {0x017BFA99, K::WCT_CAMO_4}, {0xF2685C72, K::WCT_CAMO_5}, {0xDD2231E6, K::WCT_CAMO_6},
    {0xBB43EE76, K::WCT_CAMO_7}, {0x4D901310, K::WCT_CAMO_8}, {0x5F31B653, K::WCT_CAMO_9}, {0x697E19A0, K::WCT_CAMO_10}, {0x930CB951, K::WCT_CAMO_IND},
    // WEAPON_HEAVYRIFLE
    {0xEC9FECD9, K::WCT_CAMO_1},
};
// clang-format on

// Each weapon's run of Liveries, in their order, so a run begins where the
// one before it ends; and whether the weapon's camos take a colour: the
// twelve Mk II weapons'.
struct WeaponLiveries {
    uint32_t weapon;
    uint8_t count;
    bool colours;
};
// clang-format off
constexpr WeaponLiveries WeaponRuns[] = {
    {0x1B06D571,  1, false},  // WEAPON_PISTOL
    {0x5EF9FEC4,  1, false},  // WEAPON_COMBATPISTOL
    {0x22D8FE39,  2, false},  // WEAPON_APPISTOL
    {0x99AEEB3B,  1, false},  // WEAPON_PISTOL50
    {0x13532244,  2, false},  // WEAPON_MICROSMG
    {0x2BE6766B,  1, false},  // WEAPON_SMG
    {0xEFE7E2DF,  1, false},  // WEAPON_ASSAULTSMG
    {0xBFEFFF6D,  1, false},  // WEAPON_ASSAULTRIFLE
    {0x83BF0278,  1, false},  // WEAPON_CARBINERIFLE
    {0xAF113F99,  1, false},  // WEAPON_ADVANCEDRIFLE
    {0x9D07F764,  1, false},  // WEAPON_MG
    {0x7FD62962,  1, false},  // WEAPON_COMBATMG
    {0x1D073A89,  2, false},  // WEAPON_PUMPSHOTGUN
    {0x7846A318,  1, false},  // WEAPON_SAWNOFFSHOTGUN
    {0x05FC3C11,  1, false},  // WEAPON_SNIPERRIFLE
    {0xBFD21232,  1, false},  // WEAPON_SNSPISTOL
    {0xD205520E,  1, false},  // WEAPON_HEAVYPISTOL
    {0x7F229F94,  1, false},  // WEAPON_BULLPUPRIFLE
    {0xC0A3098D,  1, false},  // WEAPON_SPECIALCARBINE
    {0x88374054, 11, true },  // WEAPON_SNSPISTOL_MK2
    {0x6A6C02E0, 11, true },  // WEAPON_MARKSMANRIFLE_MK2
    {0x555AF99A, 11, true },  // WEAPON_PUMPSHOTGUN_MK2
    {0x84D6FAFD, 11, true },  // WEAPON_BULLPUPRIFLE_MK2
    {0x969C3D67, 11, true },  // WEAPON_SPECIALCARBINE_MK2
    {0xAF3696A1,  1, false},  // WEAPON_RAYPISTOL
    {0xCB96392F, 11, true },  // WEAPON_REVOLVER_MK2
    {0xC734385A,  1, false},  // WEAPON_MARKSMANRIFLE
    {0xFAD1F1C9, 11, true },  // WEAPON_CARBINERIFLE_MK2
    {0xDBBD7280, 11, true },  // WEAPON_COMBATMG_MK2
    {0x78A97CD0, 11, true },  // WEAPON_SMG_MK2
    {0x394F415C, 11, true },  // WEAPON_ASSAULTRIFLE_MK2
    {0x0A914799, 11, true },  // WEAPON_HEAVYSNIPER_MK2
    {0xBFE256D4, 11, true },  // WEAPON_PISTOL_MK2
    {0xC78D71B4,  1, false},  // WEAPON_HEAVYRIFLE
};
// clang-format on
constexpr size_t LiveryCount = sizeof Liveries / sizeof Liveries[0];

constexpr bool runsCoverTheLiveries() {
    size_t covered = 0;
    for (const WeaponLiveries& run : WeaponRuns) {
        if (run.count > LongestGroup) return false;
        covered += run.count;
    }
    return covered == LiveryCount;
}
static_assert(runsCoverTheLiveries(), "the runs cover Liveries end to end; LongestGroup sizes the walks' storage");

// Which camos take a colour on a weapon whose camos take one: all but
// Woodland (WCT_CAMO_3) and Patriotic (WCT_CAMO_IND); no luxury finish does.
constexpr LabelKey CamosTakingColour[] = {K::WCT_CAMO_1, K::WCT_CAMO_2, K::WCT_CAMO_4, K::WCT_CAMO_5, K::WCT_CAMO_6,
                                          K::WCT_CAMO_7, K::WCT_CAMO_8, K::WCT_CAMO_9, K::WCT_CAMO_10};

bool labelTakesColour(LabelKey key) {
    for (const LabelKey camo : CamosTakingColour)
        if (camo == key) return true;
    return false;
}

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

size_t liveryCount(AttachmentKind) { return chosenCount; }

WalkEntry liveryEntry(AttachmentKind, size_t index) {
    const Livery& livery = chosen[index];
    return {livery.hash, chosenHasSlides ? slideOf(livery.hash) : 0, 0, labelKeyText(livery.labelKey),
            chosenTakesColours && labelTakesColour(livery.labelKey)};
}

// A livery, body or slide, of any weapon: each fits the one weapon it is
// listed for, and the same part listed for another is still the same livery.
bool liveryHas(AttachmentKind, uint32_t hash, Scope) {
    for (const Livery& livery : Liveries)
        if (livery.hash == hash) return true;
    for (const LiverySlide& slide : LiverySlides)
        if (slide.slide == hash) return true;
    return false;
}

void chooseWeaponLiveries(uint32_t weapon) {
    if (anyChosen && weapon == chosenWeapon) return;
    anyChosen = true;
    chosenWeapon = weapon;
    chosen = nullptr;
    chosenCount = 0;
    chosenHasSlides = false;
    chosenTakesColours = false;
    const Livery* first = Liveries;
    for (const WeaponLiveries& run : WeaponRuns) {
        if (run.weapon == weapon) {
            chosen = first;
            chosenCount = run.count;
            chosenHasSlides = slideOf(chosen[0].hash) != 0;
            chosenTakesColours = run.colours;
            return;
        }
        first += run.count;
    }
}

}  // namespace

bool weaponTakesLiveryColours() { return chosenTakesColours; }

const OwnSource liverySource = {chooseWeaponLiveries, liveryCount, liveryEntry, liveryHas, nullptr};
