// The toggle of each kind and the snapshot, against the world's answers.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "tests/test_support.h"

namespace {

// Copies a fixed array of hashes into a vector. N is deduced from the array's declared size, so a
// hash added to a catalogue array is picked up without any count being edited here.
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
// Indexed by kind, like expectedGroups, so attachedText[Scope] is the scope's put-on message.
const auto& attachedText = vocab::AttachedMessages;
const auto& removedText = vocab::RemovedMessages;

// Each kind as a case of a table, named by the kind.
struct KindCase {
    // Label that eachCase reports, so a failure names the kind it happened on.
    const char* what;
    // The kind's value, used as the index into expectedGroups and the message tables.
    int kind;
};
const KindCase kindCases[] = {
    {"silencer", Silencer}, {"magazine", Magazine}, {"grip", Grip}, {"flashlight", Flashlight}, {"scope", Scope}};

// Fixture for the catalogue-only toggles and the snapshot. Each test starts with the plugin
// already loaded on the host.
class AttachmentTest : public PluginTest {
protected:
    // Loads with no settings file written, so only the built-in catalogue is walked.
    void SetUp() override { host.load(); }

    // Runs check on each kind, each on a fresh host with the plugin loaded.
    template <typename Check>
    void eachKind(Check check) {
        eachCase(kindCases, [&](const KindCase& c) {
            // Loads again for each kind, so a case starts from a freshly loaded plugin and not
            // from the state the previous kind's toggles left.
            host.load();
            check(c.kind);
        });
    }

    // A component call's (character, weapon, component) as the plugin sent them.
    static void expectComponentArgs(const NativeCall& call, const World& world, uint32_t component) {
        // Asserted first, so the slot reads below never run on a call with fewer than three
        // arguments.
        ASSERT_EQ(call.slots.size(), 3u);
        // The player handle is compared as a zero-extended 32-bit value, the same way the
        // heldWeapon check reads it.
        EXPECT_EQ(call.slots[0], static_cast<uint32_t>(world.player));
        EXPECT_EQ(call.slots[1], world.weapon);
        EXPECT_EQ(call.slots[2], component);
    }
};

}  // namespace

TEST_F(AttachmentTest, WeaponTakingNothingIsAskedAboutEveryHashInOrderAndNothingElse) {
    eachKind([&](int kind) {
        host.world.weapon = 0xA2719263;  // a high bit set: must travel zero-extended
        const Frame& frame = toggle(kind);
        const std::vector<uint32_t>& group = expectedGroups[kind];
        // With nothing accepted, a toggle makes exactly two lookups plus one weaponTakesComponent
        // per catalogue hash of the kind. There is no hasComponent, give or remove.
        ASSERT_EQ(frame.natives.size(), 2 + group.size());
        EXPECT_EQ(frame.natives[0].name(), "playerPed");
        EXPECT_EQ(frame.natives[1].name(), "heldWeapon");
        // heldWeapon takes the player's character as its only argument.
        EXPECT_EQ(frame.natives[1].slots, std::vector<uint64_t>{static_cast<uint32_t>(host.world.player)});
        for (size_t i = 0; i < group.size(); ++i) {
            const NativeCall& ask = frame.natives[2 + i];
            EXPECT_EQ(ask.name(), "weaponTakesComponent");
            // Each question carries (weapon, hash) in walk order. A sign-extended weapon would
            // read 0xFFFFFFFFA2719263 and fail here. The streamed index names the hash that
            // failed.
            EXPECT_EQ(ask.slots, (std::vector<uint64_t>{0xA2719263ull, group[i]})) << "hash " << i;
        }
        // Without [Messages] NoFit, finding nothing leaves the status text empty.
        EXPECT_EQ(statusText(), "");
    });
}

TEST_F(AttachmentTest, OneAcceptedHashIsGivenThenRemovedWithEachKindsTexts) {
    eachKind([&](int kind) {
        // The kind's last catalogue hash, so the whole walk must run before anything is switched.
        const uint32_t component = expectedGroups[kind].back();
        host.world.accepted = {component};

        // First toggle: the hash is off, so it is given exactly once and the kind's put-on text is
        // posted.
        const std::vector<NativeCall> given = callsNamed(toggle(kind).natives, "giveComponent");
        ASSERT_EQ(given.size(), 1u);
        expectComponentArgs(given[0], host.world, component);
        EXPECT_EQ(statusText(), attachedText[kind]);
        EXPECT_TRUE(host.world.attached.count(component));

        // Second toggle on the state the first left: the hash is now on, so it is removed and
        // nothing is given.
        const Frame& second = toggle(kind);
        const std::vector<NativeCall> removed = callsNamed(second.natives, "removeComponent");
        ASSERT_EQ(removed.size(), 1u);
        expectComponentArgs(removed[0], host.world, component);
        EXPECT_TRUE(callsNamed(second.natives, "giveComponent").empty());
        EXPECT_EQ(statusText(), removedText[kind]);
    });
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
    // earlier is on, so it comes off; later is off, so it goes on. The toggle flips each hash on
    // its own state rather than making the whole kind agree.
    EXPECT_EQ(switched, (std::vector<std::string>{
                            "hasComponent:" + std::to_string(earlier), "removeComponent:" + std::to_string(earlier),
                            "hasComponent:" + std::to_string(later), "giveComponent:" + std::to_string(later)}));
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{later}));
    // Two messages were earned, removed and then attached; only the last one is left as the
    // status.
    EXPECT_EQ(statusText(), attachedText[Scope]);

    // Neither on: both given, the earlier first.
    host.world.attached.clear();
    const std::vector<NativeCall> given = callsNamed(toggle(Scope).natives, "giveComponent");
    ASSERT_EQ(given.size(), 2u);
    // Given in walk order, earlier first.
    EXPECT_EQ(given[0].uintArg(2), earlier);
    EXPECT_EQ(given[1].uintArg(2), later);
}

