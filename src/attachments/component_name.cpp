#include "src/attachments/component_name.h"

#include <stdint.h>

#include "src/core/natives.h"

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How many bytes a UTF-8 sequence that starts with lead has; 1 for a byte
// that starts none, so it is kept as it is.
size_t sequenceLength(char lead) {
    const unsigned char byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF7) return 4;
    if (byte >= 0xE0) return byte <= 0xEF ? 3 : 1;
    if (byte >= 0xC0) return 2;
    return 1;
}

// The length of the text without a last character the cut left short.
size_t wholeCharacters(const ComponentName& name) {
    const char* text = name.c_str();
    const size_t size = name.size();
    // A lead byte has at most three continuation bytes after it.
    size_t start = size;
    while (start > 0 && size - start < 4 && isContinuation(text[start - 1])) --start;
    if (start == 0) return size;
    --start;
    return size - start < sequenceLength(text[start]) ? start : size;
}

}  // namespace

ComponentName gameComponentName(const char* labelKey) {
    ComponentName name;
    if (labelExists(labelKey) == 0) return name;
    const uint64_t address = labelText(labelKey);
    if (address == 0) return name;
    // Byte by byte up to the NUL or the capacity: the game promises no more
    // readable bytes than that, and no NUL within them.
    name.appendTruncated(reinterpret_cast<const char*>(static_cast<uintptr_t>(address)));
    name.cut(wholeCharacters(name));
    return name;
}
