#include "host/io/params_file.h"

#include "host/io/replace_file.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nql::io {

namespace {

constexpr const char* kFormat = "nql-params";

std::string hexWord(uint32_t word) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", word);
    return text;
}

}  // namespace

std::variant<ParamsBlock, ParamsError> readParamsFile(const std::filesystem::path& file,
                                                      const std::string& filter) {
    const std::string name = file.string();
    auto fail = [&](const std::string& why) { return ParamsError{name + ": " + why}; };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();

    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("is not a parameter file (not JSON)");
    if (json.value("format", "") != kFormat) return fail("is not a parameter file");
    if (!json.contains("version") || json["version"] != paramsFileVersion) {
        return fail("has parameter file version " +
                    (json.contains("version") ? json["version"].dump() : std::string("none")) +
                    "; this nql reads version " + std::to_string(paramsFileVersion));
    }
    const auto owner = json.find("filter");
    if (owner == json.end() || !owner->is_string()) return fail("names no filter");
    if (*owner != filter) {
        return fail("holds the parameters of " + owner->get<std::string>() + ", not of " + filter);
    }
    const auto size = json.find("size");
    const auto words = json.find("words");
    if (size == json.end() || !size->is_number_unsigned() || words == json.end() ||
        !words->is_array()) {
        return fail("lacks the block's size or words");
    }
    const size_t bytes = size->get<size_t>();
    if (bytes == 0 || bytes > maxParamsSize || bytes % 4 != 0 || words->size() * 4 != bytes) {
        return fail("has the wrong size: " + std::to_string(words->size()) + " words for a block of " +
                    size->dump() + " bytes");
    }

    ParamsBlock block{filter, {}};
    block.bytes.reserve(bytes);
    for (size_t i = 0; i < words->size(); ++i) {
        const nlohmann::json& word = (*words)[i];
        unsigned long value = 0;
        char* end = nullptr;
        const std::string textWord = word.is_string() ? word.get<std::string>() : std::string();
        if (textWord.size() == 8) value = std::strtoul(textWord.c_str(), &end, 16);
        if (textWord.size() != 8 || end != textWord.c_str() + 8) {
            return fail("word " + std::to_string(i) + " is not 8 hexadecimal digits");
        }
        for (int shift = 0; shift < 32; shift += 8) block.bytes.push_back((value >> shift) & 0xFF);
    }
    return block;
}

std::string formatParamsFile(const ParamsBlock& block) {
    nlohmann::json words = nlohmann::json::array();
    for (size_t i = 0; i + 4 <= block.bytes.size(); i += 4) {
        const uint32_t word = block.bytes[i] | (block.bytes[i + 1] << 8) |
                              (block.bytes[i + 2] << 16) | (uint32_t{block.bytes[i + 3]} << 24);
        words.push_back(hexWord(word));
    }
    const nlohmann::json json = {{"format", kFormat},
                                 {"version", paramsFileVersion},
                                 {"filter", block.filter},
                                 {"size", block.bytes.size()},
                                 {"words", words}};
    return json.dump(1) + "\n";
}

std::optional<ParamsError> writeParamsFile(const std::filesystem::path& file,
                                           const ParamsBlock& block) {
    if (auto error = replaceFile(file, formatParamsFile(block))) return ParamsError{*error};
    return std::nullopt;
}

}  // namespace nql::io
