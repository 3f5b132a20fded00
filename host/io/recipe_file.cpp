/*
 * Turns a recipe, meaning a filter, a seed, a list of dialog actions, an ending and optional
 * parameter bytes, into JSON text and back. Reading goes from the file to its text, then through
 * the header fields to each action in turn; the helpers throw RecipeError with a bare reason, and
 * each level on the way out puts its place in front. formatRecipe and parseRecipe must stay in
 * step, as must actionToJson and actionFromJson, since each reads what the other writes.
 */
#include "host/io/recipe_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nql::io {

namespace {

// True only when the whole text is a number that fits in 32 bits. "-5" passes; "+5", "12a", " 12",
// empty text and "3000000000" do not.
bool isWholeNumber(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Writes "12" as the number 12 and "OK" as a string. The check above guarantees that stoi cannot
// throw.
nlohmann::json targetJson(const std::string& target) {
    if (isWholeNumber(target)) return std::stoi(target);
    return target;
}

// The reverse of targetJson: 12 and "12" both give the target "12". Empty text is refused, and
// `what` begins the message.
std::string targetOf(const nlohmann::json& json, const char* what) {
    if (json.is_number_integer()) return std::to_string(json.get<int64_t>());
    if (json.is_string() && !json.get<std::string>().empty()) return json.get<std::string>();
    throw RecipeError(std::string(what) + " must be an item id or a name");
}

int32_t coordinateOf(const nlohmann::json& pick, const char* key) {
    // The key must be looked for first, because operator[] on a const object requires that it
    // exists.
    if (!pick.contains(key) || !pick[key].is_number_integer()) {
        throw RecipeError(std::string("a pick's \"") + key + "\" must be a whole number");
    }
    // Read as 64 bits so that a value such as 3000000000 can be seen to be out of range before it
    // is narrowed.
    const int64_t value = pick[key].get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        throw RecipeError(std::string("a pick's \"") + key + "\" is out of range");
    }
    return static_cast<int32_t>(value);
}

// Two lower-case digits for each byte, high half first: 31 becomes "1f".
std::string hexOf(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Accepts digits of either case: "1F" gives 1 * 16 + 15 = 31. Empty text gives an empty list.
std::vector<uint8_t> bytesOfHex(const std::string& text) {
    // An even length also keeps text[i + 1] inside the text in the loop below.
    if (text.size() % 2 != 0)
        throw RecipeError("\"parameters\" must be pairs of hexadecimal digits");
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw RecipeError("\"parameters\" must be pairs of hexadecimal digits");
    };
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
    }
    return bytes;
}

}  // namespace

// Each action becomes an object with a single key, its kind, which actionFromJson relies on to
// tell them apart. A pick's h is stored as "x" and its v as "y".
nlohmann::json actionToJson(const host::DialogAction& action) {
    using Kind = host::DialogAction::Kind;
    switch (action.kind) {
        case Kind::set:
            return {{"set", {{"id", targetJson(action.target)}, {"value", action.value}}}};
        case Kind::click:
            return {{"click", targetJson(action.target)}};
        case Kind::pick:
            return {
                {"pick", {{"id", targetJson(action.target)}, {"x", action.h}, {"y", action.v}}}};
    }
    return nullptr;
}

host::DialogAction actionFromJson(const nlohmann::json& json) {
    // Exactly one member is required, so begin() below is valid and there is no doubt which kind
    // is meant.
    if (!json.is_object() || json.size() != 1) {
        throw RecipeError("an action is an object with one of \"set\", \"click\" or \"pick\"");
    }
    host::DialogAction action;
    // The key and value from the object's own iterator: a binding to *json.items().begin()
    // would outlive the temporary it refers to.
    const auto first = json.begin();
    const std::string name = first.key();
    const nlohmann::json& body = first.value();
    if (name == "click") {
        action.kind = host::DialogAction::Kind::click;
        action.target = targetOf(body, "a click");
    } else if (name == "set") {
        // Both keys are confirmed before body["id"] and body["value"] are read, as the body is
        // const.
        if (!body.is_object() || !body.contains("id") || !body.contains("value")) {
            throw RecipeError("a set is {\"id\": ..., \"value\": ...}");
        }
        action.kind = host::DialogAction::Kind::set;
        action.target = targetOf(body["id"], "a set's \"id\"");
        const auto& value = body["value"];
        if (value.is_string()) {
            action.value = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The action holds its value as text: true becomes "1", false "0", and a number its
            // JSON form, so 0.5 becomes "0.5". Null, lists and objects are refused.
            action.value = value.is_boolean() ? (value.get<bool>() ? "1" : "0") : value.dump();
        } else {
            throw RecipeError("a set's \"value\" must be a text or a number");
        }
    } else if (name == "pick") {
        if (!body.is_object() || !body.contains("id")) {
            throw RecipeError("a pick is {\"id\": ..., \"x\": ..., \"y\": ...}");
        }
        action.kind = host::DialogAction::Kind::pick;
        action.target = targetOf(body["id"], "a pick's \"id\"");
        action.h = coordinateOf(body, "x");
        action.v = coordinateOf(body, "y");
    } else {
        throw RecipeError("unknown action \"" + name + "\" (actions: set, click, pick)");
    }
    return action;
}

