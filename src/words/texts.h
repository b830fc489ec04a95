// Every text the plugin shows, in each of the game's languages, from the
// one table in texts.cpp.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "src/words/language.h"

enum class TextId : uint8_t {
    // Each kind's status messages: put on, taken off, and nothing of it fits ([Messages] NoFit).
    SilencerAttached,
    SilencerRemoved,
    NoSilencer,
    MagazineAttached,
    MagazineRemoved,
    NoMagazine,
    GripAttached,
    GripRemoved,
    NoGrip,
    FlashlightAttached,
    FlashlightRemoved,
    NoFlashlight,
    ScopeAttached,
    ScopeRemoved,
    NoScope,
    // The messages that name the component in the game's words ([Messages]
    // Names): the table writes %s where the name goes.
    NamedAttached,
    NamedRemoved,
    // Menu row 0's write refused ([Messages] NotSaved).
    SettingNotSaved,
    // The menu's row captions, top to bottom, and the marks after them.
    SilencerHotkeyRow,
    SilencerRow,
    MagazineRow,
    GripRow,
    FlashlightRow,
    ScopeRow,
    OnMark,
    OffMark,
};

constexpr size_t TextCount = 26;

// The text, NUL-terminated UTF-8. For a named form, its part before the name.
const char* textIn(Language language, TextId id);

// A named form's two parts, either of which may be empty.
struct NamedForm {
    const char* beforeName;
    const char* afterName;
};
NamedForm namedForm(Language language, bool attached);
