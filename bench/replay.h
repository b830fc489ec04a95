// A recorded native call, as the replay plugin takes it: the calls of one
// plugin frame, pushed again with no plugin logic in between; and its calls
// to the settings file, made again in their places among them.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ReplaySlot : uint8_t { Value, Text, OutInt };

// The most arguments a native takes: drawRect's nine.
constexpr size_t MaxReplaySlots = 9;

struct ReplayCall {
    uint64_t hash;
    uint32_t slotCount;
    uint64_t slots[MaxReplaySlots];  // values; ignored for text and out slots
    ReplaySlot kinds[MaxReplaySlots];
    const char* texts[MaxReplaySlots];  // the bytes of each text slot, copied by the replay plugin
};

// A recorded call to the settings file, made again with the same arguments
// after the first nativesBefore natives of the frame.
struct ReplaySettingsCall {
    bool write;
    const char* section;
    const char* key;
    const char* value;     // a write's text
    int32_t defaultValue;  // a read's default
    const char* fileName;
    size_t nativesBefore;
};

// Exported by the replay plugin: the calls its script makes every frame from
// now on, natives and settings calls (copied by the plugin).
using ReplaySetCalls = void(const ReplayCall* calls, size_t count, const ReplaySettingsCall* settingsCalls,
                            size_t settingsCount);
