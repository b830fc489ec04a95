// The few things the plugin would take from the C and C++ standard
// libraries, taken from the compiler instead: the DLL links no runtime, and
// its sources include no library header but the freestanding <stdint.h> and
// <stddef.h>. This is where the compilers are told apart (memory.cpp does
// too, for MSVC's own memcpy, memset and _fltused): GCC and Clang (clang-cl
// too) share their builtins; MSVC has intrinsics of its own, declared here
// because no SDK header is used. They differ only in how a thing is spelt,
// never in what it computes, since no build here compiles MSVC's side.
#pragma once

#include <stdint.h>

#if defined(_MSC_VER) && !defined(__clang__)
#define BRASSFIT_MSVC 1
extern "C" {
int __iso_volatile_load32(const volatile int* address);
void __iso_volatile_store32(volatile int* address, int value);
}
#pragma intrinsic(__iso_volatile_load32, __iso_volatile_store32)
#endif

// A small forwarding function the optimiser must not keep as a call of its own.
#if defined(BRASSFIT_MSVC)
#define BRASSFIT_ALWAYS_INLINE __forceinline
#else
#define BRASSFIT_ALWAYS_INLINE inline __attribute__((always_inline))
#endif

// A 32-bit word that one thread writes while another reads it: every load
// and store whole, none ordered against another (a relaxed std::atomic). On
// x86-64 each is one plain move; the builtins keep the compiler from tearing,
// merging or dropping them, and tell ThreadSanitizer what they are. All zero
// in a zero-initialised static, with no constructor to run.
template <typename T>
class RelaxedAtomic {
    static_assert(sizeof(T) == 4, "a relaxed word is 32 bits");

public:
    T load() const {
#if defined(BRASSFIT_MSVC)
        return static_cast<T>(__iso_volatile_load32(reinterpret_cast<const volatile int*>(&value_)));
#else
        return __atomic_load_n(&value_, __ATOMIC_RELAXED);
#endif
    }

    void store(T value) {
#if defined(BRASSFIT_MSVC)
        __iso_volatile_store32(reinterpret_cast<volatile int*>(&value_), static_cast<int>(value));
#else
        __atomic_store_n(&value_, value, __ATOMIC_RELAXED);
#endif
    }

private:
    T value_;
};

// The bits of a float as a 32-bit integer and back (what a memcpy between
// the two does, without a call).
inline uint32_t floatBits(float value) { return __builtin_bit_cast(uint32_t, value); }
inline float floatFromBits(uint32_t bits) { return __builtin_bit_cast(float, bits); }

// Neither infinite nor a NaN: an exponent of all ones is one of those. The
// same bit test for every compiler, so the one no build here runs compiles
// what the tests run.
inline bool isFinite(float value) { return (floatBits(value) & 0x7F800000u) != 0x7F800000u; }
