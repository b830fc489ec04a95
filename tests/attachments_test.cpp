// The toggle of each kind and the snapshot, against the world's answers.
#include <algorithm>
#include <cstdio>

#include "tests/test_support.h"

namespace {

template <size_t N>
std::vector<uint32_t> hashList(const uint32_t (&hashes)[N]) {
    return std::vector<uint32_t>(hashes, hashes + N);
}

// The catalogue as the host defines it, first to last within each kind.
const std::vector<std::vector<uint32_t>> expectedGroups = {
    hashList(vocab::SilencerHashes), hashList(vocab::MagazineHashes), hashList(vocab::GripHashes),
    hashList(vocab::FlashlightHashes), hashList(vocab::ScopeHashes)};

using vocab::Flashlight;
using vocab::Grip;
using vocab::Magazine;
using vocab::Scope;
using vocab::Silencer;
const auto& attachedText = vocab::AttachedMessages;
const auto& removedText = vocab::RemovedMessages;

class AttachmentTest : public PluginTest {
protected:
    void SetUp() override { host.load(); }

    const Frame& toggle(int kind) {
        return host.runInFrame([&] { host.probe<void(int32_t)>("probeToggleAttachment")(kind); });
    }
    const Frame& refresh() {
        return host.runInFrame([&] { host.probe<void()>("probeRefreshAttachmentFlags")(); });
    }
    // A component call's (character, weapon, component) as the plugin sent them.
    static void expectComponentArgs(const NativeCall& call, const World& world, uint32_t component) {
        ASSERT_EQ(call.slots.size(), 3u);
        EXPECT_EQ(call.slots[0], static_cast<uint32_t>(world.player));
        EXPECT_EQ(call.slots[1], world.weapon);
        EXPECT_EQ(call.slots[2], component);
    }
};

}  // namespace

TEST_F(AttachmentTest, WeaponTakingNothingIsAskedAboutEveryHashInOrderAndNothingElse) {
    host.world.weapon = 0xA2719263;  // a high bit set: must travel zero-extended
    for (int kind = Silencer; kind <= Scope; ++kind) {
        SCOPED_TRACE(kind);
        const Frame& frame = toggle(kind);
        const std::vector<uint32_t>& group = expectedGroups[kind];
        ASSERT_EQ(frame.natives.size(), 2 + group.size());
        EXPECT_EQ(frame.natives[0].name(), "playerPed");
        EXPECT_EQ(frame.natives[1].name(), "heldWeapon");
        EXPECT_EQ(frame.natives[1].slots, std::vector<uint64_t>{static_cast<uint32_t>(host.world.player)});
        for (size_t i = 0; i < group.size(); ++i) {
            const NativeCall& ask = frame.natives[2 + i];
            EXPECT_EQ(ask.name(), "weaponTakesComponent");
            EXPECT_EQ(ask.slots, (std::vector<uint64_t>{0xA2719263ull, group[i]})) << "hash " << i;
        }
        EXPECT_EQ(statusText(), "");
    }
}

TEST_F(AttachmentTest, OneAcceptedHashIsGivenThenRemovedWithEachKindsTexts) {
    for (int kind = Silencer; kind <= Scope; ++kind) {
        SCOPED_TRACE(kind);
        const uint32_t component = expectedGroups[kind].back();
        host.world.accepted = {component};
        host.world.attached.clear();

        const std::vector<NativeCall> given = callsNamed(toggle(kind).natives, "giveComponent");
        ASSERT_EQ(given.size(), 1u);
        expectComponentArgs(given[0], host.world, component);
        EXPECT_EQ(statusText(), attachedText[kind]);
        EXPECT_TRUE(host.world.attached.count(component));

        const Frame& second = toggle(kind);
        const std::vector<NativeCall> removed = callsNamed(second.natives, "removeComponent");
        ASSERT_EQ(removed.size(), 1u);
        expectComponentArgs(removed[0], host.world, component);
        EXPECT_TRUE(callsNamed(second.natives, "giveComponent").empty());
        EXPECT_EQ(statusText(), removedText[kind]);
    }
}

