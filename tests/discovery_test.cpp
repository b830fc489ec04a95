// [Components] Discover: the held weapon's components found in the game's
// shop data, the rules that skip a record, the bounds on what is asked, and
// the found hashes in every walk.
#include <algorithm>
#include <cstdio>

#include "sim/shop_data.h"
#include "tests/test_support.h"

namespace {

using vocab::Flashlight;
using vocab::Grip;
using vocab::Magazine;
using vocab::Scope;
using vocab::Silencer;

// A weapon that only the shop data knows, and what it lists.
constexpr uint32_t AddOn = 0xADD00001;
constexpr uint32_t DefaultClip = 0xC1000001, NightVision = 0xC1000002, MuzzleBrake = 0xC1000003;
// Another weapon listed before it.
constexpr uint32_t Earlier = 0x7A1B2C3D;

const char* const Discover = "[Components]\nDiscover=1\n";

class DiscoveryTest : public PluginTest {
protected:
    // The add-on weapon in hand, listed second in the shop data.
    void holdAddOn(std::vector<ShopRecord> components) {
        host.world.shop.weapons = {shopWeapon(Earlier, {shopComponent(0xC0000009, "WCT_SCOPE_SML")}),
                                   shopWeapon(AddOn, std::move(components))};
        host.world.weapon = AddOn;
    }

    std::vector<uint32_t> found(int kind) {
        uint32_t hashes[32];
        const size_t count = host.probe<size_t(int32_t, uint32_t*)>("probeFoundComponents")(kind, hashes);
        return std::vector<uint32_t>(hashes, hashes + count);
    }
    const char* walkLabelKey(int kind, size_t walkIndex) {
        return host.probe<const char*(int32_t, size_t)>("probeWalkLabelKey")(kind, walkIndex);
    }

    // A frame's calls, one word each with its arguments: indices in
    // decimal, hashes in hexadecimal ("weapon 1", "takes 9D2FBF29").
    static std::vector<std::string> trace(const Frame& frame) {
        std::vector<std::string> out;
        for (const NativeCall& call : frame.natives) {
            const std::string name = call.name();
            char text[48];
            if (name == "dlcWeaponData") std::snprintf(text, sizeof text, "weapon %d", call.intArg(0));
            else if (name == "dlcComponentCount") std::snprintf(text, sizeof text, "components of %d", call.intArg(0));
            else if (name == "dlcComponentData")
                std::snprintf(text, sizeof text, "component %d %d", call.intArg(0), call.intArg(1));
            else if (name == "weaponTakesComponent") std::snprintf(text, sizeof text, "takes %08X", call.uintArg(1));
            else if (name == "hasComponent") std::snprintf(text, sizeof text, "has %08X", call.uintArg(2));
            else if (name == "giveComponent") std::snprintf(text, sizeof text, "give %08X", call.uintArg(2));
            else if (name == "removeComponent") std::snprintf(text, sizeof text, "remove %08X", call.uintArg(2));
            else std::snprintf(text, sizeof text, "%s", name.c_str());
            out.push_back(text);
        }
        return out;
    }
    static std::vector<std::string> takes(const uint32_t* hashes, size_t count) {
        std::vector<std::string> out;
        for (size_t i = 0; i < count; ++i) {
            char text[24];
            std::snprintf(text, sizeof text, "takes %08X", hashes[i]);
            out.push_back(text);
        }
        return out;
    }
    static std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    static std::vector<std::string> dlcCalls(const Frame& frame) {
        std::vector<std::string> out;
        for (const NativeCall& call : frame.natives)
            if (call.name().rfind("dlc", 0) == 0) out.push_back(call.describe());
        return out;
    }
};

const std::vector<std::string> catalogueScopes = {"takes 9D2FBF29", "takes A0D89C42", "takes AA2C45B4",
                                                  "takes D2443DDC", "takes 3CC6BA57", "takes 3C00AFED",
                                                  "takes BC54DA77"};

}  // namespace

