// The two facts about UTF-8 that the plugin's runtime texts need: where a
// character starts and how long it is. A name cut at its capacity and a
// menu caption's width both walk a text by them.
#pragma once

#include <stddef.h>

// A byte inside a character, after its lead.
constexpr bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character that lead starts has; 1 for a byte that
// starts none, so a stray byte stands for itself.
constexpr size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
