// A component's or a tint's name as the game gives it, in the player's
// language, from the text label the plugin keeps or makes for it.
#pragma once

#include "src/core/fixed_text.h"
#include "src/screen/status_message.h"

using ComponentName = FixedText<LongestComponentName>;

// Asks the game now, every time (the player may have changed its language):
// labelExists(labelKey), and only then labelText(labelKey). The text is
// copied at once, at most LongestComponentName bytes, and cut back to its
// last whole UTF-8 character. Empty when the game lacks the label, answers
// no text, or its text is empty.
ComponentName gameComponentName(const char* labelKey);
// The same for a tint's name, which is the whole message: as much of it as
// a message holds.
StatusText gameTintName(const char* labelKey);
