// Shared fixture and helpers for tests that drive the plugin in the simulated host.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/frame_reader.h"
#include "sim/game_data.h"
#include "sim/game_labels.h"
#include "sim/sim_host.h"
#include "sim/vocabulary.h"

namespace keys = vocab::key;

// Every setting by its place in settingValues(), in the order the plugin reads them.
namespace setting {
enum Index : size_t {
    SilencerToggle,
    MenuHotkey,
    SilencerHotkey,
    Select,
    Back,
    Up,
    Down,
    ScaleWithScreen,
    GamepadEnabled,
    OpenHold,
    OpenPress,
    OnePerKind,
    NoFit,
    Cycle,
    Names,
    NotSaved,
    GameLanguage,
    Discover,
    LogFile,
    Finish,
    MarksRight,
    Upgrades,
    DimNoFit,
    Count
};
}  // namespace setting
// Every setting as the plugin holds it with no settings file (switches as 0 or 1).
inline constexpr uint32_t DefaultSettings[setting::Count] = {1, 116, 79, 0x65, 0x60, 0x68, 0x62, 0, 0, 206, 189,
                                                             0, 0,   0,  0,    0,    0,    0,    0, 0, 0,   0, 0};
// One setting read other than its default.
struct SettingValue {
    setting::Index setting;
    uint32_t value;
};
// The defaults with each of the values in their places.
inline std::vector<uint32_t> defaultsWith(std::initializer_list<SettingValue> values) {
    std::vector<uint32_t> settings(std::begin(DefaultSettings), std::end(DefaultSettings));
    for (const SettingValue& value : values) settings.at(value.setting) = value.value;
    return settings;
}

// How many flags probeAttachmentFlags fills: one for every kind the plugin has, the five kinds of parts first.
inline constexpr size_t AttachmentFlagCount = vocab::AllKindCount;

// The English text of the game's label.
inline std::string english(const std::string& labelKey) { return gameLabelTexts(labelKey).texts[vocab::American]; }

// The weapon's livery bodies, in the game data's order.
inline std::vector<uint32_t> bodiesOf(uint32_t weapon) {
    std::vector<uint32_t> bodies;
    for (const LiveryPart& part : liveriesOf(weapon))
        if (!part.slide) bodies.push_back(part.hash);
    return bodies;
}

// The slide that goes with the weapon's livery body; 0 for none.
inline uint32_t slideOf(uint32_t weapon, uint32_t body) {
    for (const LiveryPart& part : liveriesOf(weapon))
        if (part.slide && part.body == body) return part.hash;
    return 0;
}

// A parameterised case's name for its test name: its description with every
// character other than a letter or a digit made '_', so the name is readable
// and the same in every run.
inline std::string caseName(const char* what) {
    std::string name(what);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Names each case of a table by its `what`.
struct CaseNamedByWhat {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};

inline std::vector<std::string> nativeNames(const std::vector<NativeCall>& calls) {
    std::vector<std::string> names;
    for (const NativeCall& call : calls) names.push_back(call.name());
    return names;
}

inline std::vector<std::string> nativeNames(const Frame& frame) { return nativeNames(frame.natives); }

inline std::vector<NativeCall> callsNamed(const std::vector<NativeCall>& calls, const std::string& name) {
    std::vector<NativeCall> out;
    for (const NativeCall& call : calls)
        if (call.name() == name) out.push_back(call);
    return out;
}

inline std::vector<NativeCall> allCalls(const SimHost& host) {
    std::vector<NativeCall> out;
    for (const Frame& frame : host.frames()) out.insert(out.end(), frame.natives.begin(), frame.natives.end());
    return out;
}

// A call as the host records it, made by hand: texts are per slot, from the first.
inline NativeCall callOf(const char* name, std::vector<uint64_t> slots, std::vector<std::string> texts = {}) {
    NativeCall made;
    made.info = findNativeByName(name);
    made.hash = made.info->hash;
    made.slots = std::move(slots);
    made.texts = std::move(texts);
    made.texts.resize(made.slots.size());
    return made;
}

// A weapon as a case of a table, named by its hash.
struct WeaponCase {
    std::string what;
    uint32_t weapon;
};
template <typename Weapons>
std::vector<WeaponCase> weaponCases(const Weapons& weapons) {
    std::vector<WeaponCase> cases;
    for (uint32_t weapon : weapons) {
        char what[24];
        std::snprintf(what, sizeof what, "weapon 0x%08X", weapon);
        cases.push_back({what, weapon});
    }
    return cases;
}

// The component natives of the calls, each as its name and its component.
inline std::vector<std::pair<std::string, uint32_t>> componentCalls(const std::vector<NativeCall>& calls) {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const NativeCall& call : calls)
        if (call.name() == "hasComponent" || call.name() == "giveComponent" || call.name() == "removeComponent" ||
            call.name() == "weaponTakesComponent")
            out.push_back({call.name(), static_cast<uint32_t>(call.slots.back())});
    return out;
}