TEST_F(AttachmentTest, NoWeaponOrAnUnknownOneYieldsNothingAccepted) {
    const struct {
        const char* what;
        uint32_t weapon;
    } cases[] = {{"no weapon", 0}, {"a weapon the catalogue does not know", 0xDEADBEEF}};
    eachCase(cases, [&](const auto& c) {
        host.load();
        host.world.weapon = c.weapon;
        // Every kind is toggled and the snapshot refreshed. This covers both paths for a weapon of
        // 0 and for one whose every answer is no.
        for (int kind = Silencer; kind <= Scope; ++kind) toggle(kind);
        refresh();
        // Every flag reads off when nothing is accepted.
        EXPECT_EQ(attachmentFlags(), std::vector<bool>(vocab::KindCount, false));
        EXPECT_TRUE(callsNamed(allCalls(host), "giveComponent").empty());
        EXPECT_TRUE(callsNamed(allCalls(host), "removeComponent").empty());
        EXPECT_EQ(statusText(), "");
    });
}

TEST_F(AttachmentTest, TogglesAllocateNothingWhetherOrNotTheyPostAMessage) {
    host.world.accepted = {vocab::component::Silencer, vocab::component::Magazine};
    // Silencer on then off, magazine on then off, then a grip the weapon does not take. That makes
    // four toggles that post a message and one that posts none, each checked for plugin
    // allocations.
    for (int kind : {Silencer, Silencer, Magazine, Magazine, Grip}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(toggle(kind).pluginAllocations, 0u);
    }
    // The grip toggle found nothing and posted nothing, so the magazine's removed text from the
    // fourth toggle is still the status.
    EXPECT_EQ(statusText(), "Extended Magazine Removed");
}

TEST_F(AttachmentTest, SilencerHotkeyTogglesAndTheMessageShowsFromTheNextFrame) {
    host.world.accepted = {0xC304849A};
    host.runFrame();
    host.release(79);
    const Frame& toggled = host.runFrame();
    EXPECT_EQ(callsNamed(toggled.natives, "giveComponent").size(), 1u);
    // The toggle's frame posts the message but draws no text; the text appears from the following
    // frame on.
    EXPECT_TRUE(callsNamed(toggled.natives, "textBegin").empty()) << "drawn before it was posted";
    EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Silencer Attached"});
    host.advance(100);
    host.release(79);
    host.runFrame();
    // The second toggle's frame runs first; the frame after it draws the removed text.
    EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Silencer Removed"});
    EXPECT_TRUE(host.world.attached.empty());
}

TEST_F(AttachmentTest, SnapshotAsksInOrderAndGripWithHasComponentAlone) {
    const Frame& none = refresh();
    // playerPed, heldWeapon, 36 weaponTakesComponent, the grip's hasComponent.
    ASSERT_EQ(none.natives.size(), 39u);
    // Expected order: the silencer and magazine questions, then a single hasComponent for the grip
    // in place of its catalogue hashes, then the flashlight and scope questions.
    std::vector<std::string> expected = {"playerPed", "heldWeapon"};
    for (int kind : {Silencer, Magazine}) {
        for (size_t i = 0; i < expectedGroups[kind].size(); ++i) expected.push_back("weaponTakesComponent");
    }
    expected.push_back("hasComponent");
    for (int kind : {Flashlight, Scope}) {
        for (size_t i = 0; i < expectedGroups[kind].size(); ++i) expected.push_back("weaponTakesComponent");
    }
    EXPECT_EQ(nativeNames(none), expected);
    // 2 + 5 + 22 skips playerPed, heldWeapon and the silencer and magazine questions, landing on
    // the grip's hasComponent. It carries (player, weapon, own grip) even though the weapon takes
    // nothing.
    expectComponentArgs(none.natives[2 + 5 + 22], host.world, vocab::component::Grip);

    // An accepted hash is followed at once by its hasComponent.
    host.world.accepted = {0x837445AA, 0x7BC4CDDC};
    // Two accepted hashes add two hasComponent calls: 39 + 2 = 41.
    const Frame& some = refresh();
    ASSERT_EQ(some.natives.size(), 41u);
    // Index 3 is the second silencer question. Its answer is yes, so index 4 is its hasComponent.
    EXPECT_EQ(some.natives[3].name(), "weaponTakesComponent");
    EXPECT_EQ(some.natives[4].name(), "hasComponent");
    EXPECT_EQ(some.natives[4].uintArg(2), 0x837445AAu);
    // 2 + 6 + 22 + 1 + 2 counts the prefix, the silencer questions grown by one hasComponent, the
    // magazine questions, the grip's answer and two more questions. The second accepted hash's
    // hasComponent lands there.
    EXPECT_EQ(some.natives[2 + 6 + 22 + 1 + 2].name(), "hasComponent");
    EXPECT_EQ(some.natives[2 + 6 + 22 + 1 + 2].uintArg(2), 0x7BC4CDDCu);
    // A snapshot only reads: no give or remove appears in it.
    for (const NativeCall& call : some.natives)
        EXPECT_TRUE(call.name() != "giveComponent" && call.name() != "removeComponent");
}