TEST_F(AttachmentTest, EachAcceptedHashIsSwitchedOnItsOwnStateAndTheLastMessageStays) {
    const uint32_t earlier = 0xA0D89C42, later = 0x3C00AFED;
    host.world.accepted = {earlier, later};
    host.world.attached = {earlier};
    const Frame& frame = toggle(Scope);
    std::vector<std::string> switched;
    for (const NativeCall& call : frame.natives)
        if (call.name() == "giveComponent" || call.name() == "removeComponent" || call.name() == "hasComponent")
            switched.push_back(call.name() + ":" + std::to_string(call.uintArg(2)));
    EXPECT_EQ(switched, (std::vector<std::string>{
                            "hasComponent:" + std::to_string(earlier), "removeComponent:" + std::to_string(earlier),
                            "hasComponent:" + std::to_string(later), "giveComponent:" + std::to_string(later)}));
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{later}));
    EXPECT_EQ(statusText(), attachedText[Scope]);

    // Neither on: both given, the earlier first.
    host.world.attached.clear();
    const std::vector<NativeCall> given = callsNamed(toggle(Scope).natives, "giveComponent");
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].uintArg(2), earlier);
    EXPECT_EQ(given[1].uintArg(2), later);
}

TEST_F(AttachmentTest, NoWeaponOrAnUnknownOneYieldsNothingAccepted) {
    for (uint32_t answer : {0u, 0xDEADBEEFu}) {
        SCOPED_TRACE(answer);
        host.world.weapon = answer;
        host.world.accepted.clear();
        for (int kind = Silencer; kind <= Scope; ++kind) toggle(kind);
        refresh();
        EXPECT_EQ(attachmentFlags(), std::vector<bool>(5, false));
        EXPECT_TRUE(callsNamed(allCalls(host), "giveComponent").empty());
        EXPECT_TRUE(callsNamed(allCalls(host), "removeComponent").empty());
        EXPECT_EQ(statusText(), "");
    }
}

TEST_F(AttachmentTest, TogglesAllocateNothingWhetherOrNotTheyPostAMessage) {
    host.world.accepted = {vocab::component::Silencer, vocab::component::Magazine};
    for (int kind : {Silencer, Silencer, Magazine, Magazine, Grip}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(toggle(kind).pluginAllocations, 0u);
    }
    EXPECT_EQ(statusText(), "Extended Magazine Removed");
}

TEST_F(AttachmentTest, SilencerHotkeyTogglesAndTheMessageShowsFromTheNextFrame) {
    host.world.accepted = {0xC304849A};
    host.runFrame();
    host.release(79);
    const Frame& toggled = host.runFrame();
    EXPECT_EQ(callsNamed(toggled.natives, "giveComponent").size(), 1u);
    EXPECT_TRUE(callsNamed(toggled.natives, "textBegin").empty()) << "drawn before it was posted";
    EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Silencer Attached"});
    host.advance(100);
    host.release(79);
    host.runFrame();
    EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Silencer Removed"});
    EXPECT_TRUE(host.world.attached.empty());
}

