// INI reading and writing with the observable behaviour of the Windows
// profile calls. Every rule here was taken from running the real calls
// (tests/profile/cases holds the cases that pin them down).
//
// Text is handled as UTF-16 code units whatever the file encoding, because
// the real calls work that way: a file with a UTF-8 or UTF-16 byte-order
// mark is decoded, one without is taken as Windows-1252, and the names and
// values passed in are Windows-1252 too.
#include "sim/profile/profile_ini.h"

#include "sim/wide_text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Units = std::u16string;

enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

// Unicode values of the Windows-1252 bytes 0x80..0x9f; the five bytes the
// code page leaves undefined map to the same value, as the real calls do.
const char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// How many characters of a value the integer read looks at: the real call
// reads the value into a 30-character buffer before converting it.
const size_t kIntChars = 29;

struct Entry {
    Units key;
    bool hasValue = false;  // false for a line without '=' (comments included)
    Units value;
};

struct Section {
    Units name;  // empty for the part before the first header
    std::vector<Entry> entries;
};

struct Document {
    Encoding encoding = Encoding::Ansi;
    // sections[0] is always the headerless part, so a lookup of the empty
    // name finds it before any "[ ]" section, as the real calls do.
    std::vector<Section> sections{Section{}};
};

// The real calls trim these around lines, names and values; CR and LF only
// show up here inside names and values passed in by the caller.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x1a;
}

Units trimLeft(const Units& s) {
    size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    return s.substr(b);
}

Units trim(const Units& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Names and values are C strings inside the real calls: a NUL in the file
// ends them, and the rest of that piece of the line is lost on a rewrite.
Units cutAtNul(const Units& s) {
    size_t nul = s.find(char16_t(0));
    return nul == Units::npos ? s : s.substr(0, nul);
}

char16_t foldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// Only ASCII letters compare without regard to case; accented letters must match exactly.
bool sameName(const Units& a, const Units& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    }
    return true;
}

char16_t ansiToUnit(unsigned char b) { return (b >= 0x80 && b < 0xa0) ? kAnsiHigh[b - 0x80] : char16_t(b); }

Units fromAnsi(const char* s) {
    Units out;
    for (; *s; ++s) out += ansiToUnit(static_cast<unsigned char>(*s));
    return out;
}

unsigned char unitToAnsi(char16_t u) {
    if (u < 0x80 || (u >= 0xa0 && u <= 0xff)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kAnsiHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
    }
    return '?';  // not reachable: ANSI documents only hold units that came from ANSI bytes
}

void appendCodePoint(Units& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += char16_t(0xD800 + (cp >> 10));
        out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
        out += char16_t(cp);
    }
}

bool isContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Bad sequences become U+FFFD the way the real calls split them: a lead byte
// followed by a continuation byte outside its allowed range is one
// replacement for both bytes, a truncated sequence is one replacement.
Units decodeUtf8(const std::string& bytes, size_t start) {
    Units out;
    const size_t n = bytes.size();
    size_t i = start;
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out += char16_t(b);
            ++i;
            continue;
        }
        int need = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) need = 1;
        else if (b == 0xE0) need = 2, lo = 0xA0;
        else if (b == 0xED) need = 2, hi = 0x9F;
        else if (b >= 0xE1 && b <= 0xEF) need = 2;
        else if (b == 0xF0) need = 3, lo = 0x90;
        else if (b >= 0xF1 && b <= 0xF3) need = 3;
        else if (b == 0xF4) need = 3, hi = 0x8F;
        if (need == 0 || i + 1 >= n || !isContinuation(static_cast<unsigned char>(bytes[i + 1]))) {
            out += char16_t(0xFFFD);
            ++i;
            continue;
        }
        unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < lo || second > hi) {
            out += char16_t(0xFFFD);
            i += 2;
            continue;
        }
        char32_t cp = (b & (0x3F >> need)) << 6 | (second & 0x3F);
        size_t j = i + 2;
        int got = 1;
        while (got < need && j < n && isContinuation(static_cast<unsigned char>(bytes[j]))) {
            cp = cp << 6 | (static_cast<unsigned char>(bytes[j]) & 0x3F);
            ++j;
            ++got;
        }
        if (got < need) out += char16_t(0xFFFD);
        else appendCodePoint(out, cp);
        i = j;
    }
    return out;
}