TEST_F(AttachmentTest, GroupFlagReportsTheLastAcceptedHash) {
    const uint32_t earlier = vocab::component::Scope, later = 0xBC54DA77;
    struct Case {
        const char* what;
        std::set<uint32_t> attached;
        bool scopeOn;
    };
    // The flag follows only the last accepted hash in walk order. With earlier on and later off it
    // reads off; with later on it reads on whatever the earlier one is.
    const Case cases[] = {{"the earlier on, the later off", {earlier}, false},
                          {"the later on", {later}, true},
                          {"both on", {earlier, later}, true},
                          {"neither on", {}, false}};
    eachCase(cases, [&](const Case& c) {
        // Reloads per case, so each snapshot is taken on a fresh plugin.
        host.load();
        host.world.accepted = {earlier, later};
        host.world.attached = c.attached;
        refresh();
        EXPECT_EQ(attachmentFlags()[Scope], c.scopeOn);
    });
}

TEST_F(AttachmentTest, FlagsFollowTheWeaponAndGripFollowsHasComponentAlone) {
    // Every flag is set on first, so the refresh must actively clear them.
    setEveryAttachmentFlag();
    refresh();
    EXPECT_EQ(attachmentFlags(), std::vector<bool>(vocab::KindCount, false))
        << "a weapon taking nothing clears the flags";

    // The grip is reported on even when the weapon says it does not take it.
    host.world.accepted = {vocab::component::Silencer, 0x7C8BD10E, vocab::component::Flashlight};
    host.world.attached = {vocab::component::Silencer, vocab::component::Grip, vocab::component::Flashlight};
    refresh();
    // Silencer is accepted and on. 0x7C8BD10E is accepted but not on, so its kind stays off. The
    // grip reads on from hasComponent alone, though not accepted. Flashlight is accepted and on.
    EXPECT_EQ(attachmentFlags(), (std::vector<bool>{true, false, true, true, false}));
}

namespace {

// The settings file's extra hashes, the one-switch toggle and the no-fit
// message: the plugin is loaded on the file each test writes first.
class ExtraComponentTest : public AttachmentTest {
protected:
    // Replaces the parent's load: each test writes its own settings first and loads through
    // loadWith.
    void SetUp() override {}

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
            // The hash is the last slot: weaponTakesComponent carries (weapon, hash), the others
            // (character, weapon, hash). %08X zero-pads, so 0x0C164F53 prints as 0C164F53.
            std::snprintf(text, sizeof text, "%s %08X", word, call.uintArg(call.slots.size() - 1));
            trace.push_back(text);
        }
        return trace;
    }
    // The trace a walk makes when the weapon takes none of these hashes: one "takes" entry each
    // and no "has".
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

// A kind's extras differ only in the top byte. Scope, fifth in expectedGroups, gives 0x51000001 +
// (4 << 24) = 0x55000001, and 0x55000002, matching Scope1 and Scope2 in twoExtrasEach.
std::vector<uint32_t> extrasOf(int kind) { return {0x51000001u + (kind << 24), 0x51000002u + (kind << 24)}; }

// The three ways a toggle switches its kind, each a case of a table.
struct Mode {
    const char* what;
    const char* options;
};
// Options appended after the [Components] section; empty for the default hash-by-hash mode.
const Mode modes[] = {
    {"hash by hash", ""}, {"one switch per kind", "[Toggles]\nOnePerKind=1\n"}, {"the cycle", "[Toggles]\nCycle=1\n"}};

}  // namespace

