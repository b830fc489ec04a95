#include "src/menu/language.h"

#include "src/core/log_events.h"
#include "src/core/natives.h"
#include "src/input/settings.h"

// The language of every text shown from now on; American until the game says otherwise.
Language textLanguage = Language::American;
// Whether the game was asked its language in the frame now running.
bool languageAskedThisFrame = false;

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
