// Stand-in plugin for the benchmarks' floor: its script pushes a recorded
// list of native calls every frame, straight into nativeInit / nativePush64 /
// nativeCall, makes the recorded settings calls among them, and its keyboard
// handler does nothing. The host's own cost of
// a frame is all that is left.
#include <deque>
#include <string>
#include <vector>

#include "bench/replay.h"
#include "src/platform/host_api.h"

namespace {

struct Prepared {
    uint64_t hash;
    uint32_t slotCount;
    uint64_t slots[MaxReplaySlots];  // resolved: text and out slots point into the storage below
};

// The calls pushed every frame.
std::vector<Prepared> prepared;
// Copies of the recorded texts; a deque keeps their addresses as it grows.
std::deque<std::string> texts;
// Where out-parameters are written, one per out slot of the recording.
std::deque<int32_t> outs;

// A settings call with its texts copied, and its place among the natives.
struct PreparedSettingsCall {
    bool write;
    std::string section, key, value, fileName;
    int32_t defaultValue;
    size_t nativesBefore;
};
// The settings calls made every frame, in order.
std::vector<PreparedSettingsCall> preparedSettings;

void settingsCallsAt(size_t natives, size_t& next) {
    for (; next < preparedSettings.size() && preparedSettings[next].nativesBefore == natives; ++next) {
        const PreparedSettingsCall& call = preparedSettings[next];
        if (call.write)
            WritePrivateProfileStringA(call.section.c_str(), call.key.c_str(), call.value.c_str(),
                                       call.fileName.c_str());
        else GetPrivateProfileIntA(call.section.c_str(), call.key.c_str(), call.defaultValue, call.fileName.c_str());
    }
}

void replayScript() {
    for (;;) {
        size_t nextSettings = 0;
        for (size_t c = 0; c < prepared.size(); ++c) {
            settingsCallsAt(c, nextSettings);
            const Prepared& call = prepared[c];
            nativeInit(call.hash);
            for (uint32_t i = 0; i < call.slotCount; ++i) nativePush64(call.slots[i]);
            nativeCall();
        }
        settingsCallsAt(prepared.size(), nextSettings);
        scriptWait(0);
    }
}

void ignoreKeys(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) void replaySetCalls(const ReplayCall* calls, size_t count,
                                                                      const ReplaySettingsCall* settingsCalls,
                                                                      size_t settingsCount) {
    prepared.clear();
    texts.clear();
    outs.clear();
    preparedSettings.clear();
    for (size_t c = 0; c < settingsCount; ++c) {
        const ReplaySettingsCall& call = settingsCalls[c];
        preparedSettings.push_back(
            {call.write, call.section, call.key, call.value, call.fileName, call.defaultValue, call.nativesBefore});
    }
    for (size_t c = 0; c < count; ++c) {
        Prepared call{calls[c].hash, calls[c].slotCount, {}};
        for (uint32_t i = 0; i < call.slotCount; ++i) {
            switch (calls[c].kinds[i]) {
                case ReplaySlot::Value: call.slots[i] = calls[c].slots[i]; break;
                case ReplaySlot::Text:
                    texts.emplace_back(calls[c].texts[i]);
                    call.slots[i] = reinterpret_cast<uintptr_t>(texts.back().c_str());
                    break;
                case ReplaySlot::OutInt:
                    outs.push_back(0);
                    call.slots[i] = reinterpret_cast<uintptr_t>(&outs.back());
                    break;
            }
        }
        prepared.push_back(call);
    }
}

extern "C" int32_t DllMain(ModuleHandle module, uint32_t reason, void*) {
    if (reason == 1) {
        scriptRegister(module, replayScript);
        keyboardHandlerRegister(ignoreKeys);
    } else if (reason == 0) {
        scriptUnregister(replayScript);
        keyboardHandlerUnregister(ignoreKeys);
    }
    return 1;
}
