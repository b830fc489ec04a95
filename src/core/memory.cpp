#include "src/core/memory.h"

#include "src/core/compiler.h"

// Byte by byte: the DLL's copies and fills are small, and these loops must
// not become calls to the functions they stand for (each DLL build forbids
// that rewrite: MinGW for every file, the MSVC dialect for this one).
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
#if defined(BRASSFIT_MSVC)
// MSVC expands these two itself unless told they are plain functions here.
#pragma function(memcpy, memset)
#endif
// What the compiler calls; the simulated host's plugin has the C library's.
extern "C" void* memcpy(void* to, const void* from, size_t count) { return copyBytes(to, from, count); }
extern "C" void* memset(void* to, int value, size_t count) { return fillBytes(to, value, count); }
#endif

#if defined(_MSC_VER)
// The MSVC-dialect compilers reference this from every object that uses
// floating point; the C runtime would define it, and the DLL links none.
extern "C" int _fltused = 0;
#endif
