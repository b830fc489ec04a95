// The words of one scenario line read as values: numbers, floats, keys,
// components, controls, bytes and call patterns. Every error names the file
// and line being read ("FILE:LINE: message", a ParseError).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/lexer.h"
#include "sim/scenario/scenario_format.h"

namespace scenario {

using lexer::Token;

class Lexer {
public:
    explicit Lexer(const std::string& fileName) : file_(fileName) {}

    [[noreturn]] void error(const std::string& message) const;
    void setLine(int line) { line_ = line; }

    std::vector<Token> tokens(const std::string& text) const;

    // Decimal (possibly negative, taken modulo 2^32) or 0x-hexadecimal.
    uint32_t number(const std::string& word) const;
    // As %.9g prints it, or bits:0xHHHHHHHH.
    float real(const std::string& word) const;
    uint32_t component(const std::string& word) const;
    uint32_t control(const std::string& word) const;
    uint32_t key(const std::string& word) const;
    // "menu=116": the value after NAME=.
    uint32_t namedNumber(const std::string& word, const std::string& name) const;
    // NAME, or NAME(ARG, ARG, ...), with the argument kinds the native takes.
    CallPattern call(const std::string& text) const;
    // NAME "SECTION" "KEY" "VALUE"|DEFAULT "FILE": one call to the profile functions.
    SettingsCall settingsCall(const std::vector<Token>& words) const;
    // The quoted strings from words[from] on, joined.
    std::string bytesOf(const std::vector<Token>& words, size_t from) const;

private:
    std::string quoted(const std::string& text, size_t& pos) const;

    std::string file_;
    int line_ = 0;
};

}  // namespace scenario
