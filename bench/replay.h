// A recorded native call, as the replay plugin takes it: the calls of one
// plugin frame, pushed again with no plugin logic in between.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ReplaySlot : uint8_t { Value, Text, OutInt };

struct ReplayCall {
    uint64_t hash;
    uint32_t slotCount;
    uint64_t slots[8];  // values; ignored for text and out slots
    ReplaySlot kinds[8];
    const char* texts[8];  // the bytes of each text slot, copied by the replay plugin
};

// Exported by the replay plugin: the calls its script makes every frame from now on.
using ReplaySetCalls = void(const ReplayCall* calls, size_t count);