TEST_F(ExtraComponentTest, ToggleWalksTheCatalogueThenTheExtrasInNumberOrder) {
    eachCase(modes, [&](const Mode& c) {
        loadWith(std::string(twoExtrasEach) + c.options);
        for (int kind = Silencer; kind <= Scope; ++kind) {
            SCOPED_TRACE(vocab::KindNames[kind]);
            // The expected walk is the catalogue hashes, then the two extras by number. Silencer1
            // comes before Silencer2 even though the file lists Silencer2 first.
            std::vector<uint32_t> walk = expectedGroups[kind];
            for (uint32_t extra : extrasOf(kind)) walk.push_back(extra);
            // When nothing is accepted the trace is the same in all three modes: one question per
            // hash and nothing else.
            EXPECT_EQ(componentTrace(toggle(kind)), takesOf(walk));
            EXPECT_EQ(statusText(), "") << "no word without NoFit";
        }
    });
}

TEST_F(ExtraComponentTest, AnExtraHashIsSwitchedLikeACatalogueOne) {
    loadWith(twoExtrasEach);
    host.world.accepted = {0x55000002};
    std::vector<std::string> expected = takesOf(expectedGroups[Scope]);
    // The accepted extra is the scope's last hash: every question comes first, then its
    // hasComponent and give.
    expected.insert(expected.end(), {"takes 55000001", "takes 55000002", "has 55000002", "give 55000002"});
    EXPECT_EQ(componentTrace(toggle(Scope)), expected);
    EXPECT_EQ(statusText(), attachedText[Scope]);
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{0x55000002}));
    // The second toggle asks the same questions, and the hash now on is removed instead.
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
    // The own grip's hasComponent comes before the extra grips. Those are asked with
    // weaponTakesComponent like any other kind's hashes.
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
    // An accepted extra grip decides over the own grip's answer. Own grip on with an accepted
    // extra off reads off; with two accepted extras, the later one's state wins.
    const Case cases[] = {
        {"own grip on, no extra accepted", {}, {vocab::component::Grip}, true},
        {"own grip on, an accepted extra off", {0x53000001}, {vocab::component::Grip}, false},
        {"own grip off, the accepted extra on", {0x53000002}, {0x53000002}, true},
        {"the later accepted extra decides", {0x53000001, 0x53000002}, {0x53000001}, false},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(twoExtrasEach);
        host.world.accepted = c.accepted;
        host.world.attached = c.attached;
        refresh();
        EXPECT_EQ(attachmentFlags()[Grip], c.gripOn);
    });
}

TEST_F(ExtraComponentTest, OnePerKindAsksEveryHashThenTakesAllOffOrPutsTheFirstOn) {
    loadWith(std::string(twoExtrasEach) + "[Toggles]\nOnePerKind=1\n");
    const uint32_t earlier = 0xA0D89C42, later = 0xBC54DA77, extra = 0x55000002;
    host.world.accepted = {earlier, later, extra};
    // The query pass: every hash asked, each accepted one followed by its hasComponent.
    std::vector<std::string> queries;
    for (uint32_t hash : expectedGroups[Scope]) {
        queries.push_back(takesOf({hash})[0]);
        // substr(6) drops "takes " to reuse the zero-padded hex.
        if (hash == earlier || hash == later) queries.push_back("has " + takesOf({hash})[0].substr(6));
    }
    // 0x55000002 is the last hash asked and is accepted, so its hasComponent ends the query pass.
    queries.insert(queries.end(), {"takes 55000001", "takes 55000002", "has 55000002"});
    struct Case {
        const char* what;
        std::set<uint32_t> attached;
        std::vector<std::string> changes;
        const char* message;
        std::set<uint32_t> after;
    };
    // With one switch per kind, nothing on gives only the first accepted hash in walk order.
    // Anything on takes every accepted hash that is on off, in walk order, under the removed text.
    const Case cases[] = {
        {"nothing on: the first accepted goes on", {}, {"give A0D89C42"}, attachedText[Scope], {earlier}},
        {"one on: it comes off", {later}, {"remove BC54DA77"}, removedText[Scope], {}},
        {"all on: all off in walk order",
         {earlier, later, extra},
         {"remove A0D89C42", "remove BC54DA77", "remove 55000002"},
         removedText[Scope],
         {}},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(std::string(twoExtrasEach) + "[Toggles]\nOnePerKind=1\n");
        host.world.accepted = {earlier, later, extra};
        host.world.attached = c.attached;
        std::vector<std::string> expected = queries;
        expected.insert(expected.end(), c.changes.begin(), c.changes.end());
        EXPECT_EQ(componentTrace(toggle(Scope)), expected);
        EXPECT_EQ(statusText(), c.message);
        EXPECT_EQ(host.world.attached, c.after);
    });
}