std::string formatRecipe(const Recipe& recipe) {
    // The ordered type keeps the keys in the order they are set here; the plain json type would
    // sort them.
    nlohmann::ordered_json json;
    json["nql"] = "recipe";
    json["version"] = recipeVersion;
    json["filter"] = recipe.filter;
    json["seed"] = recipe.seed;
    json["actions"] = nlohmann::ordered_json::array();
    for (const host::DialogAction& action : recipe.actions) {
        // actionToJson returns the plain json type, so the action passes through its text to
        // become the ordered type. Its inner keys therefore stay sorted.
        json["actions"].push_back(nlohmann::ordered_json::parse(actionToJson(action).dump()));
    }
    json["finish"] = recipe.cancel ? "cancel" : "ok";
    // Written only when the recipe has parameters. An empty block is written as "" and reads back
    // as present but empty, not as missing.
    if (recipe.parameters) json["parameters"] = hexOf(*recipe.parameters);
    return json.dump(2) + "\n";
}

// `source` is used only to begin error messages. Library exceptions are turned into RecipeError
// too, so callers have one type to catch for a bad recipe.
Recipe parseRecipe(const std::string& text, const std::string& source) {
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        // The object test comes first because value() throws on anything else. It also throws when
        // "nql" is present but not a string, which the first handler below reports.
        if (!json.is_object() || json.value("nql", "") != "recipe") {
            throw RecipeError("not a recipe (no \"nql\": \"recipe\")");
        }
        if (!json.contains("version") || json["version"] != recipeVersion) {
            throw RecipeError("only recipes of version " + std::to_string(recipeVersion) +
                              " can be read");
        }
        Recipe recipe;
        if (!json.contains("filter") || !json["filter"].is_string()) {
            throw RecipeError("\"filter\" must name the filter");
        }
        recipe.filter = json["filter"].get<std::string>();
        // The tests run from left to right, so the conversion is reached only for a non-negative
        // whole number; -1 and 1.5 stop at the type test.
        if (!json.contains("seed") || !json["seed"].is_number_unsigned() ||
            json["seed"].get<uint64_t>() > UINT32_MAX) {
            throw RecipeError("\"seed\" must be a whole number from 0 to 4294967295");
        }
        recipe.seed = json["seed"].get<uint32_t>();
        if (json.contains("actions")) {
            if (!json["actions"].is_array()) throw RecipeError("\"actions\" must be a list");
            size_t index = 0;
            for (const auto& action : json["actions"]) {
                try {
                    recipe.actions.push_back(actionFromJson(action));
                } catch (const RecipeError& error) {
                    // Adds the action's position, counted from 0, and the outer handler adds the
                    // source, giving "source: action 2: reason".
                    throw RecipeError("action " + std::to_string(index) + ": " + error.what());
                }
                ++index;
            }
        }
        // A missing "finish" means "ok", and missing "actions" likewise leave the list empty.
        const std::string finish = json.value("finish", "ok");
        if (finish != "ok" && finish != "cancel") {
            throw RecipeError("\"finish\" must be \"ok\" or \"cancel\"");
        }
        recipe.cancel = finish == "cancel";
        if (json.contains("parameters")) {
            if (!json["parameters"].is_string()) {
                throw RecipeError("\"parameters\" must be a text of hexadecimal digits");
            }
            recipe.parameters = bytesOfHex(json["parameters"].get<std::string>());
        }
        return recipe;
    } catch (const nlohmann::json::exception& error) {
        throw RecipeError(source + ": not a readable recipe: " + error.what());
    } catch (const RecipeError& error) {
        throw RecipeError(source + ": " + error.what());
    }
}

Recipe readRecipeFile(const std::string& path) {
    std::error_code error;
    // The error_code form does not throw for file system errors; a missing path and a directory
    // both give false and the same message.
    if (!std::filesystem::is_regular_file(path, error)) {
        throw RecipeError(path + ": no such recipe file");
    }
    const auto size = std::filesystem::file_size(path, error);
    // The size is checked before any content is read, so an oversized file is never loaded. A file
    // of exactly maxRecipeSize is accepted.
    if (error || size > maxRecipeSize) {
        throw RecipeError(path + ": a recipe file is at most " +
                          std::to_string(maxRecipeSize / (1024 * 1024)) + " MiB");
    }
    // Binary mode delivers the bytes unchanged. An empty file gives empty text, which parseRecipe
    // refuses as unreadable JSON.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw RecipeError(path + ": cannot read the recipe file");
    return parseRecipe(text.str(), path);
}

}  // namespace nql::io