TEST_F(DiscoveryTest, AWeaponOnlyTheShopDataKnowsGetsItsScopeFromTheToggle) {
    loadWith(Discover);
    holdAddOn({shopComponent(DefaultClip, "WCT_CLIP1", true), shopComponent(NightVision, "WCT_SCOPE_NV"),
               shopComponent(MuzzleBrake, "WCT_MUZZ")});
    host.world.accepted = {NightVision};
    // The lookup right after heldWeapon: the weapon is the second listed; then the scopes' walk.
    const std::vector<std::string> lookup = {"playerPed",     "heldWeapon",    "dlcWeaponCount",
                                             "weapon 0",      "weapon 1",      "components of 1",
                                             "component 1 0", "component 1 1", "component 1 2"};
    const std::vector<std::string> walk = joined(catalogueScopes, {"takes C1000002", "has C1000002"});
    EXPECT_EQ(trace(toggle(Scope)), joined(joined(lookup, walk), {"give C1000002"}));
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{NightVision}));
    EXPECT_EQ(statusText(), "Scope Attached");
    // The found hash comes last in the walk, with its record's label key.
    EXPECT_STREQ(walkLabelKey(Scope, 7), "WCT_SCOPE_NV");

    // Nothing more is asked of the shop data while the weapon stays.
    EXPECT_EQ(trace(toggle(Scope)), joined(joined({"playerPed", "heldWeapon"}, walk), {"remove C1000002"}));
    EXPECT_EQ(statusText(), "Scope Removed");
    host.world.attached = {NightVision};
    EXPECT_TRUE(dlcCalls(refresh()).empty());
    EXPECT_TRUE(attachmentFlags()[Scope]);
}

TEST_F(DiscoveryTest, EachRecordIsSkippedOrSortedByItsOwnFields) {
    struct Case {
        const char* what;
        uint32_t hash;
        std::string labelKey;
        bool byDefault;
        int32_t answer;
        int kind;  // the list it joins; -1: none
    };
    // Every case comes after a grip the lookup finds first; [Components] has an extra magazine.
    constexpr uint32_t FoundFirst = 0xC0000001, Extra = 0xE0000001, Own = 0xC0000002;
    const std::string sixtyFour = "WCT_SCOPE_" + std::string(54, 'X');
    const Case cases[] = {
        {"a silencer", Own, "WCT_SUPP", false, 1, Silencer},
        {"an extended clip", Own, "WCT_CLIP2", false, 1, Magazine},
        {"a drum magazine", Own, "WCT_CLIP_DRM", false, 1, Magazine},
        {"a box magazine", Own, "WCT_CLIP_BOX", false, 1, Magazine},
        {"a grip", Own, "WCT_GRIP", false, 1, Grip},
        {"a flashlight", Own, "WCT_FLASH", false, 1, Flashlight},
        {"a holographic sight", Own, "WCT_HOLO", false, 1, Scope},
        {"a thermal scope", Own, "WCT_SCOPE_TH", false, 1, Scope},
        {"a scope key of 63 bytes and its NUL", Own, sixtyFour.substr(0, 63), false, 1, Scope},
        {"a key of 64 bytes and no NUL", Own, sixtyFour, false, 1, -1},
        {"a component the weapon carries by default", Own, "WCT_SUPP", true, 1, -1},
        {"a muzzle brake", Own, "WCT_MUZZ", false, 1, -1},
        {"special rounds", Own, "WCT_CLIP_TR", false, 1, -1},
        {"a key that only begins like the silencer's", Own, "WCT_SUPP_02", false, 1, -1},
        {"a scope key without its underscore", Own, "WCT_SCOPE", false, 1, -1},
        {"another case", Own, "wct_supp", false, 1, -1},
        {"a key right but for its fourth byte", Own, "WCTXSUPP", false, 1, -1},
        {"a record not filled", Own, "WCT_SUPP", false, 0, -1},
        {"hash 0", 0, "WCT_SUPP", false, 1, -1},
        {"a catalogue hash, of another kind", vocab::component::Silencer, "WCT_SCOPE_LRG", false, 1, -1},
        {"an extra, of another kind", Extra, "WCT_HOLO", false, 1, -1},
        {"a hash found earlier, as another kind", FoundFirst, "WCT_SUPP", false, 1, -1},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(std::string(Discover) + "Magazine1=0xE0000001\n");
        ShopRecord record{c.answer, componentRecord(c.hash, c.labelKey, c.byDefault)};
        holdAddOn({shopComponent(FoundFirst, "WCT_GRIP"), record});
        refresh();
        std::vector<std::vector<uint32_t>> expected(vocab::KindCount);
        expected[Grip] = {FoundFirst};
        if (c.kind >= 0) expected[c.kind].push_back(c.hash);
        for (int kind = Silencer; kind <= Scope; ++kind) EXPECT_EQ(found(kind), expected[kind]) << kind;
    });
}

