// A component's or a tint's name as the game gives it, in the player's
// language, from the text label the plugin keeps or makes for it.
#pragma once

#include "src/attachments/label_keys.h"
#include "src/core/fixed_text.h"
#include "src/screen/status_message.h"
#include "src/words/texts.h"

using ComponentName = FixedText<LongestComponentName>;

// A numbered label key, as the game names its tints and camo colours:
// room for the longest, "WCT_C_TINT_31", and its NUL.
using NumberedLabelKey = FixedText<16>;
// stem's text followed by number in decimal (WCT_TINT_ and 31: "WCT_TINT_31").
NumberedLabelKey numberedLabelKey(LabelKey stem, uint32_t number);

// Asks the game now, every time (the player may have changed its language):
// labelExists(labelKey), and only then labelText(labelKey). The text is
// copied at once, at most LongestComponentName bytes, and cut back to its
// last whole UTF-8 character. Empty when the game lacks the label, answers
// no text, or its text is empty.
ComponentName gameComponentName(const char* labelKey);
// The same for the name of a finish, a tint or a camo colour, which is the
// whole message: as much of it as a message holds.
StatusText gameFinishName(const char* labelKey);
// Shows the message that names a tint or a camo colour: the game's name
// under labelKey (none is asked for an empty key), or where the game has none
// the plugin's numbered form with number ("Tint 33"), in the player's language.
void showFinishName(const char* labelKey, TextId numberedForm, int32_t number);
