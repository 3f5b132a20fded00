/*
 * Reads numbers and arc flags one after another from a text, with pos_ marking how far it has
 * come. Each read first skips blanks, then checks that a value really starts there, and moves pos_
 * past it only on success, so a caller can report where reading failed. Commas are left to the
 * caller, through skipSeparator. parseNumber wraps the reader for texts that hold a single number.
 */
#include "host/io/svg_import/svg_number_reader.h"

#include <charconv>
#include <cmath>

namespace nql::io::svg {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void NumberReader::skipSpaces() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

void NumberReader::skipSeparator() {
    skipSpaces();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    skipSpaces();
}

// Looks up to two characters ahead, because a sign or a point counts only with a digit behind it:
// "-.5" starts a number, while "-", "." and "+-5" do not.
bool NumberReader::startsNumber() {
    skipSpaces();
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (isDigit(c)) return true;
    const size_t next = pos_ + 1;
    if (c == '.') return next < text_.size() && isDigit(text_[next]);
    if (c == '+' || c == '-') {
        return next < text_.size() &&
               (isDigit(text_[next]) ||
                (text_[next] == '.' && next + 1 < text_.size() && isDigit(text_[next + 1])));
    }
    return false;
}

std::optional<double> NumberReader::number() {
    if (!startsNumber()) return std::nullopt;
    // Finds the extent by SVG's grammar, then converts only that.
    size_t end = pos_;
    bool negative = false;
    // The sign is taken off here and put back at the end, since std::from_chars does not accept a
    // leading plus.
    if (text_[end] == '+' || text_[end] == '-') negative = text_[end++] == '-';
    const size_t start = end;
    while (end < text_.size() && isDigit(text_[end])) ++end;
    // A point without a digit after it is not part of the number: "5." reads as 5 and leaves the
    // point.
    if (end < text_.size() && text_[end] == '.' && end + 1 < text_.size() &&
        isDigit(text_[end + 1])) {
        ++end;
        while (end < text_.size() && isDigit(text_[end])) ++end;
    }
    // An "e" belongs to the number only when digits follow, so "2em" reads as 2 and leaves "em" to
    // be taken as a unit, while "2e3" is 2000.
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-'))
            ++exponent;
        if (exponent < text_.size() && isDigit(text_[exponent])) {
            end = exponent;
            while (end < text_.size() && isDigit(text_[end])) ++end;
        }
    }
    double value = 0;
    const char* first = text_.data() + start;
    const auto [ptr, error] = std::from_chars(first, text_.data() + end, value);
    if (error != std::errc() || ptr != text_.data() + end || !std::isfinite(value) ||
        std::abs(value) > maxNumberMagnitude) {
        return std::nullopt;
    }
    pos_ = end;
    return negative ? -value : value;
}

// Takes exactly one character, so "0110" gives the flags 0 and 1 and leaves "10" for the next
// number.
std::optional<bool> NumberReader::flag() {
    skipSpaces();
    if (pos_ >= text_.size() || (text_[pos_] != '0' && text_[pos_] != '1')) return std::nullopt;
    return text_[pos_++] == '1';
}

std::optional<double> parseNumber(std::string_view text) {
    NumberReader reader(text);
    const auto value = reader.number();
    if (!value || !reader.atEnd()) return std::nullopt;
    return value;
}

}  // namespace nql::io::svg