Units decode(const std::string& bytes, Encoding& encoding) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        encoding = Encoding::Utf8;
        return decodeUtf8(bytes, 3);
    }
    if (bytes.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) {
        const bool little = at(0) == 0xFF;
        encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
        Units out;
        size_t i = 2;
        for (; i + 1 < bytes.size(); i += 2) {
            out += little ? char16_t(at(i) | at(i + 1) << 8) : char16_t(at(i) << 8 | at(i + 1));
        }
        // A stray last byte of an odd-length file still counts as a character.
        if (i < bytes.size()) out += char16_t(at(i));
        return out;
    }
    encoding = Encoding::Ansi;
    Units out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) out += ansiToUnit(b);
    return out;
}

std::string encode(const Units& text, Encoding encoding) {
    std::string out;
    switch (encoding) {
        case Encoding::Ansi:
            out.reserve(text.size());
            for (char16_t u : text) out += static_cast<char>(unitToAnsi(u));
            break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            const bool little = encoding == Encoding::Utf16Le;
            out = little ? "\xFF\xFE" : "\xFE\xFF";
            for (char16_t u : text) {
                char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
                out += little ? low : high;
                out += little ? high : low;
            }
            break;
        }
        case Encoding::Utf8:
            // A lone surrogate is not reachable from a UTF-8 file; U+FFFD keeps the output valid anyway.
            out = "\xEF\xBB\xBF" + wide::toUtf8(text);
            break;
    }
    return out;
}

// CR and LF each end a line; blank lines vanish. A line is a header only
// when it starts with '[' and has a ']' somewhere: the name runs to the last
// ']' and anything after it is dropped. Any other line is an entry, split
// at its first '='; comment lines are entries too, as in the real calls.
Document parse(const Units& text) {
    Document doc;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        Units line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        if (line[0] == u'[') {
            size_t close = line.rfind(u']');
            if (close != Units::npos) {
                doc.sections.push_back(Section{cutAtNul(trim(line.substr(1, close - 1))), {}});
                continue;
            }
        }
        Entry entry;
        size_t eq = line.find(u'=');
        if (eq == Units::npos) {
            entry.key = cutAtNul(line);
        } else {
            entry.key = cutAtNul(trim(line.substr(0, eq)));
            entry.hasValue = true;
            entry.value = cutAtNul(trim(line.substr(eq + 1)));
        }
        doc.sections.back().entries.push_back(std::move(entry));
    }
    return doc;
}

Units serialize(const Document& doc) {
    Units out;
    for (const Section& section : doc.sections) {
        // A section whose name is empty loses its header, so "[ ]" merges
        // into whatever comes before it once the file is rewritten.
        if (!section.name.empty()) out += u'[' + section.name + u"]\r\n";
        for (const Entry& entry : section.entries) {
            out += entry.key;
            if (entry.hasValue) out += u'=' + entry.value;
            out += u"\r\n";
        }
    }
    return out;
}

// Only the first section of a name counts, and in it only the first key:
// later duplicates are never read nor written.
Section* findSection(Document& doc, const Units& name) {
    for (Section& section : doc.sections) {
        if (sameName(section.name, name)) return &section;
    }
    return nullptr;
}

Entry* findEntry(Section& section, const Units& key) {
    for (Entry& entry : section.entries) {
        if (sameName(entry.key, key)) return &entry;
    }
    return nullptr;
}

struct FileInfo {
    bool exists = false;
    struct stat st {};
};

// Reads a regular file whole. False for a directory, a device or a read
// error; a missing file is not an error (exists stays false).
bool loadFile(const char* path, FileInfo& info, std::string& bytes) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    bool ok = ::fstat(fd, &info.st) == 0 && S_ISREG(info.st.st_mode);
    info.exists = true;
    bytes.clear();
    char buf[65536];
    while (ok) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.append(buf, static_cast<size_t>(got));
    }
    ::close(fd);
    return ok;
}

// The value as the integer read sees it: quotes of one kind around the
// whole value are dropped, then only the first characters count. A quoted
// value of exactly 29 characters keeps only 28 of them, as in the real call.
Units intView(const Units& value) {
    const size_t len = value.size();
    if (len >= 2 && (value[0] == u'"' || value[0] == u'\'') && value[len - 1] == value[0]) {
        size_t inner = len - 2;
        size_t kept = inner < kIntChars ? inner : (inner == kIntChars ? kIntChars - 1 : kIntChars);
        return value.substr(1, kept);
    }
    return value.substr(0, kIntChars);
}

