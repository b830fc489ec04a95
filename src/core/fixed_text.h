// A short text that carries its own storage: at most Capacity bytes and the
// NUL after them, no heap. It is copied like any value, so a text handed to a
// function by value is that function's own and is gone when it returns.
// A literal that cannot fit is refused at compile time; text known only at
// run time is cut at the capacity, and the NUL always stays.
#pragma once

#include <stddef.h>
#include <stdint.h>

template <size_t Capacity>
class FixedText {
public:
    static constexpr size_t capacity = Capacity;

    constexpr FixedText() = default;

    // Implicit, so a literal can stand wherever a text is taken.
    template <size_t N>
    constexpr FixedText(const char (&literal)[N]) {  // NOLINT(google-explicit-constructor)
        append(literal);
    }

    // A text of a smaller capacity always fits.
    template <size_t Other>
    constexpr FixedText(const FixedText<Other>& shorter) {
        static_assert(Other <= Capacity, "a longer text does not fit; use truncated()");
        appendTruncated(shorter.c_str());
    }

    // Runtime text: as much of it as fits.
    static constexpr FixedText truncated(const char* text) {
        FixedText cut;
        cut.appendTruncated(text);
        return cut;
    }

    template <size_t N>
    constexpr void append(const char (&literal)[N]) {
        static_assert(N >= 1 && N - 1 <= Capacity, "the literal is longer than the text can ever hold");
        appendTruncated(literal);
    }

    // Appends up to the capacity and drops the rest.
    constexpr void appendTruncated(const char* text) {
        while (size_ < Capacity && *text != '\0') text_[size_++] = *text++;
        text_[size_] = '\0';
    }

    // Appends the number in decimal, as far as it fits.
    constexpr void appendNumber(uint32_t number) {
        char digits[10] = {};
        size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0 && size_ < Capacity) text_[size_++] = digits[--count];
        text_[size_] = '\0';
    }

    // Appends fill until the text is width bytes long (or full).
    constexpr void padTo(size_t width, char fill) {
        while (size_ < width && size_ < Capacity) text_[size_++] = fill;
        text_[size_] = '\0';
    }

    // Keeps the first size bytes (all of them when there are fewer).
    constexpr void cut(size_t size) {
        if (size >= size_) return;
        size_ = size;
        text_[size_] = '\0';
    }

    constexpr const char* c_str() const { return text_; }
    constexpr size_t size() const { return size_; }

private:
    size_t size_ = 0;
    char text_[Capacity + 1] = {};
};
