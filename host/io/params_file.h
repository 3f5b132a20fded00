// A filter's parameter block kept in a file between runs of nql, as the host keeps it between
// uses of the filter. The file is JSON: the filter's internal name, the block's size and its
// 32-bit words, so a file for another filter, a damaged or a cut-short one is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nql::io {

inline constexpr int paramsFileVersion = 1;
// Far above any block a filter keeps; a larger size marks a damaged file.
inline constexpr size_t maxParamsSize = 64 * 1024;
// The file of the largest block, with room for blanks; a larger file is refused unread.
inline constexpr uintmax_t maxParamsFileBytes = 1024 * 1024;

struct ParamsBlock {
    std::string filter;          // the filter's internal name
    std::vector<uint8_t> bytes;  // the block as the filter left it
};

struct ParamsError {
    std::string message;  // names the file and what is wrong
};

// The block, or why the file cannot be used for `filter`.
std::variant<ParamsBlock, ParamsError> readParamsFile(const std::filesystem::path& file,
                                                      const std::string& filter);
// The same for a file's text; `name` names the file in messages.
std::variant<ParamsBlock, ParamsError> parseParamsFile(std::string_view text,
                                                       const std::string& name,
                                                       const std::string& filter);
// The file's text for a block, and the file written whole or not at all.
std::string formatParamsFile(const ParamsBlock& block);
std::optional<ParamsError> writeParamsFile(const std::filesystem::path& file,
                                           const ParamsBlock& block);

}  // namespace nql::io
