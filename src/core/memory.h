// Byte copy and fill, the DLL's memcpy and memset: it links no C runtime,
// and the compiler may still call those two for a large copy or fill.
#pragma once

#include <stddef.h>

// Copies count bytes from from to to (which must not overlap); answers to.
void* copyBytes(void* to, const void* from, size_t count);
// Sets count bytes at to to value, taken as an unsigned char; answers to.
void* fillBytes(void* to, int value, size_t count);