TEST_F(DiscoveryTest, TheShopDataIsAskedOnceAWeaponAndAgainWhenAnotherIsHeld) {
    loadWith(Discover);
    holdAddOn({shopComponent(NightVision, "WCT_SCOPE_NV")});
    auto lookups = [](const Frame& frame) {
        std::vector<std::string> names;
        for (const std::string& word : trace(frame))
            if (word.rfind("dlc", 0) == 0 || word.rfind("weapon ", 0) == 0 || word.rfind("component", 0) == 0)
                names.push_back(word);
        return names;
    };
    const std::vector<std::string> addOn = {"dlcWeaponCount", "weapon 0", "weapon 1", "components of 1",
                                            "component 1 0"};
    EXPECT_EQ(lookups(refresh()), addOn) << "the first weapon after load";
    EXPECT_EQ(lookups(refresh()), std::vector<std::string>{});
    for (int kind = Silencer; kind <= Scope; ++kind) EXPECT_EQ(lookups(toggle(kind)), std::vector<std::string>{});
    EXPECT_EQ(found(Scope), std::vector<uint32_t>{NightVision});

    // The weapon listed first: its own scope replaces the add-on's.
    host.world.weapon = Earlier;
    EXPECT_EQ(lookups(toggle(Silencer)),
              (std::vector<std::string>{"dlcWeaponCount", "weapon 0", "components of 0", "component 0 0"}));
    EXPECT_EQ(found(Scope), std::vector<uint32_t>{0xC0000009});
    // Only the last weapon is remembered.
    host.world.weapon = AddOn;
    EXPECT_EQ(lookups(refresh()), addOn);
    // A weapon the shop data does not list: every record asked, nothing found.
    host.world.weapon = vocab::DefaultWeapon;
    EXPECT_EQ(lookups(refresh()), (std::vector<std::string>{"dlcWeaponCount", "weapon 0", "weapon 1"}));
    EXPECT_EQ(found(Scope), std::vector<uint32_t>{});
    EXPECT_EQ(trace(toggle(Scope)), joined({"playerPed", "heldWeapon"}, catalogueScopes));
}

TEST_F(DiscoveryTest, CountsAreBoundedAndNegativeOnesCountAsNone) {
    struct Case {
        const char* what;
        std::optional<int32_t> weapons, components;
        size_t weaponAt;  // where the add-on is listed
        size_t weaponsAsked, componentsAsked;
    };
    const Case cases[] = {
        {"no weapons", -1, {}, 1, 0, 0},
        {"the smallest count", static_cast<int32_t>(0x80000000u), {}, 1, 0, 0},
        {"more weapons than listed, the add-on among them", 100000, {}, 2, 3, 3},
        {"more weapons than listed, the add-on beyond them", 100000, {}, 2000, 1024, 0},
        {"no components", {}, -5, 1, 2, 0},
        {"more components than listed", {}, 100000, 1, 2, 64},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(Discover);
        for (size_t i = 0; i < c.weaponAt && i < 3; ++i)
            host.world.shop.weapons.push_back(shopWeapon(0x70000000u + static_cast<uint32_t>(i)));
        ShopWeapon addOn =
            shopWeapon(AddOn, {shopComponent(0xC3000001, "WCT_SUPP"), shopComponent(0xC3000002, "WCT_GRIP"),
                               shopComponent(0xC3000003, "WCT_FLASH")});
        addOn.componentCount = c.components;
        if (c.weaponAt < 3) host.world.shop.weapons.push_back(addOn);
        host.world.shop.weaponCount = c.weapons;
        host.world.weapon = AddOn;
        const Frame& frame = refresh();
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.weaponsAsked; ++i) expected.push_back("weapon " + std::to_string(i));
        for (size_t j = 0; j < c.componentsAsked; ++j)
            expected.push_back("component " + std::to_string(c.weaponAt) + " " + std::to_string(j));
        std::vector<std::string> asked;
        for (const std::string& word : trace(frame))
            if (word.rfind("weapon ", 0) == 0 || word.rfind("component ", 0) == 0) asked.push_back(word);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(found(Silencer).size(), c.componentsAsked > 0 ? 1u : 0u);
    });
}

