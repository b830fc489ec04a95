// FixedText on its own, and the plugin's texts at their capacities: runtime
// text is cut, the NUL stays, and nothing past the storage is written.
#include <cstring>

#include "src/core/fixed_text.h"
#include "tests/test_support.h"

namespace {

// A text with guard bytes on both sides, to see any write outside it.
struct Guarded {
    // Sixteen guard bytes sit on each side of a four-byte text; a write past the text's storage in
    // either direction would change one of them.
    unsigned char before[16];
    FixedText<4> text;
    unsigned char after[16];

    // Only the guards are filled here, with 0xA5, so any guard byte found different afterwards was
    // written by the text's own operations.
    Guarded() {
        std::memset(before, 0xA5, sizeof before);
        std::memset(after, 0xA5, sizeof after);
    }
    // Returns false at the first guard byte on either side that no longer holds 0xA5.
    bool guardsIntact() const {
        for (unsigned char byte : before)
            if (byte != 0xA5) return false;
        for (unsigned char byte : after)
            if (byte != 0xA5) return false;
        return true;
    }
};

// Each case cuts at capacity 4. For example, {"ab", "cdefgh"} keeps "ab", appends only "cd" and
// drops the rest; {"a", "", 3} pads to "a  "; {"a", "", 100} stops padding at four bytes, giving
// "a   ".
TEST(FixedText, RuntimeTextIsCutAtTheCapacityAndKeepsItsNul) {
    struct Case {
        const char* first;
        const char* second;
        size_t padding;
        const char* expected;
    };
    const Case cases[] = {
        {"ab", "c", 0, "abc"},    {"abcd", "", 0, "abcd"}, {"abcdefgh", "", 0, "abcd"}, {"ab", "cdefgh", 0, "abcd"},
        {"abcd", "e", 9, "abcd"}, {"a", "", 3, "a  "},     {"a", "", 100, "a   "},      {"", "", 0, ""},
    };
    for (const Case& c : cases) {
        // Failures are labelled with the two inputs joined by a bar, so a failing case can be told
        // apart from the others.
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        Guarded guarded;
        guarded.text = FixedText<4>::truncated(c.first);
        guarded.text.appendTruncated(c.second);
        guarded.text.padTo(c.padding, ' ');
        EXPECT_STREQ(guarded.text.c_str(), c.expected);
        // The size must equal the length of the kept text, not the length that was asked for.
        EXPECT_EQ(guarded.text.size(), std::strlen(c.expected));
        EXPECT_TRUE(guarded.guardsIntact());
    }
}

// "abc" leaves room for one more byte, so only the "x" of "xyz" is kept.
TEST(FixedText, ALiteralAppendedToAFullTextIsCutToo) {
    Guarded guarded;
    guarded.text = "abc";
    guarded.text.append("xyz");
    EXPECT_STREQ(guarded.text.c_str(), "abcx");
    EXPECT_TRUE(guarded.guardsIntact());
}

// Appending to the copy must leave the original unchanged, and a wider FixedText<12> can be built
// from a FixedText<8>.
TEST(FixedText, CopiesAreIndependentValues) {
    FixedText<8> original = "one";
    FixedText<8> copy = original;
    copy.append("+1");
    const FixedText<12> wider = copy;
    EXPECT_STREQ(original.c_str(), "one");
    EXPECT_STREQ(copy.c_str(), "one+1");
    EXPECT_STREQ(wider.c_str(), "one+1");
}

// The plugin's own texts, through its probes: cut where runtime text is too long.
TEST_F(PluginTest, TooLongRuntimeTextsAreCutToTheTextsCapacity) {
    host.load();
    char label[128];
    const std::string caption = "A caption of seventy bytes: six more than any caption has room for!!!!";
    // The caption is 70 bytes by design; the expected label depends on that length.
    ASSERT_EQ(caption.size(), 70u);
    host.probe<void(const char*, const char*, char*, size_t)>("probeFormatMenuLabel")(caption.c_str(), "[OFF]", label,
                                                                                      sizeof label);
    // Only the caption's first 64 bytes are kept, then " [OFF]", which is 70 bytes in all and fits
    // the 128-byte buffer.
    EXPECT_EQ(label, caption.substr(0, 64) + " [OFF]") << "64 bytes of caption, then the mark";

    const std::string status(99, 's');
    host.probe<void(const char*)>("probeShowStatus")((status + ", and more").c_str());
    // The status is cut to 99 bytes, so ", and more" never appears.
    EXPECT_EQ(statusText(), status) << "99 bytes";

    const std::string longLine(100, 'x');
    const Frame& frame = host.runInFrame([&] {
        host.probe<void(const char*, float, float, float, float, bool, bool)>("probeDrawMenuLine")(
            longLine.c_str(), 300, 9, 60, 9, false, false);
    });
    // A 100-byte line is drawn as only 83 bytes.
    EXPECT_EQ(textsDrawn(frame), std::vector<std::string>{std::string(83, 'x')});
}

}  // namespace