TEST_F(ExtraComponentTest, OnePerKindSnapshotIsOnWhenAnyAcceptedHashIsOnAndStopsAtIt) {
    const uint32_t earlier = 0xA0D89C42, later = 0xBC54DA77;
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
    // Loader shared by the cases and the closing trace. It accepts two catalogue scopes and the
    // second extra grip.
    const auto load = [&] {
        loadWith(std::string(twoExtrasEach) + "[Toggles]\nOnePerKind=1\n");
        host.world.accepted = {earlier, later, 0x53000002};
    };
    eachCase(cases, [&](const Case& c) {
        load();
        host.world.attached = c.attached;
        refresh();
        // Here the flag is on when any accepted scope is on, whether earlier or later. The grip
        // reads on from either the own grip or the accepted extra.
        EXPECT_EQ(attachmentFlags()[Scope], c.scopeOn);
        EXPECT_EQ(attachmentFlags()[Grip], c.gripOn);
    });
    // Once the earlier scope is found on, nothing more of the scopes is asked;
    // once the own grip answers on, no extra grip is.
    load();
    host.world.attached = {earlier, vocab::component::Grip};
    const std::vector<std::string> trace = componentTrace(refresh());
    const std::vector<std::string> tail(trace.end() - 3, trace.end());
    // Scopes are asked last in the snapshot, so a walk that stops at the earlier scope leaves its
    // question and hasComponent at the very end.
    EXPECT_EQ(tail, (std::vector<std::string>{"takes 9D2FBF29", "takes A0D89C42", "has A0D89C42"}));
    // Own grip on ends the grip part before any extra grip is asked.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "takes 53000001"), 0);
}

TEST_F(ExtraComponentTest, NoFitSaysSoPerKindAndOnlyWhenNothingOfTheKindFits) {
    eachCase(modes, [&](const Mode& c) {
        // With NoFit on and nothing accepted, every kind's toggle posts its no-fit message and
        // gives nothing, in each mode.
        loadWith(std::string("[Messages]\nNoFit=1\n") + c.options);
        for (int kind = Silencer; kind <= Scope; ++kind) {
            SCOPED_TRACE(vocab::KindNames[kind]);
            const Frame& frame = toggle(kind);
            EXPECT_EQ(statusText(), vocab::NoFitMessages[kind]);
            EXPECT_TRUE(callsNamed(frame.natives, "giveComponent").empty());
        }
        // A weapon that takes one: the toggle's own message, no word.
        host.world.accepted = {vocab::component::Flashlight};
        toggle(Flashlight);
        EXPECT_EQ(statusText(), attachedText[Flashlight]);
        // The grip still fits nothing, so its no-fit text replaces the flashlight's message.
        toggle(Grip);
        EXPECT_EQ(statusText(), vocab::NoFitMessages[Grip]);
    });
}

namespace {

// [Toggles] Cycle and [Messages] Names, on the scopes: three of the walk the
// weapon takes, sharing one slot as scopes do, so a give replaces its mate.
class CycleAndNamesTest : public ExtraComponentTest {
protected:
    // First and Second are catalogue scopes; Third is the second extra of twoExtrasEach. The walk
    // order is therefore First, Second, Third.
    static constexpr uint32_t First = 0xA0D89C42, Second = 0xBC54DA77, Third = 0x55000002;

    void takeScopes(std::set<uint32_t> scopes) {
        // Every scope given here shares slot 1, so the world drops the one already on when another
        // is given.
        for (uint32_t scope : scopes) host.world.slotOf[scope] = 1;
        // Moved only after the slot loop has read the set.
        host.world.accepted = std::move(scopes);
    }

    // The questions every step asks first: each scope of the walk, and whether
    // each one the weapon takes is on.
    std::vector<std::string> scopeQuestions() const {
        std::vector<uint32_t> walk = expectedGroups[Scope];
        for (uint32_t extra : extrasOf(Scope)) walk.push_back(extra);
        std::vector<std::string> questions;
        for (uint32_t hash : walk) {
            questions.push_back(takesOf({hash})[0]);
            // The expected questions depend on host.world.accepted, so this must be called after
            // the case has set the accepted hashes.
            if (host.world.accepted.count(hash) != 0) questions.push_back("has " + takesOf({hash})[0].substr(6));
        }
        return questions;
    }

    // The frame's natives from the last component call on, by name and text argument.
    static std::vector<std::string> afterTheSwitches(const Frame& frame) {
        // from ends at the last give or remove, or stays 0 when the frame has none, which returns
        // the whole frame.
        size_t from = 0;
        for (size_t i = 0; i < frame.natives.size(); ++i)
            if (frame.natives[i].name() == "giveComponent" || frame.natives[i].name() == "removeComponent") from = i;
        std::vector<std::string> tail;
        for (size_t i = from; i < frame.natives.size(); ++i) tail.push_back(frame.natives[i].describe());
        return tail;
    }

    static std::string hex(uint32_t hash) { return takesOf({hash})[0].substr(6); }
};

// One toggle of a cycle: what is on before it, what it switches after its
// questions, the message it leaves and what is on after it.
struct CycleStep {
    std::set<uint32_t> before;
    std::vector<std::string> switches;
    const char* message;
    std::set<uint32_t> after;
};

}  // namespace

