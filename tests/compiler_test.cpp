// What compiler.h gives in a library's place: isFinite, the one bit test
// every toolchain compiles, at the edges of the float range.
#include <gtest/gtest.h>

#include <cstdint>

#include "src/core/compiler.h"

TEST(Compiler, IsFiniteTellsInfinitiesAndNaNsFromEveryOtherFloat) {
    struct Case {
        const char* what;
        uint32_t bits;
        bool finite;
    };
    const Case cases[] = {
        {"+inf", 0x7F800000u, false},
        {"-inf", 0xFF800000u, false},
        {"a quiet NaN", 0x7FC00000u, false},
        {"a negative NaN with the smallest payload", 0xFF800001u, false},
        {"a NaN with every bit set", 0xFFFFFFFFu, false},
        {"FLT_MAX", 0x7F7FFFFFu, true},
        {"-FLT_MAX", 0xFF7FFFFFu, true},
        {"the smallest subnormal", 0x00000001u, true},
        {"0", 0x00000000u, true},
        {"-0", 0x80000000u, true},
    };
    for (const Case& c : cases) EXPECT_EQ(isFinite(floatFromBits(c.bits)), c.finite) << c.what;
}
