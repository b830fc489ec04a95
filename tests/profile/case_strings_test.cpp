// The strings scenario files and profile cases are written in (sim/lexer.h):
// every escape decodes to its byte, malformed strings are refused, and bytes
// written the way messages quote them read back as the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/lexer.h"

namespace {

struct Decoding {
    const char* written;  // a whole line, as in a case file
    std::string bytes;    // its one quoted string's bytes
};

TEST(CaseStrings, EveryEscapeDecodesToItsByte) {
    const std::vector<Decoding> cases = {
        {R"("plain")", "plain"},
        {R"("")", ""},
        {R"("a\\b")", "a\\b"},
        {R"("say \"hi\"")", "say \"hi\""},
        {R"("\r\n\t")", "\r\n\t"},
        {R"("\s\s")", "  "},
        {R"("k=\0v")", std::string("k=\0v", 4)},
        {R"("\x00\x7f\xFF\xa0")", std::string("\x00\x7f\xff\xa0", 4)},
        {R"("\x415")", "A5"},  // two digits at most
        {"\"kept\tblanks  \"", "kept\tblanks  "},
    };
    for (const Decoding& c : cases) {
        const std::vector<lexer::Token> words = lexer::tokens(c.written);
        ASSERT_EQ(words.size(), 1u) << c.written;
        EXPECT_TRUE(words[0].quoted) << c.written;
        EXPECT_EQ(words[0].text, c.bytes) << c.written;
    }
}

TEST(CaseStrings, WordsOutsideQuotesAreTakenAsTheyAre) {
    const std::vector<lexer::Token> words = lexer::tokens("read  \\N\tk\\s \"\" 7");
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[1].text, "\\N");
    EXPECT_FALSE(words[1].quoted);
    EXPECT_EQ(words[2].text, "k\\s");
    EXPECT_TRUE(words[3].quoted);
    EXPECT_EQ(words[3].text, "");
    EXPECT_EQ(words[4].text, "7");
}

TEST(CaseStrings, MalformedStringsAreRefused) {
    const struct {
        const char* written;
        const char* message;
    } cases[] = {
        {R"("open)", "unterminated string"},
        {R"("a\q")", "unknown escape \\q"},
        {R"("\x4")", "\\x needs two hexadecimal digits"},
        {R"("\xg0")", "\\x needs two hexadecimal digits"},
        {"\"a\\", "unfinished escape"},
    };
    for (const auto& c : cases) {
        try {
            lexer::tokens(c.written);
            ADD_FAILURE() << c.written << " was taken";
        } catch (const lexer::Error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.written;
        }
    }
}

TEST(CaseStrings, EscapedBytesReadBackAsTheSameBytes) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    const std::vector<lexer::Token> words = lexer::tokens("\"" + lexer::escaped(every) + "\"");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, every);
}

}  // namespace
