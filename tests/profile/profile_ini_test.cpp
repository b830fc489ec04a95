// Unit tests for the native INI layer. The expected values are what the real
// Windows calls gave under Wine (the same rules the cases/ corpus checks
// differentially); the file-safety tests cover what Wine cannot show here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/profile/profile_ini.h"

namespace {

// Each test gets its own fresh temporary folder; path_ names a file inside it that does not exist
// until put() or a write creates it, and read() and write() call the INI layer on that path.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six trailing X characters in the buffer itself, so the template is
        // passed as writable data; if it fails, the ASSERT stops the test before anything uses
        // dir_.
        std::string tmpl = (std::filesystem::temp_directory_path() / "profile_ini_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // Only the name is set here, so tests that need a missing file, a directory or a symlink
        // at this path can create it themselves.
        path_ = dir_ + "/Brassfit.ini";
    }

    void TearDown() override {
        // Some tests make the file 0444, so write permission is restored before the folder is
        // removed; the result is ignored because path_ may be missing.
        chmod(path_.c_str(), 0644);
        // Removes the whole folder, including any subfolder, symlink or extra file a test left; a
        // nonzero shell status fails the test.
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // Writes in binary mode and counts by size(), so embedded NUL bytes and UTF-16 content reach
    // the file exactly as given; any earlier content is replaced.
    void put(const std::string& bytes) {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }

    // Returns the file's exact bytes, or "<missing>" when it cannot be opened, so a missing file
    // never equals any expected content, not even an empty one.
    std::string get() const {
        std::string out;
        std::FILE* f = std::fopen(path_.c_str(), "rb");
        if (!f) return "<missing>";
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }

    // Lists every name in the temporary folder except "." and "..", so the tests can check that a
    // write leaves no temporary or extra file behind.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        DIR* d = opendir(dir_.c_str());
        // If opendir fails, d is null, the loop never runs and an empty list comes back.
        while (dirent* e = d ? readdir(d) : nullptr) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        if (d) closedir(d);
        return names;
    }

    // The default of 77 lets a test tell "nothing found" from a value in the file; the result is
    // unsigned, so a default of -3 reads back as 4294967293.
    unsigned int read(const char* section, const char* key, int def = 77) const {
        return profileReadInt(path_.c_str(), section, key, def);
    }

    bool write(const char* section, const char* key, const char* value) const {
        return profileWriteString(path_.c_str(), section, key, value);
    }

    std::string dir_;
    std::string path_;
};

// --- how one value reads ---------------------------------------------------

struct ValueCase {
    const char* name;
    // A std::string rather than a C string, so a value can hold NUL bytes, as the nul cases do.
    std::string value;  // what follows "k=" on the line
    // Negative results appear as their 32-bit wrap, so -5 is written as 4294967291.
    unsigned int expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ReadValue : public ProfileFile, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ReadValue, ParsesAsTheRealCall) {
    // The value always sits in a one-key section [S] with CRLF line ends, so only the value bytes
    // differ from case to case.
    put("[S]\r\nk=" + GetParam().value + "\r\n");
    EXPECT_EQ(read("S", "k"), GetParam().expected) << "value: " << GetParam().value;
}