TEST_F(CycleAndNamesTest, CycleStepsThroughTheAcceptedHashesInWalkOrderThenToNone) {
    using S = CycleAndNamesTest;
    const char* on = attachedText[Scope];
    const char* off = removedText[Scope];
    struct Case {
        const char* what;
        std::set<uint32_t> accepted;
        bool oneSlot;  // false: each in a place of its own, so several can be on
        std::vector<CycleStep> steps;
    };
    // A step removes what is on, then gives the next accepted hash after the last of those in walk
    // order. Past the last hash it gives nothing and posts the removed text, and the next step
    // starts again from the first.
    const Case cases[] = {
        {"three: none, first, second, third, none, first",
         {First, Second, Third},
         true,
         {{{}, {"give A0D89C42"}, on, {S::First}},
          {{S::First}, {"remove A0D89C42", "give BC54DA77"}, on, {S::Second}},
          {{S::Second}, {"remove BC54DA77", "give 55000002"}, on, {S::Third}},
          {{S::Third}, {"remove 55000002"}, off, {}},
          {{}, {"give A0D89C42"}, on, {S::First}}}},
        {"two: none, first, second, none",
         {First, Third},
         true,
         {{{}, {"give A0D89C42"}, on, {S::First}},
          {{S::First}, {"remove A0D89C42", "give 55000002"}, on, {S::Third}},
          {{S::Third}, {"remove 55000002"}, off, {}}}},
        {"one: on, off, on",
         {Second},
         true,
         {{{}, {"give BC54DA77"}, on, {S::Second}},
          {{S::Second}, {"remove BC54DA77"}, off, {}},
          {{}, {"give BC54DA77"}, on, {S::Second}}}},
        // Two on at once: both come off, and the step goes on from the later one.
        {"several on: all off, then the next after the last of them",
         {First, Second, Third},
         false,
         {{{S::First, S::Second}, {"remove A0D89C42", "remove BC54DA77", "give 55000002"}, on, {S::Third}},
          {{S::First, S::Third}, {"remove A0D89C42", "remove 55000002"}, off, {}}}},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(std::string(twoExtrasEach) + "[Toggles]\nCycle=1\n");
        takeScopes(c.accepted);
        // takeScopes fills slotOf, so clearing it afterwards lets several scopes be on at once for
        // the last case.
        if (!c.oneSlot) host.world.slotOf.clear();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const CycleStep& step = c.steps[i];
            // Each step sets the world's state itself rather than relying on the previous step's
            // result.
            host.world.attached = step.before;
            std::vector<std::string> expected = scopeQuestions();
            expected.insert(expected.end(), step.switches.begin(), step.switches.end());
            const Frame& frame = toggle(Scope);
            EXPECT_EQ(componentTrace(frame), expected);
            // Beyond playerPed and heldWeapon, the frame holds only these component calls; the
            // cycle makes no other calls.
            EXPECT_EQ(frame.natives.size(), 2 + expected.size()) << "playerPed, heldWeapon, then only these";
            EXPECT_EQ(statusText(), step.message);
            EXPECT_EQ(host.world.attached, step.after);
        }
    });
}

TEST_F(CycleAndNamesTest, CycleDecidesOverOnePerKindAndSharesItsSnapshot) {
    takeScopes({First, Second, Third});
    // With both set, the first scope on steps to the second, where one switch
    // per kind would only take it off.
    loadWith(std::string(twoExtrasEach) + "[Toggles]\nCycle=1\nOnePerKind=1\n");
    host.world.attached = {First};
    std::vector<std::string> step = scopeQuestions();
    step.insert(step.end(), {"remove A0D89C42", "give BC54DA77"});
    // First on steps to Second (remove, then give), where one switch per kind alone would only
    // remove First.
    EXPECT_EQ(componentTrace(toggle(Scope)), step);
    EXPECT_EQ(host.world.attached, (std::set<uint32_t>{Second}));

    // The snapshot stops at the first scope found on, whichever switch is set.
    std::vector<std::vector<std::string>> snapshots;
    for (const char* options : {"OnePerKind=1\n", "Cycle=1\n", "Cycle=1\nOnePerKind=1\n"}) {
        SCOPED_TRACE(options);
        // Each options set is loaded afresh on its own settings file.
        host.unload();
        loadWith(std::string(twoExtrasEach) + "[Toggles]\n" + options);
        host.world.attached = {Second};
        snapshots.push_back(componentTrace(refresh()));
        EXPECT_TRUE(attachmentFlags()[Scope]);
    }
    // With Second on, the snapshot stops before the extras, so 55000001 is never asked.
    EXPECT_EQ(std::count(snapshots[0].begin(), snapshots[0].end(), "takes 55000001"), 0);
    // Cycle, and both switches together, take the same snapshot as one switch per kind.
    EXPECT_EQ(snapshots[1], snapshots[0]);
    EXPECT_EQ(snapshots[2], snapshots[0]);
}

