// The words of a line and the quoted strings among them, as scenario files
// and the profile probe cases write them (tests/scenarios/README.md, "Strings"),
// and as the hosts' call records quote bytes back (sim/native_call.cpp), so a
// trace can be pasted into an expectation. Header-only plain C++17, so the
// Windows profile probe can include it too.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace lexer {

// A malformed string; what() says what is wrong, without the place.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;     // a quoted string's bytes, its escapes taken
    bool quoted = false;  // written as "..."
};

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at text[pos] == '"'; leaves pos after the
// closing quote. Escapes: \\ \" \r \n \t \s (blank) \0 \xHH.
inline std::string quoted(const std::string& text, size_t& pos) {
    std::string out;
    ++pos;
    while (pos < text.size() && text[pos] != '"') {
        char c = text[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos >= text.size()) throw Error("unfinished escape");
        char e = text[pos++];
        switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 's': out += ' '; break;
            case '0': out += '\0'; break;
            case 'x': {
                if (pos + 1 >= text.size() || hexDigit(text[pos]) < 0 || hexDigit(text[pos + 1]) < 0)
                    throw Error("\\x needs two hexadecimal digits");
                out += static_cast<char>(hexDigit(text[pos]) * 16 + hexDigit(text[pos + 1]));
                pos += 2;
                break;
            }
            default: throw Error(std::string("unknown escape \\") + e);
        }
    }
    if (pos >= text.size()) throw Error("unterminated string");
    ++pos;
    return out;
}

// Blank-separated words; a word starting with '"' is a quoted string.
inline std::vector<Token> tokens(const std::string& text) {
    std::vector<Token> out;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t') {
            ++pos;
            continue;
        }
        Token token;
        if (text[pos] == '"') {
            token.text = quoted(text, pos);
            token.quoted = true;
        } else {
            size_t end = pos;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
            token.text = text.substr(pos, end - pos);
            pos = end;
        }
        out.push_back(token);
    }
    return out;
}

// Bytes written the way a quoted string reads them back, without the quotes.
inline std::string escaped(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace lexer
