// The game's own texts of the components', the finishes' and the Mk II
// upgrades' name labels in each of its thirteen languages, as
// sim/data/component_names.tsv, finish_names.tsv and upgrade_names.tsv have
// them: the world hands them out in the language it is set to, and the
// tests check the plugin's words against them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sim/vocabulary.h"

struct GameLabelTexts {
    std::string key;
    std::array<std::string, vocab::LanguageCount> texts;  // by language id
};

// Every label key of the three files, the components' first, then the
// finishes' and the upgrades', each in its order. Throws std::runtime_error
// on a line without a text for every language.
const std::vector<GameLabelTexts>& gameLabelTexts();
// The texts of one key; throws std::out_of_range for a key the files lack.
const GameLabelTexts& gameLabelTexts(const std::string& key);