TEST_F(AttachmentTest, SnapshotAsksInOrderAndGripWithHasComponentAlone) {
    const Frame& none = refresh();
    // playerPed, heldWeapon, 36 weaponTakesComponent, the grip's hasComponent.
    ASSERT_EQ(none.natives.size(), 39u);
    std::vector<std::string> expected = {"playerPed", "heldWeapon"};
    for (int kind : {Silencer, Magazine}) {
        for (size_t i = 0; i < expectedGroups[kind].size(); ++i) expected.push_back("weaponTakesComponent");
    }
    expected.push_back("hasComponent");
    for (int kind : {Flashlight, Scope}) {
        for (size_t i = 0; i < expectedGroups[kind].size(); ++i) expected.push_back("weaponTakesComponent");
    }
    EXPECT_EQ(nativeNames(none), expected);
    expectComponentArgs(none.natives[2 + 5 + 22], host.world, vocab::component::Grip);

    // An accepted hash is followed at once by its hasComponent.
    host.world.accepted = {0x837445AA, 0x7BC4CDDC};
    const Frame& some = refresh();
    ASSERT_EQ(some.natives.size(), 41u);
    EXPECT_EQ(some.natives[3].name(), "weaponTakesComponent");
    EXPECT_EQ(some.natives[4].name(), "hasComponent");
    EXPECT_EQ(some.natives[4].uintArg(2), 0x837445AAu);
    EXPECT_EQ(some.natives[2 + 6 + 22 + 1 + 2].name(), "hasComponent");
    EXPECT_EQ(some.natives[2 + 6 + 22 + 1 + 2].uintArg(2), 0x7BC4CDDCu);
    for (const NativeCall& call : some.natives)
        EXPECT_TRUE(call.name() != "giveComponent" && call.name() != "removeComponent");
}

TEST_F(AttachmentTest, GroupFlagReportsTheLastAcceptedHash) {
    const uint32_t earlier = vocab::component::Scope, later = 0xBC54DA77;
    struct Case {
        std::set<uint32_t> attached;
        bool scopeOn;
    };
    const Case cases[] = {{{earlier}, false}, {{later}, true}, {{earlier, later}, true}, {{}, false}};
    host.world.accepted = {earlier, later};
    for (const Case& c : cases) {
        host.world.attached = c.attached;
        refresh();
        EXPECT_EQ(attachmentFlags()[Scope], c.scopeOn) << c.attached.size();
    }
}

TEST_F(AttachmentTest, FlagsFollowTheWeaponAndGripFollowsHasComponentAlone) {
    const bool allOn[5] = {true, true, true, true, true};
    host.probe<void(const bool*)>("probeSetAttachmentFlags")(allOn);
    refresh();
    EXPECT_EQ(attachmentFlags(), std::vector<bool>(5, false)) << "a weapon taking nothing clears the flags";

    // The grip is reported on even when the weapon says it does not take it.
    host.world.accepted = {vocab::component::Silencer, 0x7C8BD10E, vocab::component::Flashlight};
    host.world.attached = {vocab::component::Silencer, vocab::component::Grip, vocab::component::Flashlight};
    refresh();
    EXPECT_EQ(attachmentFlags(), (std::vector<bool>{true, false, true, true, false}));
}

namespace {

// The settings file's extra hashes, the one-switch toggle and the no-fit
// message: the plugin is loaded on the file each test writes first.
class ExtraComponentTest : public AttachmentTest {
protected:
    void SetUp() override {}

    void loadWith(const std::string& ini) {
        host.writeSettings(ini);
        host.load();
    }

    // A frame's component calls, one word each: "takes H", "has H", "give H", "remove H".
    static std::vector<std::string> componentTrace(const Frame& frame) {
        std::vector<std::string> trace;
        for (const NativeCall& call : frame.natives) {
            const std::string name = call.name();
            const char* word = name == "weaponTakesComponent" ? "takes"
                               : name == "hasComponent"       ? "has"
                               : name == "giveComponent"      ? "give"
                               : name == "removeComponent"    ? "remove"
                                                              : nullptr;
            if (word == nullptr) continue;
            char text[32];
            std::snprintf(text, sizeof text, "%s %08X", word, call.uintArg(call.slots.size() - 1));
            trace.push_back(text);
        }
        return trace;
    }
    static std::vector<std::string> takesOf(const std::vector<uint32_t>& hashes) {
        std::vector<std::string> trace;
        for (uint32_t hash : hashes) {
            char text[32];
            std::snprintf(text, sizeof text, "takes %08X", hash);
            trace.push_back(text);
        }
        return trace;
    }
};

// Two extra hashes per kind, numbered out of file order: the walk follows the numbers.
const char* const twoExtrasEach =
    "[Components]\nSilencer2=0x51000002\nSilencer1=0x51000001\nMagazine1=0x52000001\nMagazine2=0x52000002\n"
    "Grip1=0x53000001\nGrip2=0x53000002\nFlashlight1=0x54000001\nFlashlight2=0x54000002\n"
    "Scope1=0x55000001\nScope2=0x55000002\n";

std::vector<uint32_t> extrasOf(int kind) { return {0x51000001u + (kind << 24), 0x51000002u + (kind << 24)}; }

}  // namespace

