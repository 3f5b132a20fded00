// A recipe: one use of a filter as a person made it (the filter, the seed of the host's random
// numbers at its start, the actions on its dialog in order, how it ended and the parameter block
// it started from), so that `nql run --recipe` makes the same document again. Readable JSON,
// shared by the studio and the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dialogs/dialog_action.h"

namespace nql::io {

inline constexpr int recipeVersion = 1;
// Far above any recipe a person makes; a larger file is refused before it is read.
inline constexpr size_t maxRecipeSize = 16 * 1024 * 1024;

struct Recipe {
    std::string filter;  // the filter's internal name
    uint32_t seed = 0;
    std::vector<host::DialogAction> actions;
    bool cancel = false;  // ended with Cancel rather than OK
    // The filter's parameter block at the start, when an earlier use had left one.
    std::optional<std::vector<uint8_t>> parameters;

    friend bool operator==(const Recipe&, const Recipe&) = default;
};

// Thrown with a message that says what is wrong (and where, for a file).
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string formatRecipe(const Recipe& recipe);
// `source` names the text in messages (a file's name).
Recipe parseRecipe(const std::string& text, const std::string& source);
Recipe readRecipeFile(const std::string& path);

// An action in the recipe's (and the studio's) JSON words: {"set": {"id": 8, "value": "40"}},
// {"click": "Tumble"} or {"click": 125}, {"pick": {"id": 140, "x": 100, "y": 300}}.
// A target that is a whole number is written as a number. Reading, an id may be a number or a
// text (an item's name), a set value a text or a number; anything else throws RecipeError.
nlohmann::json actionToJson(const host::DialogAction& action);
host::DialogAction actionFromJson(const nlohmann::json& json);

}  // namespace nql::io
