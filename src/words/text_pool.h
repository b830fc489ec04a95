// A table of texts, one row per text and language, made at compile time into
// one block of bytes and a table of 16-bit offsets into it: no pointer per
// text for the loader to relocate, and a text that two languages share (a
// word both Spanish editions use) stored once. The rows' own pointers live
// only while the compiler builds the block; none reaches the DLL.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace textpool {

struct Row {
    uint8_t language;
    uint8_t id;
    const char* text;
};

// Where a named form's name goes; the block keeps a NUL in its place.
constexpr char NameMark[] = "%s";
constexpr size_t NameMarkLength = sizeof NameMark - 1;

constexpr size_t lengthOf(const char* text) {
    size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

constexpr bool nameMarkAt(const char* text, size_t at) { return text[at] == '%' && text[at + 1] == 's'; }

constexpr size_t nameMarksIn(const char* text) {
    size_t marks = 0;
    for (size_t at = 0; text[at] != '\0'; ++at)
        if (nameMarkAt(text, at)) ++marks;
    return marks;
}

constexpr bool sameText(const char* a, const char* b) {
    size_t at = 0;
    while (a[at] != '\0' && a[at] == b[at]) ++at;
    return a[at] == b[at];
}

// The earlier row with the same id and text, whose bytes this row shares; Rows when none.
template <size_t Rows>
constexpr size_t sharedWith(const Row (&rows)[Rows], size_t row) {
    for (size_t earlier = 0; earlier < row; ++earlier)
        if (rows[earlier].id == rows[row].id && sameText(rows[earlier].text, rows[row].text)) return earlier;
    return Rows;
}

// The bytes a row takes in the block: its text, its name mark as one NUL, its own NUL.
constexpr size_t storedBytes(const char* text) { return lengthOf(text) + 1 - nameMarksIn(text) * (NameMarkLength - 1); }

template <size_t Rows>
constexpr size_t blockBytes(const Row (&rows)[Rows]) {
    size_t bytes = 0;
    for (size_t row = 0; row < Rows; ++row)
        if (sharedWith(rows, row) == Rows) bytes += storedBytes(rows[row].text);
    return bytes;
}

template <size_t Languages, size_t Ids, size_t Bytes>
struct Pool {
    char bytes[Bytes];
    uint16_t at[Languages][Ids];
};

template <size_t Languages, size_t Ids, size_t Bytes, size_t Rows>
constexpr Pool<Languages, Ids, Bytes> build(const Row (&rows)[Rows]) {
    static_assert(Bytes <= 0x10000, "every offset must fit 16 bits");
    Pool<Languages, Ids, Bytes> pool{};
    size_t end = 0;
    for (size_t row = 0; row < Rows; ++row) {
        const Row& text = rows[row];
        const size_t shared = sharedWith(rows, row);
        if (shared != Rows) {
            pool.at[text.language][text.id] = pool.at[rows[shared].language][rows[shared].id];
            continue;
        }
        pool.at[text.language][text.id] = static_cast<uint16_t>(end);
        for (size_t at = 0; text.text[at] != '\0'; ++at) {
            const bool mark = nameMarkAt(text.text, at);
            pool.bytes[end++] = mark ? '\0' : text.text[at];
            if (mark) at += NameMarkLength - 1;
        }
        pool.bytes[end++] = '\0';
    }
    return pool;
}

// The checks a table must pass; each answers the index of the first row
// that fails, or -1, so a failed static_assert shows which row it is.

// Every language has every id once: answers language * Ids + id of the
// first pair with no row or several.
template <size_t Languages, size_t Ids, size_t Rows>
constexpr long firstPairNotOnce(const Row (&rows)[Rows]) {
    for (size_t language = 0; language < Languages; ++language)
        for (size_t id = 0; id < Ids; ++id) {
            size_t count = 0;
            for (const Row& row : rows) count += row.language == language && row.id == id;
            if (count != 1) return static_cast<long>(language * Ids + id);
        }
    return -1;
}

// Valid UTF-8: no stray continuation, no overlong form, no surrogate, nothing above U+10FFFF.
constexpr bool validUtf8(const char* text) {
    for (size_t at = 0; text[at] != '\0';) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        if (length == 0) return false;
        uint32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80) return false;
            character = (character << 6) | (next & 0x3F);
        }
        const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

// No control character, and no '~': the host reads "~x~" as a formatting code.
constexpr bool plainText(const char* text) {
    for (size_t at = 0; text[at] != '\0'; ++at) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F || byte == '~') return false;
    }
    return true;
}

template <size_t Rows>
constexpr long firstNotPlainUtf8(const Row (&rows)[Rows]) {
    for (size_t row = 0; row < Rows; ++row)
        if (!validUtf8(rows[row].text) || !plainText(rows[row].text)) return static_cast<long>(row);
    return -1;
}

// room(id): the most bytes the id's text may have, its name mark not counted.
template <size_t Rows>
constexpr long firstTooLong(const Row (&rows)[Rows], size_t (*room)(uint8_t id)) {
    for (size_t row = 0; row < Rows; ++row)
        if (lengthOf(rows[row].text) - nameMarksIn(rows[row].text) * NameMarkLength > room(rows[row].id))
            return static_cast<long>(row);
    return -1;
}

// named(id): whether the id's text names the component, with one mark; no other text has one.
template <size_t Rows>
constexpr long firstWrongNameMarks(const Row (&rows)[Rows], bool (*named)(uint8_t id)) {
    for (size_t row = 0; row < Rows; ++row)
        if (nameMarksIn(rows[row].text) != (named(rows[row].id) ? 1 : 0)) return static_cast<long>(row);
    return -1;
}

// No text empty.
template <size_t Rows>
constexpr long firstEmpty(const Row (&rows)[Rows]) {
    for (size_t row = 0; row < Rows; ++row)
        if (rows[row].text[0] == '\0') return static_cast<long>(row);
    return -1;
}

}  // namespace textpool
