#include "src/core/memory.h"

// Byte by byte: the DLL's copies and fills are small, and these loops must
// not become calls to the functions they stand for (the DLL's build forbids
// that rewrite).
void* copyBytes(void* to, const void* from, size_t count) {
    unsigned char* out = static_cast<unsigned char*>(to);
    const unsigned char* in = static_cast<const unsigned char*>(from);
    while (count-- != 0) *out++ = *in++;
    return to;
}

void* fillBytes(void* to, int value, size_t count) {
    unsigned char* out = static_cast<unsigned char*>(to);
    while (count-- != 0) *out++ = static_cast<unsigned char>(value);
    return to;
}

#if defined(_WIN32)
// What the compiler calls; the simulated host's plugin has the C library's.
extern "C" void* memcpy(void* to, const void* from, size_t count) { return copyBytes(to, from, count); }
extern "C" void* memset(void* to, int value, size_t count) { return fillBytes(to, value, count); }
#endif
