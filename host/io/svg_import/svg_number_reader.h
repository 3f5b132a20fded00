// Reads the numbers of SVG attribute values (path data, point lists, transforms, lengths) as
// SVG's grammar writes them: "10-5" is two numbers, ".5.5" too, and commas or blanks separate.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nql::io::svg {

// Larger magnitudes are refused as out of range: no drawing needs them, and keeping every input
// below this keeps the importer's arithmetic finite.
inline constexpr double maxNumberMagnitude = 1e15;

class NumberReader {
  public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    void skipSpaces();
    // Blanks, at most one comma, blanks.
    void skipSeparator();
    bool atEnd() {
        skipSpaces();
        return pos_ >= text_.size();
    }
    // The next character after blanks, or 0 at the end.
    char peek() {
        skipSpaces();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void advance() { ++pos_; }
    bool startsNumber();

    // A number, after blanks. Nothing, and the position unchanged, when there is none or it is
    // out of range.
    std::optional<double> number();
    // An arc flag: a single 0 or 1, which needs no separator after it.
    std::optional<bool> flag();

    size_t position() const { return pos_; }
    std::string_view rest() const { return text_.substr(pos_); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The whole text as one number, blanks around allowed.
std::optional<double> parseNumber(std::string_view text);

}  // namespace nql::io::svg
