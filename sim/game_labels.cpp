/*
 * Joins the rows of the three name files into one table, built once on first use, and finds a key
 * by a linear scan of that table.
 */
#include "sim/game_labels.h"

#include <stdexcept>

#include "sim/game_data.h"

namespace {

// Appends each row to labels. Column 0 is the key, and column 1 + i is the text for language id i.
void read(std::vector<GameLabelTexts>& labels, const char* tsv, const char* fileName) {
    for (const auto& row : dataRows(tsv, fileName, "label_key", 1 + vocab::LanguageCount)) {
        GameLabelTexts label;
        label.key = row[0];
        for (size_t language = 0; language < vocab::LanguageCount; ++language)
            label.texts[language] = row[1 + language];
        labels.push_back(std::move(label));
    }
}

}  // namespace

const std::vector<GameLabelTexts>& gameLabelTexts() {
    static const std::vector<GameLabelTexts> labels = [] {
        // The local vector is named read and hides the helper inside the lambda, so the calls
        // below name it ::read.
        std::vector<GameLabelTexts> read;
        ::read(read, ComponentNamesTsv, "component_names.tsv");
        ::read(read, FinishNamesTsv, "finish_names.tsv");
        ::read(read, UpgradeNamesTsv, "upgrade_names.tsv");
        return read;
    }();
    return labels;
}

const GameLabelTexts& gameLabelTexts(const std::string& key) {
    for (const GameLabelTexts& label : gameLabelTexts())
        if (label.key == key) return label;
    throw std::out_of_range("no label " + key + " in component_names.tsv, finish_names.tsv or upgrade_names.tsv");
}
