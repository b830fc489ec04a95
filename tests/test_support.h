// Shared fixture and helpers for tests that drive the plugin in the simulated host.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "sim/frame_reader.h"
#include "sim/sim_host.h"
#include "sim/vocabulary.h"

namespace keys = vocab::key;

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

inline uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A fresh host for every test; whatever the host found wrong fails the test.
class PluginTest : public ::testing::Test {
protected:
    SimHost host;

    void TearDown() override {
        for (const std::string& problem : host.problems()) ADD_FAILURE() << "host saw: " << problem;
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
    int32_t activeLine() { return host.probe<int32_t()>("probeActiveLine")(); }
    bool silencerToggleEnabled() { return host.probe<bool()>("probeSilencerToggleEnabled")(); }

    // The kind's whole walk, as toggles and the snapshot walk it.
    std::vector<uint32_t> walk(int kind) {
        std::vector<uint32_t> hashes;
        const size_t length = host.probe<size_t(int32_t)>("probeWalkLength")(kind);
        for (size_t i = 0; i < length; ++i)
            hashes.push_back(host.probe<uint32_t(int32_t, size_t)>("probeWalkHash")(kind, i));
        return hashes;
    }

    // Every setting as the plugin holds it, in the order it reads them: SilencerToggle,
    // MenuHotkey, SilencerHotkey, Select, Back, Up, Down, ScaleWithScreen, Enabled,
    // OpenHold, OpenPress, OnePerKind, NoFit, Cycle, Names, NotSaved, GameLanguage, Discover, File,
    // Finish, MarksRight, Upgrades, DimNoFit (switches as 0 or 1).
    static constexpr size_t SettingCount = 23;
    std::vector<uint32_t> settingValues() {
        uint32_t values[SettingCount];
        host.probe<void(uint32_t*)>("probeSettingValues")(values);
        return std::vector<uint32_t>(values, values + SettingCount);
    }

    // The hashes [Components] added to a kind, in walk order.
    std::vector<uint32_t> extraComponents(int kind) {
        uint32_t hashes[32];
        const size_t count = host.probe<size_t(int32_t, uint32_t*)>("probeExtraComponents")(kind, hashes);
        return std::vector<uint32_t>(hashes, hashes + count);
    }

    // The five kinds of parts' flags from the last snapshot, of the plugin's every kind's.
    std::vector<bool> attachmentFlags() {
        bool flags[vocab::AllKindCount];
        host.probe<void(bool*)>("probeAttachmentFlags")(flags);
        return std::vector<bool>(flags, flags + vocab::KindCount);
    }

    // The texts a frame drew, in order (measured texts are not drawn).
    static std::vector<std::string> textsDrawn(const Frame& frame) {
        std::vector<std::string> texts;
        for (const DrawnText& text : readFrame(frame).texts) texts.push_back(text.text);
        return texts;
    }
};