inline uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Runs check on each case of a table under the case's `what`: a failure
// names its case, and an ASSERT in check ends its own case alone.
template <typename Cases, typename Check>
void forEachCase(const Cases& cases, Check check) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// A fresh host for every test, and for every case of a table; whatever a
// host found wrong fails the test.
class PluginTest : public ::testing::Test {
private:
    std::optional<SimHost> hosts_{std::in_place};

protected:
    // The host in use; freshHost() puts a new one in its place.
    SimHost& host = *hosts_;

    void TearDown() override { expectNoHostProblems(); }

    void expectNoHostProblems() {
        for (const std::string& problem : host.problems()) ADD_FAILURE() << "host saw: " << problem;
    }

    // Ends the host in use, failing on what it found wrong, and starts a new
    // one in its place, with no plugin loaded and the world as new.
    void freshHost() {
        expectNoHostProblems();
        hosts_.emplace();
    }

    // Runs check on each case of a table, each on a fresh host and under
    // the case's `what`: a failure names its case, and an ASSERT in check
    // ends its own case alone.
    template <typename Cases, typename Check>
    void eachCase(const Cases& cases, Check check) {
        freshHost();
        forEachCase(cases, [&](const auto& c) {
            check(c);
            freshHost();
        });
    }

    // Loads the plugin on the settings file (unloading it first if loaded).
    void loadWith(const std::string& file) {
        if (host.loaded()) host.unload();
        host.writeSettings(file);
        host.load();
    }

    // One toggle of the kind's row, as one frame.
    const Frame& toggle(int kind) {
        return host.runInFrame([&] { host.probe<void(int32_t)>("probeToggleAttachment")(kind); });
    }
    // One snapshot of every row's mark, as one frame.
    const Frame& refresh() {
        return host.runInFrame([&] { host.probe<void()>("probeRefreshAttachmentFlags")(); });
    }

    // The log's lines after the last one that begins with start, that one too.
    std::vector<std::string> logFrom(const std::string& start) {
        const std::string log = host.readLog().value_or("");
        std::vector<std::string> lines;
        for (size_t at = log.rfind("\r\n" + start); at != std::string::npos && at + 2 < log.size();) {
            const size_t end = log.find("\r\n", at + 2);
            lines.push_back(log.substr(at + 2, end - at - 2));
            at = end;
        }
        return lines;
    }

    // Loads the plugin and runs its first frame, so the script is in its loop.
    void start() {
        host.load();
        host.runFrame();
    }

    // A key tapped between frames: press now, release 30 ms later.
    void tap(uint32_t key) {
        host.press(key);
        host.advance(30);
        host.release(key);
    }

    std::string statusText() { return host.probe<const char*()>("probeStatusText")(); }
    int32_t highlightedPlace() { return host.probe<int32_t()>("probeHighlightedPlace")(); }
    bool silencerToggleEnabled() { return host.probe<bool()>("probeSilencerToggleEnabled")(); }

    // The kind's whole walk, as toggles and the snapshot walk it.
    std::vector<uint32_t> walk(int kind) {
        std::vector<uint32_t> hashes;
        const size_t length = host.probe<size_t(int32_t)>("probeWalkLength")(kind);
        for (size_t i = 0; i < length; ++i)
            hashes.push_back(host.probe<uint32_t(int32_t, size_t)>("probeWalkHash")(kind, i));
        return hashes;
    }

    // Every setting as the plugin holds it, by setting::Index (switches as 0 or 1).
    std::vector<uint32_t> settingValues() {
        uint32_t values[setting::Count];
        host.probe<void(uint32_t*)>("probeSettingValues")(values);
        return std::vector<uint32_t>(values, values + setting::Count);
    }

    // The hashes [Components] added to a kind, in walk order.
    std::vector<uint32_t> extraComponents(int kind) {
        uint32_t hashes[32];
        const size_t count = host.probe<size_t(int32_t, uint32_t*)>("probeExtraComponents")(kind, hashes);
        return std::vector<uint32_t>(hashes, hashes + count);
    }

    // The marks of the attachment kinds' rows at the last snapshot, by vocab::Kind.
    std::vector<bool> attachmentFlags() {
        bool flags[AttachmentFlagCount];
        host.probe<void(bool*)>("probeAttachmentFlags")(flags);
        return std::vector<bool>(flags, flags + vocab::KindCount);
    }
    // Sets every flag the probe holds to on.
    void setEveryAttachmentFlag() {
        bool on[AttachmentFlagCount];
        for (bool& flag : on) flag = true;
        host.probe<void(const bool*)>("probeSetAttachmentFlags")(on);
    }

    // The texts a frame drew, in order (measured texts are not drawn).
    static std::vector<std::string> textsDrawn(const Frame& frame) {
        std::vector<std::string> texts;
        for (const DrawnText& text : readFrame(frame).texts) texts.push_back(text.text);
        return texts;
    }
};
