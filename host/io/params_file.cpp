/*
 * Converts a filter's parameter block to and from JSON text and moves that text to and from disk.
 * Reading loads the file under a size limit, then checks format, version, filter and size before
 * any word is decoded, so a mismatch is reported by its first cause. Writing formats the block and
 * hands the whole text to replaceFile. Both directions put the lowest byte of each 32-bit word
 * first, so a block reads back the same whatever the machine's byte order. Failures come back as
 * ParamsError values.
 */
#include "host/io/params_file.h"

#include "host/io/file_text.h"
#include "host/io/json_object_stream.h"
#include "host/io/replace_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace nql::io {

namespace {

constexpr const char* kFormat = "nql-params";

// Pads with zeros to the eight digits parseParamsFile insists on: 31 becomes "0000001f". The ninth
// char holds the terminating zero.
std::string hexWord(uint32_t word) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", word);
    return text;
}

}  // namespace

std::variant<ParamsBlock, ParamsError> readParamsFile(const std::filesystem::path& file,
                                                      const std::string& filter) {
    auto text = readFileText(file, maxParamsFileBytes, "a parameter file");
    if (!text) return ParamsError{text.error().message};
    return parseParamsFile(*text, file.string(), filter);
}

std::variant<ParamsBlock, ParamsError> parseParamsFile(std::string_view text,
                                                       const std::string& name,
                                                       const std::string& filter) {
    auto fail = [&](const std::string& why) { return ParamsError{name + ": " + why}; };
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("is not a parameter file (not JSON)");
    // The one-pass reader finds a key named twice, which the library would silently drop.
    struct Ignore : JsonObjectHandler {
        void member(const std::string&, JsonTree::Index) override {}
        void element(const std::string&, size_t, const JsonTree&) override {}
        void arrayEnd(const std::string&, size_t) override {}
    } ignore;
    // This second pass over the same text is looked at only for duplicate keys, since the syntax
    // has already been accepted.
    const JsonStreamResult keys = streamJsonObject(text, {}, ignore);
    if (keys.outcome == JsonStreamResult::Outcome::duplicateKey) {
        return fail("names the key \"" + keys.detail + "\" twice in one object");
    }
    const auto format = json.find("format");
    // Comparing a value of another type with a string gives false, so no separate type check is
    // needed.
    if (format == json.end() || *format != kFormat) return fail("is not a parameter file");
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer()) {
        return fail("\"version\" is not a whole number (this nql reads version " +
                    std::to_string(paramsFileVersion) + ")");
    }
    if (*version != paramsFileVersion) {
        return fail("has parameter file version " + version->dump() + "; this nql reads version " +
                    std::to_string(paramsFileVersion));
    }
    const auto owner = json.find("filter");
    if (owner == json.end() || !owner->is_string()) return fail("\"filter\" names no filter");
    if (*owner != filter) {
        return fail("holds the parameters of " + owner->get<std::string>() + ", not of " + filter);
    }
    const auto size = json.find("size");
    const auto words = json.find("words");
    // Refuses negative numbers and fractions, which the conversion to uint64_t below would
    // otherwise change silently.
    if (size == json.end() || !size->is_number_unsigned())
        return fail("\"size\" is not a byte count");
    if (words == json.end() || !words->is_array()) return fail("\"words\" is not a list");
    const uint64_t bytes = size->get<uint64_t>();
    // The size must be a non-zero multiple of 4 within the limit and agree with the list: 8 bytes
    // need exactly 2 words. This also bounds the reserve below.
    if (bytes == 0 || bytes > maxParamsSize || bytes % 4 != 0 || words->size() * 4 != bytes) {
        return fail("has the wrong size: " + std::to_string(words->size()) +
                    " words for a block of " + size->dump() + " bytes");
    }

    ParamsBlock block{filter, {}};
    block.bytes.reserve(bytes);
    for (size_t i = 0; i < words->size(); ++i) {
        const nlohmann::json& word = (*words)[i];
        // A word that is not a string becomes empty text and so fails the length test.
        const std::string digits = word.is_string() ? word.get<std::string>() : std::string();
        // Checking the length and each character first means stoul cannot throw, and that signs,
        // blanks and a "0x" prefix, which it would accept, are refused.
        const bool hex =
            digits.size() == 8 && std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            });
        if (!hex) return fail("\"words\" " + std::to_string(i) + " is not 8 hexadecimal digits");
        const uint32_t value = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
        // Lowest byte first: "04030201" gives the bytes 01 02 03 04.
        for (int shift = 0; shift < 32; shift += 8) block.bytes.push_back((value >> shift) & 0xFF);
    }
    return block;
}

// The block's size must be a multiple of 4 for the text to be readable again, because the loop
// takes whole words only while "size" gives the full byte count.
std::string formatParamsFile(const ParamsBlock& block) {
    nlohmann::json words = nlohmann::json::array();
    for (size_t i = 0; i + 4 <= block.bytes.size(); i += 4) {
        // The top byte is widened to unsigned before the shift, since a value of 128 or more would
        // otherwise reach the sign bit of an int.
        const uint32_t word = block.bytes[i] | (block.bytes[i + 1] << 8) |
                              (block.bytes[i + 2] << 16) | (uint32_t{block.bytes[i + 3]} << 24);
        words.push_back(hexWord(word));
    }
    const nlohmann::json json = {{"format", kFormat},
                                 {"version", paramsFileVersion},
                                 {"filter", block.filter},
                                 {"size", block.bytes.size()},
                                 {"words", words}};
    // An indent of 1 puts each word on its own line.
    return json.dump(1) + "\n";
}

std::optional<ParamsError> writeParamsFile(const std::filesystem::path& file,
                                           const ParamsBlock& block) {
    if (auto error = replaceFile(file, formatParamsFile(block))) return ParamsError{*error};
    return std::nullopt;
}

}  // namespace nql::io
