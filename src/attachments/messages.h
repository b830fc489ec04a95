// The toggles' status messages in a language: each kind's own words, and the
// form that names the component in the game's words.
#pragma once

#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"
#include "src/words/texts.h"

enum class KindEvent { Attached, Removed, NoFit };

// The kind's own words for the event.
StatusText kindMessage(Language language, AttachmentKind kind, KindEvent event);
// The named form around the name ("Holographic Sight Attached"); the name
// is at most LongestComponentName bytes, so the message always fits whole.
StatusText namedMessage(Language language, bool attached, const char* name);
// A tint select on a weapon with none ([Messages] NoFit).
StatusText noTintsMessage(Language language);
// A numbered form (TintNumbered, ColorNumbered) with the number in place of its %s.
StatusText numberedMessage(Language language, TextId form, int32_t number);
// Whether the livery worn takes a colour, and where it does not why, in the
// order the reasons are weighed: the weapon's camos take none, no livery is
// on, or the livery on takes none.
enum class ColourFit { WeaponTakesNone, NoLivery, LiveryTakesNone, Takes };
// Why a Livery Color select found no camo to colour ([Messages] NoFit); why is not Takes.
StatusText noColourMessage(Language language, ColourFit why);