TEST_F(DiscoveryTest, AKindKeepsItsFirstThirtyTwoFound) {
    loadWith(Discover);
    std::vector<ShopRecord> scopes;
    std::vector<uint32_t> firstThirtyTwo;
    for (uint32_t n = 0; n < 33; ++n) {
        scopes.push_back(shopComponent(0xC4000000 + n, "WCT_SCOPE_MED"));
        if (n < 32) firstThirtyTwo.push_back(0xC4000000 + n);
    }
    scopes.push_back(shopComponent(0xC4000100, "WCT_FLASH"));
    holdAddOn(scopes);
    const Frame& frame = toggle(Scope);
    EXPECT_EQ(found(Scope), firstThirtyTwo);
    EXPECT_EQ(found(Flashlight), std::vector<uint32_t>{0xC4000100}) << "the other kinds go on";
    EXPECT_EQ(callsNamed(frame.natives, "weaponTakesComponent").size(), 7u + 32u);
}

TEST_F(DiscoveryTest, EachRecordIsReadFromAZeroedBufferEachTime) {
    loadWith(Discover);
    // The first record holds the weapon but is not filled; the second says it
    // is filled and writes nothing: only a buffer left as the first call left
    // it would hold the weapon now. Likewise for the weapon's components.
    ShopRecord unfilled = shopComponent(0xC5000002, "WCT_SUPP");
    unfilled.answer = 0;
    holdAddOn({unfilled, ShopRecord{1, ""}});
    host.world.shop.weapons[0] = host.world.shop.weapons[1];
    host.world.shop.weapons[0].record.answer = 0;
    host.world.shop.weapons[1].record.bytes.clear();
    host.world.shop.weapons.push_back(shopWeapon(AddOn, {unfilled, ShopRecord{1, ""}}));
    refresh();
    EXPECT_EQ(found(Silencer), std::vector<uint32_t>{}) << "no component record was filled";
    host.world.shop.weapons[2].components.push_back(shopComponent(0xC5000001, "WCT_HOLO"));
    host.world.weapon = Earlier;
    refresh();
    host.world.weapon = AddOn;
    refresh();
    EXPECT_EQ(found(Scope), std::vector<uint32_t>{0xC5000001}) << "the third weapon's";
}

TEST_F(DiscoveryTest, WithoutTheKeyTheShopDataIsNeverAsked) {
    const struct {
        const char* what;
        const char* file;
    } cases[] = {{"no key", ""}, {"the key at 0", "[Components]\nDiscover=0\n"}};
    eachCase(cases, [&](const auto& c) {
        loadWith(c.file);
        holdAddOn({shopComponent(NightVision, "WCT_SCOPE_NV")});
        host.world.accepted = {NightVision, vocab::component::Scope};
        // The design's walk: the catalogue alone, as without any shop data.
        EXPECT_EQ(trace(toggle(Scope)),
                  joined({"playerPed", "heldWeapon", "takes 9D2FBF29", "has 9D2FBF29", "give 9D2FBF29"},
                         std::vector<std::string>(catalogueScopes.begin() + 1, catalogueScopes.end())));
        for (int kind = Silencer; kind <= Scope; ++kind) EXPECT_TRUE(dlcCalls(toggle(kind)).empty());
        EXPECT_TRUE(dlcCalls(refresh()).empty());
        EXPECT_EQ(found(Scope), std::vector<uint32_t>{});
    });
}

