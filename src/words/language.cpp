#include "src/words/language.h"

#include "src/core/log_file.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

// The language of every text shown from now on; American until the game says otherwise.
Language textLanguage = Language::American;
// Whether the game was asked its language in the frame now running.
bool languageAskedThisFrame = false;

namespace {

// The id the game answered, and whether the texts took it (an id the game
// does not have gives 0), in the event that asked.
void logLanguage(int32_t answered, bool taken) {
    logText("  language ");
    logNumber(answered);
    if (!taken) logText(", an id the game does not have: 0");
    logLineEnd();
}

}  // namespace

void followGameLanguage() {
    if (!settings.gameLanguage || languageAskedThisFrame) return;
    languageAskedThisFrame = true;
    const int32_t id = gameLanguage();
    const bool known = id >= 0 && id < static_cast<int32_t>(LanguageCount);
    textLanguage = known ? static_cast<Language>(id) : Language::American;
    // Inside a toggle or a refused write this joins its lines; at the menu's opening it writes nothing.
    logLanguage(id, known);
}

void endLanguageFrame() { languageAskedThisFrame = false; }