TEST_F(ExtraComponentTest, ToggleWalksTheCatalogueThenTheExtrasInNumberOrder) {
    for (const char* options : {"", "[Toggles]\nOnePerKind=1\n"}) {
        SCOPED_TRACE(options);
        if (host.loaded()) host.unload();
        loadWith(std::string(twoExtrasEach) + options);
        for (int kind = Silencer; kind <= Scope; ++kind) {
            SCOPED_TRACE(kind);
            std::vector<uint32_t> walk = expectedGroups[kind];
            for (uint32_t extra : extrasOf(kind)) walk.push_back(extra);
            EXPECT_EQ(componentTrace(toggle(kind)), takesOf(walk));
            EXPECT_EQ(statusText(), "") << "no word without NoFit";
        }
    }
}

TEST_F(ExtraComponentTest, AnExtraHashIsSwitchedLikeACatalogueOne) {
    loadWith(twoExtrasEach);
    host.world.accepted = {0x55000002};
    std::vector<std::string> expected = takesOf(expectedGroups[Scope]);
    expected.insert(expected.end(), {"takes 55000001", "takes 55000002", "has 55000002", "give 55000002"});
    EXPECT_EQ(componentTrace(toggle(Scope)), expected);
    EXPECT_EQ(statusText(), attachedText[Scope]);
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{0x55000002}));
    expected.back() = "remove 55000002";
    EXPECT_EQ(componentTrace(toggle(Scope)), expected);
    EXPECT_EQ(statusText(), removedText[Scope]);
}

TEST_F(ExtraComponentTest, SnapshotWalksTheExtrasAndTheGripsAfterItsOwnGripAnswer) {
    loadWith(twoExtrasEach);
    std::vector<std::string> expected;
    for (int kind : {Silencer, Magazine}) {
        for (uint32_t hash : expectedGroups[kind]) expected.push_back(takesOf({hash})[0]);
        for (uint32_t hash : extrasOf(kind)) expected.push_back(takesOf({hash})[0]);
    }
    expected.insert(expected.end(), {"has 0C164F53", "takes 53000001", "takes 53000002"});
    for (int kind : {Flashlight, Scope}) {
        for (uint32_t hash : expectedGroups[kind]) expected.push_back(takesOf({hash})[0]);
        for (uint32_t hash : extrasOf(kind)) expected.push_back(takesOf({hash})[0]);
    }
    EXPECT_EQ(componentTrace(refresh()), expected);

    // The last accepted grip decides, the catalogue's own answer first.
    struct Case {
        const char* what;
        std::set<uint32_t> accepted, attached;
        bool gripOn;
    };
    const Case cases[] = {
        {"own grip on, no extra accepted", {}, {vocab::component::Grip}, true},
        {"own grip on, an accepted extra off", {0x53000001}, {vocab::component::Grip}, false},
        {"own grip off, the accepted extra on", {0x53000002}, {0x53000002}, true},
        {"the later accepted extra decides", {0x53000001, 0x53000002}, {0x53000001}, false},
    };
    for (const Case& c : cases) {
        host.world.accepted = c.accepted;
        host.world.attached = c.attached;
        refresh();
        EXPECT_EQ(attachmentFlags()[Grip], c.gripOn) << c.what;
    }
}