TEST_F(DiscoveryTest, FoundHashesAreWalkedAfterTheExtrasInEveryMode) {
    constexpr uint32_t ExtraScope = 0xE2000001, FoundGrip = 0xC6000002;
    const std::string file = std::string(Discover) + "Scope1=0xE2000001\nGrip1=0xE2000002\n";
    const std::vector<ShopRecord> listed = {shopComponent(NightVision, "WCT_SCOPE_NV"),
                                            shopComponent(FoundGrip, "WCT_GRIP")};
    const std::vector<std::string> scopeWalk = joined(catalogueScopes, {"takes E2000001", "takes C1000002"});

    // Hash by hash: the extra and the found scope both switched, the extra first.
    loadWith(file);
    holdAddOn(listed);
    host.world.accepted = {ExtraScope, NightVision};
    refresh();
    EXPECT_EQ(trace(toggle(Scope)), joined(joined({"playerPed", "heldWeapon"}, catalogueScopes),
                                           {"takes E2000001", "has E2000001", "give E2000001", "takes C1000002",
                                            "has C1000002", "give C1000002"}));

    // The snapshot: the grip's own answer, then the extra, then the found grip.
    host.world.accepted = {FoundGrip};
    host.world.attached = {FoundGrip};
    const std::vector<std::string> snapshot = trace(refresh());
    const auto own = std::find(snapshot.begin(), snapshot.end(), "has 0C164F53");
    ASSERT_NE(own, snapshot.end());
    EXPECT_EQ(std::vector<std::string>(own, own + 4),
              (std::vector<std::string>{"has 0C164F53", "takes E2000002", "takes C6000002", "has C6000002"}));
    EXPECT_TRUE(attachmentFlags()[Grip]);

    // One switch per kind: every hash asked first, then the first accepted given.
    loadWith(file + "[Toggles]\nOnePerKind=1\n[Messages]\nNoFit=1\n");
    holdAddOn(listed);
    host.world.accepted = {NightVision};
    host.world.attached.clear();
    refresh();
    EXPECT_EQ(trace(toggle(Scope)),
              joined(joined({"playerPed", "heldWeapon"}, scopeWalk), {"has C1000002", "give C1000002"}));
    EXPECT_EQ(statusText(), "Scope Attached");
    // The no-fit word only when the found hash does not fit either.
    host.world.accepted.clear();
    toggle(Scope);
    EXPECT_EQ(statusText(), "No Scope For This Weapon");
}

TEST_F(DiscoveryTest, AFoundHashIsNamedByItsRecordsLabelKey) {
    loadWith(std::string(Discover) + "[Messages]\nNames=1\n");
    // One key the game lacks, one it has a text for; junk follows each key's NUL in its record.
    holdAddOn({shopComponent(0xC1000009, "WCT_SCOPE_ZZ"), shopComponent(NightVision, "WCT_SCOPE_NV")});
    host.world.accepted = {0xC1000009, NightVision};
    refresh();
    const Frame& frame = toggle(Scope);
    std::vector<std::string> asked;
    for (const NativeCall& call : frame.natives)
        if (call.name() == "labelExists" || call.name() == "labelText")
            asked.push_back(call.name() + " " + call.texts[0]);
    EXPECT_EQ(asked, (std::vector<std::string>{"labelExists WCT_SCOPE_ZZ", "labelExists WCT_SCOPE_NV",
                                               "labelText WCT_SCOPE_NV"}));
    EXPECT_EQ(statusText(), "Night Vision Scope Attached");
    // The label the game lacks: the kind's own words.
    host.world.accepted = {0xC1000009};
    host.world.attached.clear();
    toggle(Scope);
    EXPECT_EQ(statusText(), "Scope Attached");

    // The key as the record held it: whole up to its 63 bytes, and nothing
    // of a longer key found before it in the same place of the list.
    auto lookUpAgain = [&](const std::vector<ShopRecord>& listed) {
        holdAddOn(listed);
        host.world.shop.weapons[0] = shopWeapon(Earlier);
        host.world.weapon = Earlier;
        refresh();
        host.world.weapon = AddOn;
        refresh();
    };
    const std::string longest = "WCT_SCOPE_" + std::string(53, 'Q');
    lookUpAgain({shopComponent(0xC1000010, longest)});
    EXPECT_EQ(std::string(walkLabelKey(Scope, 7)), longest);
    lookUpAgain({shopComponent(NightVision, "WCT_SCOPE_NV")});
    EXPECT_STREQ(walkLabelKey(Scope, 7), "WCT_SCOPE_NV");
}

TEST_F(DiscoveryTest, AFoundHashAfterAnExtraOfItsKindIsNamedByItsOwnKey) {
    // As the release's file has it: an extra silencer, names and the shop data on.
    loadWith(std::string(Discover) + "Silencer1=0xE0000001\n[Messages]\nNames=1\n");
    holdAddOn({shopComponent(0xC7000001, "WCT_SUPP")});
    host.world.accepted = {0xC7000001};
    toggle(Silencer);
    EXPECT_EQ(host.world.attached, std::set<uint32_t>{0xC7000001});
    EXPECT_EQ(statusText(), "Suppressor Attached");
}
