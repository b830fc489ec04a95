// What the simulated hosts know of each native the plugin may call: its
// name, hash, argument kinds in push order and result kind. Shared by the
// native simulated host and the Windows stand-in host. Each native takes as
// many arguments as the host's public native reference gives it, whether or
// not the plugin has a use for them all: the host reads every one of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Record: the address of a buffer of the caller's that the host fills with
// a record of the native's recordBytes.
enum class ArgKind { Int, Float, Text, OutInt, Record };
// Int and Float results are the low 32 bits of the result slot; an Address
// is the whole slot.
enum class ResultKind { None, Int, Float, Address };

struct NativeInfo {
    const char* name;
    uint64_t hash;
    std::vector<ArgKind> args;
    ResultKind result;
    size_t recordBytes = 0;  // the size of the record behind its Record argument
};

// All 40 natives, in the order they are listed in the plugin's wrappers.
const std::vector<NativeInfo>& nativeTable();
// nullptr for a hash the plugin has no business calling.
const NativeInfo* findNative(uint64_t hash);
const NativeInfo* findNativeByName(const std::string& name);
