// UTF-16, as the wide Windows calls take names, to and from UTF-8, as the
// hosts keep and print them. Both hosts and the scenarios share it; free of
// any OS interface.
#pragma once

#include <cstddef>
#include <string>

namespace wide {

// The UTF-8 of UTF-16 text; a lone surrogate becomes U+FFFD, as it has no UTF-8 of its own.
inline std::string toUtf8(const std::u16string& text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        if (code >= 0xD800 && code < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// A NUL-terminated UTF-16 name as the plugin hands it over; empty for none.
inline std::string toUtf8(const char16_t* text) {
    return text != nullptr ? toUtf8(std::u16string(text)) : std::string();
}

// The UTF-16 of UTF-8 text; a byte that starts no character becomes U+FFFD.
inline std::u16string fromUtf8(const std::string& text) {
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
        bool whole = length != 0 && at + length <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t i = 1; whole && i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            whole = next >> 6 == 0x2;
            code = code << 6 | (next & 0x3F);
        }
        if (!whole) {
            out += u'\uFFFD';
            ++at;
            continue;
        }
        at += length;
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

}  // namespace wide
