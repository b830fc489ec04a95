#include "src/attachments/component_name.h"

#include <stdint.h>

#include "src/attachments/messages.h"
#include "src/core/natives.h"
#include "src/core/utf8.h"

namespace {

// The length of the text without a last character the cut left short.
template <size_t Capacity>
size_t wholeCharacters(const FixedText<Capacity>& name) {
    const char* text = name.c_str();
    const size_t size = name.size();
    // A lead byte has at most three continuation bytes after it.
    size_t start = size;
    while (start > 0 && size - start < 4 && isUtf8Continuation(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == 0) return size;
    --start;
    return size - start < utf8SequenceLength(static_cast<unsigned char>(text[start])) ? start : size;
}

template <size_t Capacity>
FixedText<Capacity> gameLabelText(const char* labelKey) {
    FixedText<Capacity> name;
    if (labelExists(labelKey) == 0) return name;
    const uint64_t address = labelText(labelKey);
    if (address == 0) return name;
    // Byte by byte up to the NUL or the capacity: the game promises no more
    // readable bytes than that, and no NUL within them.
    name.appendTruncated(reinterpret_cast<const char*>(static_cast<uintptr_t>(address)));
    name.cut(wholeCharacters(name));
    return name;
}

}  // namespace

ComponentName gameComponentName(const char* labelKey) { return gameLabelText<LongestComponentName>(labelKey); }

StatusText gameFinishName(const char* labelKey) { return gameLabelText<LongestStatus>(labelKey); }

void showFinishName(const char* labelKey, TextId numberedForm, int32_t number) {
    const StatusText name = labelKey[0] != '\0' ? gameFinishName(labelKey) : StatusText();
    showStatus(name.size() != 0 ? name : numberedMessage(textLanguage, numberedForm, number));
}

NumberedLabelKey numberedLabelKey(LabelKey stem, uint32_t number) {
    NumberedLabelKey key = NumberedLabelKey::truncated(labelKeyText(stem));
    key.appendNumber(number);
    return key;
}
