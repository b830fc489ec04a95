// The language the plugin's texts are shown in. With [Messages]
// GameLanguage it is the game's own, asked of the game only where a text is
// about to change: in the frame the menu opens and before a status message,
// once in a frame at most, so an idle frame asks nothing. Otherwise, and
// until the game is first asked, it is American English, the plugin's words
// of old.
#pragma once

#include <stddef.h>
#include <stdint.h>

// By the id the game's language native answers.
enum class Language : uint8_t {
    American,
    French,
    German,
    Italian,
    Spanish,
    Brazilian,
    Polish,
    Russian,
    Korean,
    ChineseTraditional,
    Japanese,
    Mexican,
    ChineseSimplified,
};

constexpr size_t LanguageCount = 13;

extern Language textLanguage;
extern bool languageAskedThisFrame;

// With [Messages] GameLanguage, and unless this frame asked already: asks
// the game and takes its answer as textLanguage (an id it does not know as
// American). Otherwise does nothing.
void followGameLanguage();
// Called once a frame is over, so the next one may ask again.
void endLanguageFrame();
