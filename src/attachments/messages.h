// The toggles' status messages in a language: each kind's own words, and the
// form that names the component in the game's words.
#pragma once

#include <stdint.h>

#include "src/attachments/attachment_kind.h"
#include "src/screen/status_message.h"
#include "src/words/language.h"

enum class KindEvent { Attached, Removed, NoFit };

// The kind's own words for the event.
StatusText kindMessage(Language language, AttachmentKind kind, KindEvent event);
// The named form around the name ("Holographic Sight Attached"); the name
// is at most LongestComponentName bytes, so the message always fits whole.
StatusText namedMessage(Language language, bool attached, const char* name);
// The plugin's own name of a tint the game names not: "Tint 33", number 1..64.
StatusText tintNumberMessage(Language language, int32_t number);
// A tint select on a weapon with none ([Messages] NoFit).
StatusText noTintsMessage(Language language);
