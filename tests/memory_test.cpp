// The DLL's memcpy and memset (copyBytes and fillBytes): every byte asked
// for, at any alignment, and not one byte beside it.
#include <cstdint>
#include <vector>

#include "tests/test_support.h"

namespace {

struct BytesCase {
    const char* what;
    size_t at;     // where in the buffer the bytes start
    size_t count;  // how many
};

const BytesCase bytesCases[] = {
    {"nothing", 5, 0},
    {"one byte", 3, 1},
    {"an odd run off alignment", 1, 7},
    {"one word, aligned", 8, 8},
    {"across words, off alignment", 3, 21},
    {"the key table's size", 0, 4096},
};

class BytesTest : public PluginTest, public ::testing::WithParamInterface<BytesCase> {
protected:
    void SetUp() override { host.load(); }

    // Room on both sides of the bytes, filled with a pattern that shows any stray write.
    static constexpr size_t Margin = 16;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(GetParam().at + GetParam().count + Margin, 0xA5);
};

}  // namespace

TEST_P(BytesTest, CopyTakesEveryByteAndTouchesNothingElse) {
    const BytesCase& c = GetParam();
    std::vector<uint8_t> source(c.count);
    for (size_t i = 0; i < c.count; ++i) source[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint8_t> expected = buffer;
    for (size_t i = 0; i < c.count; ++i) expected[c.at + i] = source[i];
    void* answer =
        host.probe<void*(void*, const void*, size_t)>("probeCopyBytes")(buffer.data() + c.at, source.data(), c.count);
    EXPECT_EQ(answer, buffer.data() + c.at);
    EXPECT_EQ(buffer, expected);
}

TEST_P(BytesTest, FillStoresTheValueAsAByteAndTouchesNothingElse) {
    const BytesCase& c = GetParam();
    // 0x15A: only its low byte is stored, as memset takes its value.
    std::vector<uint8_t> expected = buffer;
    for (size_t i = 0; i < c.count; ++i) expected[c.at + i] = 0x5A;
    void* answer = host.probe<void*(void*, int, size_t)>("probeFillBytes")(buffer.data() + c.at, 0x15A, c.count);
    EXPECT_EQ(answer, buffer.data() + c.at);
    EXPECT_EQ(buffer, expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, BytesTest, ::testing::ValuesIn(bytesCases), CaseNamedByWhat());