TEST_F(ExtraComponentTest, OnePerKindAsksEveryHashThenTakesAllOffOrPutsTheFirstOn) {
    loadWith(std::string(twoExtrasEach) + "[Toggles]\nOnePerKind=1\n");
    const uint32_t earlier = 0xA0D89C42, later = 0xBC54DA77, extra = 0x55000002;
    host.world.accepted = {earlier, later, extra};
    // The query pass: every hash asked, each accepted one followed by its hasComponent.
    std::vector<std::string> queries;
    for (uint32_t hash : expectedGroups[Scope]) {
        queries.push_back(takesOf({hash})[0]);
        if (hash == earlier || hash == later) queries.push_back("has " + takesOf({hash})[0].substr(6));
    }
    queries.insert(queries.end(), {"takes 55000001", "takes 55000002", "has 55000002"});
    struct Case {
        const char* what;
        std::set<uint32_t> attached;
        std::vector<std::string> changes;
        const char* message;
        std::set<uint32_t> after;
    };
    const Case cases[] = {
        {"nothing on: the first accepted goes on", {}, {"give A0D89C42"}, attachedText[Scope], {earlier}},
        {"one on: it comes off", {later}, {"remove BC54DA77"}, removedText[Scope], {}},
        {"all on: all off in walk order",
         {earlier, later, extra},
         {"remove A0D89C42", "remove BC54DA77", "remove 55000002"},
         removedText[Scope],
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.world.attached = c.attached;
        std::vector<std::string> expected = queries;
        expected.insert(expected.end(), c.changes.begin(), c.changes.end());
        EXPECT_EQ(componentTrace(toggle(Scope)), expected);
        EXPECT_EQ(statusText(), c.message);
        EXPECT_EQ(host.world.attached, c.after);
    }
}

TEST_F(ExtraComponentTest, OnePerKindSnapshotIsOnWhenAnyAcceptedHashIsOnAndStopsAtIt) {
    loadWith(std::string(twoExtrasEach) + "[Toggles]\nOnePerKind=1\n");
    const uint32_t earlier = 0xA0D89C42, later = 0xBC54DA77;
    host.world.accepted = {earlier, later, 0x53000002};
    struct Case {
        const char* what;
        std::set<uint32_t> attached;
        bool scopeOn, gripOn;
    };
    const Case cases[] = {
        {"only the earlier on", {earlier}, true, false},
        {"only the later on", {later}, true, false},
        {"neither on", {}, false, false},
        {"own grip on", {vocab::component::Grip}, false, true},
        {"an accepted extra grip on", {0x53000002}, false, true},
    };
    for (const Case& c : cases) {
        host.world.attached = c.attached;
        refresh();
        EXPECT_EQ(attachmentFlags()[Scope], c.scopeOn) << c.what;
        EXPECT_EQ(attachmentFlags()[Grip], c.gripOn) << c.what;
    }
    // Once the earlier scope is found on, nothing more of the scopes is asked;
    // once the own grip answers on, no extra grip is.
    host.world.attached = {earlier, vocab::component::Grip};
    const std::vector<std::string> trace = componentTrace(refresh());
    const std::vector<std::string> tail(trace.end() - 3, trace.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"takes 9D2FBF29", "takes A0D89C42", "has A0D89C42"}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "takes 53000001"), 0);
}

TEST_F(ExtraComponentTest, NoFitSaysSoPerKindAndOnlyWhenNothingOfTheKindFits) {
    for (const char* options : {"[Messages]\nNoFit=1\n", "[Messages]\nNoFit=1\n[Toggles]\nOnePerKind=1\n"}) {
        SCOPED_TRACE(options);
        if (host.loaded()) host.unload();
        host.world.accepted.clear();
        host.world.attached.clear();
        loadWith(options);
        for (int kind = Silencer; kind <= Scope; ++kind) {
            const Frame& frame = toggle(kind);
            EXPECT_EQ(statusText(), vocab::NoFitMessages[kind]);
            EXPECT_TRUE(callsNamed(frame.natives, "giveComponent").empty());
        }
        // A weapon that takes one: the toggle's own message, no word.
        host.world.accepted = {vocab::component::Flashlight};
        toggle(Flashlight);
        EXPECT_EQ(statusText(), attachedText[Flashlight]);
        toggle(Grip);
        EXPECT_EQ(statusText(), vocab::NoFitMessages[Grip]);
    }
}