// Values and what the real call made of them.
// clang-format off
const ValueCase kValueCases[] = {
    {"plain", "42", 42},
    {"plus", "+5", 5},
    {"minus", "-5", 4294967291u},
    {"hex", "0x1F", 31},
    {"hexUpperX", "0X1f", 0},
    {"negativeHex", "-0x10", 4294967280u},
    {"octalPrefix", "0o17", 15},
    {"binaryPrefix", "0b101", 5},
    {"leadingZeroIsDecimal", "010", 10},
    {"prefixWithoutDigits", "0x", 0},
    {"twoSigns", "--5", 0},
    {"blankAfterSign", "- 5", 0},
    {"trailingText", "12abc", 12},
    {"fraction", "1.9", 1},
    {"text", "abc", 0},
    {"empty", "", 77},
    {"blanksOnly", "   ", 77},
    {"ctrlZOnly", "\x1a", 77},
    {"controlCharOnly", "\x01", 0},
    {"controlCharsSkipped", "\x01\x1f" "5", 5},
    {"nbspNotSkipped", "\xa0" "5", 0},
    {"wrapsPast32Bits", "4294967296", 0},
    {"wrapsTenDigits", "9999999999", 1410065407u},
    {"wrapsBelowIntMin", "-2147483649", 2147483647u},
    {"twentyNineCharsSeen", std::string(28, '0') + "5", 5},
    {"thirtiethCharIgnored", std::string(29, '0') + "5", 0},
    {"doubleQuotes", "\"7\"", 7},
    {"singleQuotes", "'8'", 8},
    {"quotesMismatched", "'7\"", 0},
    {"quotedEmpty", "\"\"", 77},
    {"loneQuote", "\"", 0},
    {"quoted28Kept", "\"" + std::string(19, '0') + "123456789\"", 123456789},
    {"quoted29LosesOne", "\"" + std::string(20, '0') + "123456789\"", 12345678},
    {"quoted30KeepsTwentyNine", "\"" + std::string(21, '0') + "123456789\"", 12345678},
    {"nulEndsValue", std::string("5\0" "6", 3), 5},
    {"nulFirst", std::string("\0" "5", 2), 77},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Values, ReadValue, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// --- which line a lookup finds --------------------------------------------

struct LookupCase {
    // Used as the generated test name, so each name must be a valid identifier and must be unique
    // within the array.
    const char* name;
    // The whole file as raw bytes, passed to put(), so it can hold NULs and byte-order marks.
    std::string file;
    // The section and key may differ from the file in ASCII case or surrounding blanks, because
    // the cases test that matching ignores them.
    const char* section;
    const char* key;
    // 77 means the lookup fell back to the fixture's default.
    unsigned int expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class Lookup : public ProfileFile, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, FindsTheSameLineAsTheRealCall) {
    put(GetParam().file);
    EXPECT_EQ(read(GetParam().section, GetParam().key), GetParam().expected);
}

// Files and names, and what the real call found there.
// clang-format off
const LookupCase kLookupCases[] = {
    {"namesIgnoreAsciiCase", "[Toggles]\r\nSilencerToggle=1\r\n", "TOGGLES", "silencertoggle", 1},
    {"accentedNamesMatchExactly", "[T]\r\n\xc4=4\r\n", "T", "\xe4", 77},
    {"blanksAroundNamesIgnored", "  [ T ]  \r\n\t K \t= 3\r\n", " T\t", "\tK ", 3},
    {"missingSection", "[T]\r\nk=1\r\n", "U", "k", 77},
    {"missingKey", "[T]\r\nk=1\r\n", "T", "j", 77},
    {"keyWithoutEquals", "[T]\r\nk\r\n", "T", "k", 77},
    {"firstDuplicateKeyWins", "[T]\r\nk=1\r\nk=2\r\n", "T", "k", 1},
    {"laterDuplicateSectionUnseen", "[T]\r\na=1\r\n[t]\r\nk=2\r\n", "T", "k", 77},
    {"semicolonLineIsAKey", "[T]\r\n;k=5\r\nk=0\r\n", "T", ";k", 5},
    {"keysBeforeAnySection", "top=1\r\n[T]\r\n", "", "top", 1},
    {"blankSectionIsHeaderless", "top=1\r\n", " ", "top", 1},
    {"emptyHeaderNeverFound", "[ ]\r\ninner=2\r\n", "", "inner", 77},
    {"headerNameToLastBracket", "[a]b]x\r\nk=1\r\n", "a]b", "k", 1},
    {"bracketWithoutCloseIsNoHeader", "[T]\r\n[c\r\nk=2\r\n", "T", "k", 2},
    {"valueMayHoldEquals", "[T]\r\nk = 1=2\r\n", "T", "k", 1},
    {"crOnlyLines", "[T]\rk=3\rj=4", "T", "j", 4},
    {"lfOnlyLines", "[T]\nk=3\n", "T", "k", 3},
    {"nulInKeyKeepsEqualsSplit", std::string("[T]\r\nb\0c=3\r\n", 12), "T", "b", 3},
    {"nulDoesNotEndLine", std::string("[T]\r\nc=3\0d=4\r\n", 14), "T", "d", 77},
    {"utf8MarkSkipped", "\xef\xbb\xbfk=3\r\n", "", "k", 3},
    {"utf8NamesFromAnsi", "\xef\xbb\xbf[T]\r\n\xc3\xa9=4\r\n", "T", "\xe9", 4},
    {"utf16Little", std::string("\xff\xfe[\0T\0]\0\n\0k\0=\0" "3\0", 16), "T", "k", 3},
    {"utf16Big", std::string("\xfe\xff\0[\0T\0]\0\n\0k\0=\0" "9", 16), "T", "k", 9},
    {"utf16WithoutMarkIsBytes", std::string("[\0T\0]\0\n\0k\0=\0" "3\0", 14), "T", "k", 77},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, Lookup, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// No file exists yet, so the default comes back wrapped (-3 as 4294967293); once path_ is a
// directory, the read still gives its default instead of failing.
TEST_F(ProfileFile, MissingFileOrDirectoryGivesDefault) {
    EXPECT_EQ(read("T", "k", -3), 4294967293u);
    ASSERT_EQ(mkdir(path_.c_str(), 0755), 0);
    EXPECT_EQ(read("T", "k", 9), 9u);
}

// The target key sits after a 300000-byte value and 50000 short lines, about 550020 bytes in all,
// and its line has no line ending.
TEST_F(ProfileFile, KeyAtTheEndOfALargeFileIsFound) {
    std::string file = "[T]\r\nlong=" + std::string(300000, 'x') + "\r\n";
    for (int i = 0; i < 50000; ++i) file += "a=1\r\n";
    put(file + "[U]\r\nu=7");
    EXPECT_EQ(read("U", "u"), 7u);
}

// --- what a write leaves in the file ----------------------------------------

struct WriteCase {
    const char* name;
    // When this is false, before is ignored and the write runs with no file at path_.
    bool fileExists;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    // The exact bytes expected afterwards, compared with get(), so line endings, byte-order marks
    // and removed blanks all count.
    std::string after;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class Write : public ProfileFile, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(Write, LeavesTheSameBytesAsTheRealCall) {
    // The file is created only when the case says it exists; otherwise the write must create it.
    if (GetParam().fileExists) put(GetParam().before);
    // An ASSERT, so a failed write stops the test before the byte comparison adds a second,
    // misleading failure.
    ASSERT_TRUE(write(GetParam().section, GetParam().key, GetParam().value));
    EXPECT_EQ(get(), GetParam().after);
}

// Files before and after one write by the real call.
const WriteCase kWriteCases[] = {
    {"createsFile", false, "", "Toggles", "SilencerToggle", " 1", "[Toggles]\r\nSilencerToggle=1\r\n"},
    {"emptyFile", true, "", "Toggles", "SilencerToggle", " 0", "[Toggles]\r\nSilencerToggle=0\r\n"},
    {"replacesOnlyThatValue", true, "[K]\r\nMenuKey=114\r\n[Toggles]\r\nSilencerToggle=1\r\nOther=7\r\n", "Toggles",
     "SilencerToggle", " 0", "[K]\r\nMenuKey=114\r\n[Toggles]\r\nSilencerToggle=0\r\nOther=7\r\n"},
    {"rewritesEveryLine", true,
     "; top\n  stray=1\n[T]  \n\n  ;c\nOther \t=  7  \nK = 1\nnoequals\n\n[  U  ]  tail\nA=  \"q\" \nb = c = d", "T",
     "K", " 0", "; top\r\nstray=1\r\n[T]\r\n;c\r\nOther=7\r\nK=0\r\nnoequals\r\n[U]\r\nA=\"q\"\r\nb=c = d\r\n"},
    {"sameValueLeavesFileAlone", true, "[t]\n  k = 0\n\n", "T", "K", " 0", "[t]\n  k = 0\n\n"},
    {"valueComparedWithCase", true, "[t]\nk=abc\n", "T", "K", "ABC", "[t]\r\nk=ABC\r\n"},
    {"newKeyAfterLastLineOfSection", true, "[T]\r\na=1\r\n\r\n;c\r\n[U]\r\n", "T", "K", "2",
     "[T]\r\na=1\r\n;c\r\nK=2\r\n[U]\r\n"},
    {"newSectionAtEnd", true, "[T]\r\na=1", "New", "K", " 1", "[T]\r\na=1\r\n[New]\r\nK=1\r\n"},
    {"newNamesKeepTrailingBlanks", true, "[T]\r\n", " New ", " Z ", " 3 ", "[T]\r\n[New ]\r\nZ =3 \r\n"},
    {"existingNamesKeptAsInFile", true, "[toggles]\r\nsilencertoggle=1\r\n", " Toggles ", "SilencerToggle", "0",
     "[toggles]\r\nsilencertoggle=0\r\n"},
    {"valueLosesLeadingControlBlanks", true, "[T]\r\n", "T", "a", "\t\x0b\x1a 0", "[T]\r\na=0\r\n"},
    {"firstDuplicateWritten", true, "[T]\r\nK=1\r\nK=2\r\n[t]\r\nK=5\r\n", "T", "K", "3",
     "[T]\r\nK=3\r\nK=2\r\n[t]\r\nK=5\r\n"},
    {"emptyHeaderDropped", true, "s=1\r\n[ ]\r\ne=2\r\n", "", "s", "8", "s=8\r\ne=2\r\n"},
    {"headerlessKeyGoesOnTop", true, "[T]\r\nk=3\r\n", "", "z", "9", "z=9\r\n[T]\r\nk=3\r\n"},
    {"nulCutsLineShort", true, std::string("[T]\r\na=1\0junk\r\nb\0c=3\r\n\0\r\n", 25), "T", "z", "1",
     "[T]\r\na=1\r\nb=3\r\n\r\nz=1\r\n"},
    {"highBytesSurvive", true, "[T]\r\nh=\x80\x81\x9f\xa0\xff\r\n", "T", "k", "\x80",
     "[T]\r\nh=\x80\x81\x9f\xa0\xff\r\nk=\x80\r\n"},
    {"utf8KeepsMarkAndConvertsNames", true, "\xef\xbb\xbf[T]\r\nu=\xf0\x9f\x98\x80\r\n", "T", "\xe9", "\x80",
     "\xef\xbb\xbf[T]\r\nu=\xf0\x9f\x98\x80\r\n\xc3\xa9=\xe2\x82\xac\r\n"},
    {"utf8InvalidBecomesReplacement", true, "\xef\xbb\xbf[T]\r\na=\xe0\x80\xaf|\xc3(\r\n", "T", "k", "1",
     "\xef\xbb\xbf[T]\r\na=\xef\xbf\xbd\xef\xbf\xbd|\xef\xbf\xbd(\r\nk=1\r\n"},
    {"utf16StaysUtf16", true, std::string("\xff\xfe[\0T\0]\0\n\0", 10), "T", "k", "\x80",
     std::string("\xff\xfe[\0T\0]\0\r\0\n\0k\0=\0\xac\x20\r\0\n\0", 22)},
    {"utf16BigStaysBig", true, std::string("\xfe\xff", 2), "T", "k", "2",
     std::string("\xfe\xff\0[\0T\0]\0\r\0\n\0k\0=\0"
                 "2\0\r\0\n",
                 22)},
};

INSTANTIATE_TEST_SUITE_P(Files, Write, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The leading blank in " 1" is dropped on write, as createsFile shows, so the values read back as
// 1 and then 0; the default 5 differs from both, so a missed lookup shows up.
TEST_F(ProfileFile, WrittenValueReadsBack) {
    ASSERT_TRUE(write("Toggles", "SilencerToggle", " 1"));
    EXPECT_EQ(read("Toggles", "SilencerToggle", 5), 1u);
    ASSERT_TRUE(write("Toggles", "SilencerToggle", " 0"));
    EXPECT_EQ(read("Toggles", "SilencerToggle", 5), 0u);
}

// --- failing writes leave everything as it was ----------------------------------

TEST_F(ProfileFile, ReadOnlyFileIsNotWritten) {
    // LF line ends and blanks around '=' are what a real write would turn into CRLF form, so
    // unchanged bytes show that nothing was written.
    const std::string before = "[Toggles]\nSilencerToggle = 1\n";
    put(before);
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    EXPECT_FALSE(write("Toggles", "SilencerToggle", " 0"));
    EXPECT_EQ(get(), before);
    // One entry means no temporary file was left beside the protected one.
    EXPECT_EQ(folderEntries().size(), 1u);
}

TEST_F(ProfileFile, DirectoryWhereTheFileShouldBeFails) {
    // With a directory in the file's place, the write must fail, leave the directory as it is and
    // create no other entry.
    ASSERT_EQ(mkdir(path_.c_str(), 0755), 0);
    EXPECT_FALSE(write("Toggles", "SilencerToggle", " 0"));
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(folderEntries().size(), 1u);
}

TEST_F(ProfileFile, MissingFolderFailsAndCreatesNothing) {
    // The subfolder does not exist; afterwards the folder must be empty, so neither the subfolder
    // nor a temporary file was made.
    const std::string inMissing = dir_ + "/nosuch/Brassfit.ini";
    EXPECT_FALSE(profileWriteString(inMissing.c_str(), "T", "k", "1"));
    EXPECT_TRUE(folderEntries().empty());
}

// A null section, key or value makes the write return false, and a null section, key or path makes
// the read return its default of 4; the final byte check shows no refused call touched the file.
TEST_F(ProfileFile, NullArgumentsAreRefused) {
    put("[T]\r\nk=1\r\n");
    EXPECT_FALSE(write(nullptr, "k", "2"));
    EXPECT_FALSE(write("T", nullptr, "2"));
    EXPECT_FALSE(write("T", "k", nullptr));
    EXPECT_FALSE(profileWriteString(nullptr, "T", "k", "2"));
    EXPECT_EQ(read(nullptr, "k", 4), 4u);
    EXPECT_EQ(read("T", nullptr, 4), 4u);
    EXPECT_EQ(profileReadInt(nullptr, "T", "k", 4), 4u);
    EXPECT_EQ(get(), "[T]\r\nk=1\r\n");
}

// --- the file itself after a write --------------------------------------------

TEST_F(ProfileFile, PermissionBitsKeptAndNoTemporaryLeft) {
    put("[T]\r\nk=1\r\n");
    // 0640 is not the fixture's usual mode, so the check below shows that the rewrite kept the
    // file's permission bits.
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    ASSERT_TRUE(write("T", "k", "2"));
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Exactly one name is left in the folder, so nothing else the write may have used remains.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Brassfit.ini"});
}

TEST_F(ProfileFile, WriteThroughSymlinkUpdatesTarget) {
    const std::string real = dir_ + "/real.ini";
    {
        std::FILE* f = std::fopen(real.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("[T]\r\nk=1\r\n", f);
        std::fclose(f);
    }
    // The link target is relative and resolves against the link's own folder, so it points at
    // real.ini beside it.
    ASSERT_EQ(symlink("real.ini", path_.c_str()), 0);
    ASSERT_TRUE(write("T", "k", "2"));
    struct stat st {};
    // lstat does not follow the link, so this checks that path_ is still a symlink after the write
    // rather than a file put in its place.
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(profileReadInt(real.c_str(), "T", "k", 0), 2u);
}

// Random bytes shaped like INI text: nothing may crash, and a key written
// under a name the garbage cannot hold must read back.
TEST_F(ProfileFile, GarbageFilesSurviveReadAndWrite) {
    // A fixed seed gives the same bytes on every run, so the round number in a failure message is
    // enough to reproduce it.
    std::mt19937 rng(20240611);
    // Bytes that steer the parser, so garbage hits headers, keys and values often.
    const char kAlphabet[] = "[]=;\"' \t\r\n\x1a\0\x80\xff\xc3\xa9kKtT015x";
    // sizeof counts the NUL that ends the literal, so one is taken off; the embedded \0 stays in
    // the alphabet, which construction by strlen would have dropped.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    // Byte-order marks, so every decoder gets garbage too.
    const char* marks[] = {"", "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff"};
    for (int round = 0; round < 300; ++round) {
        // Each round starts with no mark, a UTF-8 mark, or a little- or big-endian UTF-16 mark,
        // picked at random.
        std::string file = marks[rng() % 4];
        // Between 0 and 1999 bytes follow the mark.
        const size_t len = rng() % 2000;
        for (size_t i = 0; i < len; ++i) {
            // About one byte in four is fully random; the rest come from the alphabet.
            file += (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        }
        put(file);
        // These results are not checked; the two reads only have to finish without crashing.
        read("T", "k");
        read("", "k");
        // The value is written with a leading blank that the write drops, so it must read back as
        // exactly 123.
        ASSERT_TRUE(write("Garbage", "Probe", " 123")) << "round " << round;
        ASSERT_EQ(read("Garbage", "Probe"), 123u) << "round " << round;
        const std::string afterFirst = get();
        // This value equals the stored one once the blank is gone, so the file must stay byte for
        // byte as the first write left it, as sameValueLeavesFileAlone expects.
        ASSERT_TRUE(write("Garbage", "Probe", "123"));
        ASSERT_EQ(get(), afterFirst) << "round " << round;
    }
}

}  // namespace
