// [Menu] DimNoFit: the rows a weapon takes nothing of, as the menu draws
// them, held against what a select of the same row does on the same weapon;
// the highlight passing over them; the one question it adds to an idle frame.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

#include "sim/game_data.h"
#include "tests/test_support.h"

namespace {

using vocab::part::RifleSilencer;
using vocab::weapon::CarbineMk2;
using vocab::weapon::Pistol;
using vocab::weapon::Unlisted;
constexpr uint32_t PistolMagazine = 0xED265A1C;
constexpr uint32_t ReleasedGrip = 0x9D65907A;  // the release file's Grip1
constexpr uint32_t RifleFlashlight = 0x7BC4CDDC;
constexpr uint32_t RifleScope = 0xA0D89C42;
constexpr uint32_t FoundMagazine = 0x7E0000B1;
constexpr uint32_t BuiltInGrip = vocab::component::Grip;
constexpr int Grip = 3, Scope = 5, Muzzle = vocab::MuzzleRow, Barrel = vocab::BarrelRow, Tint = vocab::TintRow,
              LiveryColor = vocab::LiveryColorRow;

std::string releasedFile() {
    std::ifstream in(std::string(BRASSFIT_SOURCE_DIR) + "/release/Brassfit.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The release's file with DimNoFit set to value.
std::string releasedWithDim(const char* value) {
    std::string file = releasedFile();
    const size_t at = file.find("\nDimNoFit=1");
    EXPECT_NE(at, std::string::npos);
    file.replace(at, 11, std::string("\nDimNoFit=") + value);
    return file;
}

// The weapon's livery body named by the label key.
uint32_t camoOf(uint32_t weapon, const std::string& labelKey) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (!part.slide && part.labelKey == labelKey) return part.hash;
    return 0;
}

// A scope the release's file lists beyond the catalogue's.
uint32_t releasedScope() {
    for (const vocab::NamedComponent& component : vocab::NamedComponents)
        if (component.kind == vocab::Scope && std::find(std::begin(vocab::ScopeHashes), std::end(vocab::ScopeHashes),
                                                        component.hash) == std::end(vocab::ScopeHashes))
            return component.hash;
    return 0;
}

// The messages a select of the row posts when nothing of it fits, with NoFit.
std::set<std::string> nothingFits(int row) {
    if (row >= 1 && row <= 5) return {vocab::NoFitMessages[row - 1]};
    if (row == Muzzle) return {vocab::MuzzleMessages[2]};
    if (row == Barrel) return {vocab::BarrelMessages[2]};
    if (row == Tint) return {vocab::NoTintsMessage};
    if (row == vocab::LiveryRow) return {vocab::LiveryMessages[2]};
    return {vocab::NoColorsForWeaponMessage, vocab::LiveryFirstMessage, vocab::NoColorsForLiveryMessage};
}

// Whether the calls change anything on the weapon: a component, the tint or a colour.
bool changesTheWeapon(const std::vector<NativeCall>& calls) {
    for (const char* name :
         {"giveComponent", "removeComponent", "setPedWeaponTintIndex", "setPedWeaponComponentTintIndex"})
        if (!callsNamed(calls, name).empty()) return true;
    return false;
}

class DimRowsTest : public PluginTest {
protected:
    void SetUp() override { host.frameStepMs = 10; }

    void load(const std::string& file) {
        if (host.loaded()) host.unload();
        host.writeSettings(file);
        host.load();
        host.runFrame();
    }

    // Opens the menu and answers an idle frame of it, once its opening pause
    // is over; an idle frame allocates nothing and calls no settings or file.
    const Frame& openIdle() {
        tap(keys::F5);
        host.runFor(300);
        const Frame& idle = host.runFrame();
        EXPECT_TRUE(readFrame(idle).menu.open);
        EXPECT_EQ(idle.pluginAllocations, 0u);
        EXPECT_TRUE(idle.settingsCalls.empty());
        EXPECT_TRUE(idle.fileCalls.empty());
        return idle;
    }

    // The rows drawn dim ([-]); every one grey but the highlighted, and no other grey.
    static std::set<int> dimRows(const Frame& frame) {
        const MenuView menu = readFrame(frame).menu;
        std::set<int> dim;
        for (int row = 0; row < vocab::MostMenuRows; ++row) {
            EXPECT_NE(menu.rowMark[row], -1) << "row " << row << " drawn";
            if (menu.rowMark[row] == 3) dim.insert(row);
            EXPECT_EQ(menu.rowGrey[row], menu.rowMark[row] == 3 && menu.activeRow != row) << "row " << row;
        }
        return dim;
    }

    // Holds the key until the menu has acted count times; the highlighted place after each.
    std::vector<int32_t> placesWhileHeld(uint32_t key, int count) {
        std::vector<int32_t> places;
        host.press(key);
        for (int frame = 0; frame < 1000 && static_cast<int>(places.size()) < count; ++frame)
            if (!callsNamed(host.runFrame().natives, "playFrontendSound").empty()) places.push_back(highlightedPlace());
        host.release(key);
        EXPECT_EQ(places.size(), static_cast<size_t>(count)) << "the menu did not act " << count << " times";
        host.runFor(300);
        return places;
    }
};

}  // namespace

// Every row of the release's menu on a table of weapons: dim exactly where
// a select of it, with NoFit, says that nothing fits and changes nothing;
// every other row's select changes the weapon. Row 0 is never dim.
TEST_F(DimRowsTest, ARowIsDimExactlyWhereItsSelectFindsNothingThatFits) {
    const uint32_t scopeOfTheFile = releasedScope();
    ASSERT_NE(scopeOfTheFile, 0u);
    struct Case {
        const char* what;
        std::function<void(World&)> world;
        std::set<int> dim;
    };
    const Case cases[] = {
        {"a plain pistol",
         [](World& w) {
             w.hold(Pistol);
             w.accepted.insert({vocab::component::Silencer, PistolMagazine, vocab::component::Flashlight});
         },
         {Grip, Scope, Muzzle, Barrel, LiveryColor}},
        {"bare hands", [](World& w) { w.hold(vocab::UnarmedHand); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a Carbine Rifle Mk II, no camo on",
         [](World& w) {
             w.hold(CarbineMk2);
             w.accepted.insert({RifleSilencer, BuiltInGrip, RifleFlashlight, RifleScope});
         },
         {2, LiveryColor}},
        {"the rifle with a camo on that takes a colour",
         [](World& w) {
             w.hold(CarbineMk2);
             w.accepted.insert({RifleSilencer, BuiltInGrip, RifleFlashlight, RifleScope});
             w.attached.insert(camoOf(CarbineMk2, "WCT_CAMO_1"));
         },
         {2}},
        {"the rifle with a camo on that takes none",
         [](World& w) {
             w.hold(CarbineMk2);
             w.attached.insert(camoOf(CarbineMk2, "WCT_CAMO_3"));
         },
         {1, 2, 3, 4, 5, LiveryColor}},
        {"the built-in grip on, though the weapon takes it not",
         [](World& w) {
             w.hold(Pistol);
             w.attached.insert(BuiltInGrip);
         },
         {1, 2, Grip, 4, 5, Muzzle, Barrel, LiveryColor}},
        // The mark is decided at the grip on, but a select would give the file's grip.
        {"the built-in grip on, though the weapon takes it not, and a grip of the file it takes",
         [](World& w) {
             w.hold(Pistol);
             w.attached.insert(BuiltInGrip);
             w.accepted.insert(ReleasedGrip);
         },
         {1, 2, 4, 5, Muzzle, Barrel, LiveryColor}},
        {"a scope of the file and a magazine of the shop data, a tint count of 1",
         [scopeOfTheFile](World& w) {
             w.hold(Unlisted);
             w.accepted.insert({scopeOfTheFile, FoundMagazine});
             w.tintCounts[Unlisted] = 1;
             w.shop.weapons.push_back(shopWeapon(Unlisted, {shopComponent(FoundMagazine, "WCT_CLIP2")}));
         },
         {1, Grip, 4, Muzzle, Barrel, Tint, vocab::LiveryRow, LiveryColor}},
    };
    eachCase(cases, [&](const Case& c) {
        host.frameStepMs = 10;
        c.world(host.world);
        const World world = host.world;
        load(releasedFile());
        EXPECT_EQ(dimRows(openIdle()), c.dim);
        for (int row = 1; row < vocab::MostMenuRows; ++row) {
            SCOPED_TRACE(vocab::RowCaptions[row]);
            host.world = world;
            host.probe<void(const char*)>("probeShowStatus")("");
            const Frame& select = host.runInFrame([&] { host.probe<void(int32_t)>("probeSelectRow")(row); });
            const bool refused = nothingFits(row).count(statusText()) != 0;
            EXPECT_EQ(refused, c.dim.count(row) != 0) << "said: " << statusText();
            EXPECT_EQ(changesTheWeapon(select.natives), c.dim.count(row) == 0);
        }
    });
}

// Up and Down pass over the dim rows both ways, wrapping round; with bare
// hands they stay on row 0; a row that becomes dim under the highlight
// keeps it, drawn in the active style with [-], and its select says why.
TEST_F(DimRowsTest, UpAndDownPassOverDimRowsAndTheHighlightRestsWhereTheWeaponChanged) {
    host.world.hold(Pistol);
    host.world.accepted.insert({vocab::component::Silencer, PistolMagazine, vocab::component::Flashlight});
    load(releasedFile());
    openIdle();
    // Dim: the grip (3), the scope (5), the muzzle (6), the barrel (7), the livery's colour (10).
    EXPECT_EQ(placesWhileHeld(keys::Numpad2, 7), (std::vector<int32_t>{1, 2, 4, 8, 9, 0, 1}));
    EXPECT_EQ(placesWhileHeld(keys::Numpad8, 7), (std::vector<int32_t>{0, 9, 8, 4, 2, 1, 0}));

    // On the flashlight's row the weapon changes to bare hands: the row is dim under the highlight.
    placesWhileHeld(keys::Numpad2, 3);
    ASSERT_EQ(highlightedPlace(), 4);
    host.world.hold(vocab::UnarmedHand);
    const Frame& after = host.runFrame();
    const MenuView menu = readFrame(after).menu;
    EXPECT_EQ(menu.activeRow, 4);
    EXPECT_EQ(menu.rowMark[4], 3);
    EXPECT_FALSE(menu.rowGrey[4]) << "the active style, dim or not";
    EXPECT_EQ(placesWhileHeld(keys::Numpad5, 1), (std::vector<int32_t>{4}));
    EXPECT_EQ(statusText(), vocab::NoFitMessages[3]);
    EXPECT_EQ(placesWhileHeld(keys::Numpad2, 2), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(placesWhileHeld(keys::Numpad8, 2), (std::vector<int32_t>{0, 0}));

    // The menu closed on the scope's row of the rifle opens there again on the pistol, dim.
    host.world.hold(CarbineMk2);
    host.world.accepted.insert(RifleScope);
    host.runFor(100);
    EXPECT_EQ(placesWhileHeld(keys::Numpad2, 1), (std::vector<int32_t>{5}));
    tap(keys::F5);
    host.runFor(300);
    EXPECT_FALSE(readFrame(host.runFrame()).menu.open);
    host.world.hold(Pistol);
    const Frame& reopened = openIdle();
    EXPECT_EQ(readFrame(reopened).menu.activeRow, 5);
    EXPECT_EQ(readFrame(reopened).menu.rowMark[5], 3);
    EXPECT_EQ(placesWhileHeld(keys::Numpad2, 1), (std::vector<int32_t>{8}));
}

// With the key an idle frame asks one question more, whether the weapon
// takes the built-in grip, right after whether it is on; every other call is
// the one it was, but for the dim rows' colour and mark. Without the key the
// grip is asked whether it is on alone.
TEST_F(DimRowsTest, TheKeyAddsOneQuestionToAnIdleFrame) {
    for (const uint32_t weapon : {Pistol, CarbineMk2, vocab::UnarmedHand}) {
        SCOPED_TRACE(weapon);
        host.world = World();
        host.world.hold(weapon);
        host.world.accepted.insert({vocab::component::Silencer, PistolMagazine, RifleScope});
        load(releasedWithDim("0"));
        const std::vector<NativeCall> without = openIdle().natives;
        load(releasedWithDim("1"));
        std::vector<NativeCall> with = openIdle().natives;
        const NativeCall asked = callOf("weaponTakesComponent", {weapon, BuiltInGrip});
        size_t at = 0;
        while (at < with.size() && with[at].describe() != asked.describe()) ++at;
        ASSERT_LT(at, with.size()) << "the grip asked whether the weapon takes it";
        ASSERT_GT(at, 0u);
        EXPECT_EQ(with[at - 1].name(), "hasComponent");
        EXPECT_EQ(static_cast<uint32_t>(with[at - 1].slots.back()), BuiltInGrip);
        with.erase(with.begin() + static_cast<std::ptrdiff_t>(at));
        for (const NativeCall& call : callsNamed(without, "weaponTakesComponent"))
            EXPECT_NE(static_cast<uint32_t>(call.slots.back()), BuiltInGrip) << "asked only with the key";
        // A dim row's text is grey where it was (240, 240, 240), its mark [-] (the release's marks stand apart).
        const std::string grey = callOf("textColour", {120, 120, 120, 255}).describe();
        const std::string plain = callOf("textColour", {240, 240, 240, 255}).describe();
        ASSERT_EQ(with.size(), without.size());
        for (size_t i = 0; i < with.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ": " + with[i].describe());
            EXPECT_EQ(with[i].name(), without[i].name());
            if (with[i].describe() == without[i].describe()) continue;
            if (with[i].name() == "textColour") {
                EXPECT_EQ(with[i].describe(), grey);
                EXPECT_EQ(without[i].describe(), plain);
            } else {
                EXPECT_EQ(with[i].name(), "textAddString");
                EXPECT_EQ(with[i].texts.at(0), "[-]");
            }
        }
    }
}
