// The game's own texts of the components' name labels in each of its
// thirteen languages, as sim/data/component_names.tsv has them: the world
// hands them out in the language it is set to, and the tests check the
// plugin's words against them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/vocabulary.h"

// The data file's bytes, built in (component_names.cpp.in).
extern const char* const ComponentNamesTsv;

struct GameLabelTexts {
    std::string key;
    std::array<std::string, vocab::LanguageCount> texts;  // by language id
};

// Every label key of the data file, in its order. Throws std::runtime_error
// on a line without a text for every language.
const std::vector<GameLabelTexts>& gameLabelTexts();
// The texts of one key; throws std::out_of_range for a key the file lacks.
const GameLabelTexts& gameLabelTexts(const std::string& key);