namespace {

// Scope1 a component the plugin has a label key for (the release file's
// holographic sight), Scope2 one a player added, for which it has none.
const char* const namedScopes = "[Components]\nScope1=0x55000002\nScope2=0x420FD713\n[Messages]\nNames=1\n";
// Sight is the hash whose switch is followed by the WCT_HOLO label questions in the tests below.
// OwnScope is switched with no label question.
constexpr uint32_t OwnScope = 0x55000002, Sight = 0x420FD713;

// The frame's natives from its first give or remove on, one word each, the
// label natives with their key.
std::vector<std::string> fromTheFirstSwitch(const Frame& frame) {
    std::vector<std::string> trace;
    for (const NativeCall& call : frame.natives) {
        const std::string name = call.name();
        // Skips every call before the first give or remove, then keeps every call after it,
        // including calls other than component ones, which are listed by their own name.
        if (trace.empty() && name != "giveComponent" && name != "removeComponent") continue;
        char text[48];
        if (name == "labelExists" || name == "labelText") {
            // Label natives are listed by their first text argument, the label key.
            std::snprintf(text, sizeof text, "%s %s", name.c_str(), call.texts[0].c_str());
        } else {
            const char* word = name == "weaponTakesComponent" ? "takes"
                               : name == "hasComponent"       ? "has"
                               : name == "giveComponent"      ? "give"
                               : name == "removeComponent"    ? "remove"
                                                              : name.c_str();
            // The hash is taken from the last slot, as in componentTrace.
            std::snprintf(text, sizeof text, "%s %08X", word, call.uintArg(call.slots.size() - 1));
        }
        trace.push_back(text);
    }
    return trace;
}

}  // namespace

TEST_F(CycleAndNamesTest, NamesAreAskedRightAfterEachSwitchInEveryMode) {
    struct Case {
        const char* what;
        const char* options;
        std::set<uint32_t> attached;
        std::vector<std::string> trace;
        const char* message;
    };
    // In each mode the name asked for is that of the last hash switched. OwnScope gets no label
    // question; Sight's switch is followed by labelExists, then labelText, for WCT_HOLO.
    const Case cases[] = {
        {"each hash on its own",
         "",
         {},
         {"give 55000002", "takes 420FD713", "has 420FD713", "give 420FD713", "labelExists WCT_HOLO",
          "labelText WCT_HOLO"},
         "Holographic Sight Attached"},
        {"one switch per kind",
         "[Toggles]\nOnePerKind=1\n",
         {OwnScope, Sight},
         {"remove 55000002", "remove 420FD713", "labelExists WCT_HOLO", "labelText WCT_HOLO"},
         "Holographic Sight Removed"},
        {"a step of the cycle",
         "[Toggles]\nCycle=1\n",
         {OwnScope},
         {"remove 55000002", "give 420FD713", "labelExists WCT_HOLO", "labelText WCT_HOLO"},
         "Holographic Sight Attached"},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(std::string(namedScopes) + c.options);
        host.world.accepted = {OwnScope, Sight};
        host.world.attached = c.attached;
        // The hash with no label key is given or removed without a question,
        // under the kind's own words.
        EXPECT_EQ(fromTheFirstSwitch(toggle(Scope)), c.trace);
        EXPECT_EQ(statusText(), c.message);
    });
}

