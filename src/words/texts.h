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
    LiveryAttached,
    LiveryRemoved,
    NoLivery,
    MuzzleAttached,
    MuzzleRemoved,
    NoMuzzle,
    BarrelAttached,
    BarrelRemoved,
    NoBarrel,
    // The messages that name the component in the game's words ([Messages]
    // Names): the table writes %s where the name goes.
    NamedAttached,
    NamedRemoved,
    // The plugin's own name of a tint, or of a livery's colour, the game names
    // not ("Tint 33", "Color 7"): %s is its number.
    TintNumbered,
    ColorNumbered,
    // Menu row 0's write refused ([Messages] NotSaved).
    SettingNotSaved,
    // A tint select on a weapon with none, and a livery colour select that
    // finds none: the weapon takes no colours, no livery is on, or the one on
    // takes none ([Messages] NoFit).
    NoTints,
    NoColorsForWeapon,
    LiveryFirst,
    NoColorsForLivery,
    // The menu's row captions, and the marks after them; rows 0 to 5, top to bottom.
    SilencerHotkeyRow,
    SilencerRow,
    MagazineRow,
    GripRow,
    FlashlightRow,
    ScopeRow,
    // The finish's rows, with [Menu] Finish: the tint, the livery and the livery's colour.
    TintRow,
    LiveryRow,
    LiveryColorRow,
    // The rows of a Mk II weapon's upgrades, with [Menu] Upgrades: the muzzle and barrel attachments.
    MuzzleRow,
    BarrelRow,
    OnMark,
    OffMark,
};

// Counted from the last text, so a text added at the end is counted too.
constexpr size_t TextCount = static_cast<size_t>(TextId::OffMark) + 1;

// The text, NUL-terminated UTF-8. For a form with %s, its part before what goes there.
const char* textIn(Language language, TextId id);

// A form's two parts around what goes in place of its %s (a component's
// name, a tint's or a colour's number), either of which may be empty.
struct NamedForm {
    const char* beforeName;
    const char* afterName;
};
// The form's parts: NamedAttached, NamedRemoved, TintNumbered or ColorNumbered.
NamedForm formParts(Language language, TextId form);
NamedForm namedForm(Language language, bool attached);
