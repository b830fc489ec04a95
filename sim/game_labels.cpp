#include "sim/game_labels.h"

#include <sstream>
#include <stdexcept>

namespace {

std::vector<GameLabelTexts> parse(const std::string& tsv) {
    std::vector<GameLabelTexts> labels;
    std::istringstream lines(tsv);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Comments, and the line that names the columns.
        if (line.empty() || line[0] == '#' || line.rfind("label_key\t", 0) == 0) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) fields.push_back(cell);
        if (fields.size() != 1 + vocab::LanguageCount)
            throw std::runtime_error("component_names.tsv:" + std::to_string(number) + ": " +
                                     std::to_string(fields.size()) + " fields, not a key and a text per language");
        GameLabelTexts label;
        label.key = fields[0];
        for (size_t language = 0; language < vocab::LanguageCount; ++language)
            label.texts[language] = fields[1 + language];
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace

const std::vector<GameLabelTexts>& gameLabelTexts() {
    static const std::vector<GameLabelTexts> labels = parse(ComponentNamesTsv);
    return labels;
}

const GameLabelTexts& gameLabelTexts(const std::string& key) {
    for (const GameLabelTexts& label : gameLabelTexts())
        if (label.key == key) return label;
    throw std::out_of_range("no label " + key + " in component_names.tsv");
}