TEST_F(CycleAndNamesTest, NamesAreCutAtACharacterAndFallBackToTheKindsOwnWords) {
    // asked holds both label calls. lacked stops after labelExists: when the label is missing,
    // labelText is not called.
    const std::vector<std::string> asked = {"give 420FD713", "labelExists WCT_HOLO", "labelText WCT_HOLO"};
    const std::vector<std::string> lacked = {"give 420FD713", "labelExists WCT_HOLO"};
    struct Case {
        const char* what;
        std::optional<GameText> label;  // nullopt: the game lacks it
        // A reference member, bound to asked or lacked, both of which outlive the cases.
        const std::vector<std::string>& trace;
        std::string message;
    };
    // The name keeps at most 47 bytes, cut back to a whole UTF-8 character. The two-byte case
    // keeps 46 bytes (20+1+12+1+12), the three-byte case 45 (fifteen characters) and the four-byte
    // case 44 (eleven), because the next character would end at byte 48.
    const Case cases[] = {
        {"in English", GameText{"Holographic Sight"}, asked, "Holographic Sight Attached"},
        {"in another language", GameText{"Голографический прицел"}, asked, "Голографический прицел Attached"},
        {"47 bytes, all kept", GameText{std::string(47, 'x')}, asked, std::string(47, 'x') + " Attached"},
        {"48 bytes, the first 47 kept", GameText{std::string(47, 'x') + "y"}, asked,
         std::string(47, 'x') + " Attached"},
        {"cut inside a two-byte character", GameText{"Оптический прицел ночного видения"}, asked,
         "Оптический прицел ночног Attached"},
        {"cut inside a three-byte character", GameText{"ホログラフィックサイト（拡張レール付き）"}, asked,
         "ホログラフィックサイト（拡張レ Attached"},
        {"cut inside a four-byte character", GameText{"🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯"}, asked, "🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯🎯 Attached"},
        {"47 bytes with no NUL and nothing readable after them", GameText{std::string(47, 'z'), false, true}, asked,
         std::string(47, 'z') + " Attached"},
        {"a label the game lacks", std::nullopt, lacked, "Scope Attached"},
        {"a text answered as 0", GameText{"Holographic Sight", true}, asked, "Scope Attached"},
        {"an empty text", GameText{""}, asked, "Scope Attached"},
        {"a text of one broken character", GameText{"\xE3\x81"}, asked, "Scope Attached"},
    };
    eachCase(cases, [&](const Case& c) {
        loadWith(namedScopes);
        host.world.accepted = {Sight};
        // Erased first, so a nullopt case leaves the game with no such label.
        host.world.labels.erase("WCT_HOLO");
        if (c.label) host.world.labels["WCT_HOLO"] = *c.label;
        EXPECT_EQ(fromTheFirstSwitch(toggle(Scope)), c.trace);
        // The no-NUL case still yields 47 bytes, so the copy stops at the limit. An empty text, a
        // zero answer or a lone broken character falls back to the kind's own words.
        EXPECT_EQ(statusText(), c.message);
    });
}

TEST_F(CycleAndNamesTest, NamesAreAskedAfreshAtEveryMessageAndCopiedAtOnce) {
    // Silencer1 0xAC42DF71 is the hash whose switch is followed by the WCT_SUPP questions.
    loadWith("[Components]\nSilencer1=0xAC42DF71\nScope1=0x420FD713\n[Messages]\nNames=1\n");
    host.world.accepted = {Sight, 0xAC42DF71};
    toggle(Scope);
    EXPECT_EQ(statusText(), "Holographic Sight Attached");
    // The player switches the game's language.
    host.world.labels["WCT_HOLO"].text = "Viseur holographique";
    // The second toggle asks for the label again and gets the new text, so names are not kept
    // between messages.
    const Frame& removed = toggle(Scope);
    EXPECT_EQ(fromTheFirstSwitch(removed),
              (std::vector<std::string>{"remove 420FD713", "labelExists WCT_HOLO", "labelText WCT_HOLO"}));
    EXPECT_EQ(statusText(), "Viseur holographique Removed");

    // The silencer hotkey's message is named too, and drawn from the plugin's
    // copy: the game's text is scribbled over by the next call.
    host.runFrame();
    tap(keys::O);
    const Frame& given = host.runFrame();
    EXPECT_EQ(fromTheFirstSwitch(given),
              (std::vector<std::string>{"give AC42DF71", "labelExists WCT_SUPP", "labelText WCT_SUPP"}));
    // Drawn a frame later, yet the text reads as it did when posted.
    EXPECT_EQ(textsDrawn(host.runFrame()), std::vector<std::string>{"Suppressor Attached"});
}

TEST_F(ExtraComponentTest, CycleAndNamesAtZeroMakeExactlyTheCallsOfNoFile) {
    std::vector<std::string> traces[2];
    for (int run = 0; run < 2; ++run) {
        // ExtraComponentTest loads nothing in SetUp, so the first run finds the host unloaded. The
        // second run unloads the first run's plugin.
        if (host.loaded()) host.unload();
        // Only the second run writes a file, setting both switches to zero.
        if (run == 1) host.writeSettings("[Toggles]\nCycle=0\n[Messages]\nNames=0\n");
        host.load();
        host.world.accepted = {0xA0D89C42, 0xBC54DA77, vocab::component::Silencer, vocab::component::Grip};
        // Two scopes share slot 1, as in the cycle tests, so a cycle that was on would change the
        // calls.
        host.world.slotOf = {{0xA0D89C42, 1}, {0xBC54DA77, 1}};
        host.world.attached = {0xA0D89C42};
        for (int kind = Silencer; kind <= Scope; ++kind)
            for (int i = 0; i < 2; ++i) toggle(kind);
        refresh();
        for (const NativeCall& call : allCalls(host)) traces[run].push_back(call.describe());
        // Clears the recorded frames so that the second trace holds only its own run's calls.
        host.clearFrames();
    }
    // Every call is compared with its arguments.
    EXPECT_EQ(traces[1], traces[0]);
    // rfind(prefix, 0) == 0 is a starts-with test: with names off, neither trace holds a label
    // native.
    EXPECT_EQ(std::count_if(traces[0].begin(), traces[0].end(),
                            [](const std::string& call) { return call.rfind("label", 0) == 0; }),
              0);
}
