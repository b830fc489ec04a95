// One native call as the plugin made it, and one frame's record of them:
// what both hosts log, the world answers and the frame reader reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/native_table.h"

// One native call as the plugin made it.
struct NativeCall {
    uint64_t hash = 0;
    std::vector<uint64_t> slots;       // each 64-bit argument slot, as pushed
    std::vector<std::string> texts;    // per slot: the bytes behind a text argument, else empty
    uint64_t result = 0;               // the result slot as the host left it
    const NativeInfo* info = nullptr;  // nullptr for an unknown hash

    std::string name() const;
    int32_t intArg(size_t i) const;
    uint32_t uintArg(size_t i) const;
    float floatArg(size_t i) const;
    uint32_t floatBits(size_t i) const;
    // One readable line: name(arg, arg, ...), floats as values with their bits.
    std::string describe() const;
};

struct Frame {
    std::vector<NativeCall> natives;
    uint32_t startTick = 0;          // clock when the frame was resumed
    int64_t waitArgument = -1;       // what the frame's scriptWait was given
    uint64_t pluginAllocations = 0;  // heap allocations made by plugin code in the frame
};