// Leading control characters and blanks, one sign, a lowercase 0x, 0o or
// 0b prefix, then digits up to the first that does not fit; it wraps modulo
// 2^32 instead of saturating, and gives 0 when there are no digits.
unsigned int parseInt(const Units& s) {
    size_t i = 0;
    while (i < s.size() && s[i] >= 1 && s[i] <= 0x20) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    unsigned int base = 10;
    if (i + 1 < s.size() && s[i] == u'0') {
        if (s[i + 1] == u'x') base = 16;
        else if (s[i + 1] == u'o') base = 8;
        else if (s[i + 1] == u'b') base = 2;
        if (base != 10) i += 2;
    }
    unsigned int value = 0;
    for (; i < s.size(); ++i) {
        char16_t c = s[i];
        unsigned int digit;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        else break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Replaces the file in one rename so a failed write never leaves it
// truncated or half written; an existing file keeps its permission bits.
bool replaceFile(const char* path, const FileInfo& info, const std::string& bytes) {
    std::string target = path;
    if (info.exists) {
        // A read-only file stays unwritten even for root, like the read-only attribute.
        if (::access(path, W_OK) != 0 || (info.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
        // Write through a symlink instead of replacing the link itself.
        if (char* real = ::realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    int fd = -1;
    std::string temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
        // 0666 lets the umask decide for a new file, as any other created file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    if (ok && info.exists) {
        ok = ::fchmod(fd, info.st.st_mode & 07777) == 0;
        if (ok && ::fchown(fd, info.st.st_uid, info.st.st_gid) != 0) {
            // Only root may hand the file back to another owner; keeping ours is fine.
        }
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

unsigned int readInt(const char* path, const char* section, const char* key, int defaultValue) {
    const unsigned int fallback = static_cast<unsigned int>(defaultValue);
    if (!path || !section || !key) return fallback;
    FileInfo info;
    std::string bytes;
    if (!loadFile(path, info, bytes) || !info.exists) return fallback;
    Encoding encoding;
    Document doc = parse(decode(bytes, encoding));
    Section* found = findSection(doc, trim(fromAnsi(section)));
    Entry* entry = found ? findEntry(*found, trim(fromAnsi(key))) : nullptr;
    if (!entry || !entry->hasValue) return fallback;
    Units view = intView(entry->value);
    return view.empty() ? fallback : parseInt(view);
}

bool writeString(const char* path, const char* section, const char* key, const char* value) {
    if (!path || !section || !key || !value) return false;
    FileInfo info;
    std::string bytes;
    if (!loadFile(path, info, bytes)) return false;
    Document doc;
    if (info.exists) {
        Encoding encoding;
        Units text = decode(bytes, encoding);
        doc = parse(text);
        doc.encoding = encoding;
    }

    // Only leading blanks go: a trailing one stays in what gets written.
    const Units sectionName = fromAnsi(section);
    const Units keyName = fromAnsi(key);
    const Units newValue = trimLeft(fromAnsi(value));

    Section* target = findSection(doc, trim(sectionName));
    if (!target) {
        doc.sections.push_back(Section{trimLeft(sectionName), {}});
        target = &doc.sections.back();
    }
    if (Entry* entry = findEntry(*target, trim(keyName))) {
        // The same value again leaves the file alone, untidy lines and all.
        if (entry->hasValue && entry->value == newValue) return true;
        entry->hasValue = true;
        entry->value = newValue;
    } else {
        target->entries.push_back(Entry{trimLeft(keyName), true, newValue});
    }
    return replaceFile(path, info, encode(serialize(doc), doc.encoding));
}

}  // namespace

unsigned int profileReadInt(const char* path, const char* section, const char* key, int defaultValue) {
    try {
        return readInt(path, section, key, defaultValue);
    } catch (...) {
        // Out of memory on a huge file: answer as for an unreadable one.
        return static_cast<unsigned int>(defaultValue);
    }
}

bool profileWriteString(const char* path, const char* section, const char* key, const char* value) {
    try {
        return writeString(path, section, key, value);
    } catch (...) {
        return false;
    }
}
