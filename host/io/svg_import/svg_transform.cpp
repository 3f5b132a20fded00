/*
 * Reads a transform list from left to right and folds it into one affine map. parseTransform cuts
 * each entry into a name and at most six numbers, entryMap turns those into a matrix, and the
 * product grows on its right-hand side. One unreadable entry refuses the whole text, so a caller
 * never gets a partly applied list.
 */
#include "host/io/svg_import/svg_transform.h"

#include <array>
#include <numbers>

#include "host/io/svg_import/svg_number_reader.h"

namespace nql::io::svg {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The map of one entry with its arguments; nothing for an unknown name or a wrong count.
std::optional<Affine> entryMap(std::string_view name, const std::array<double, 6>& v,
                               size_t count) {
    if (name == "matrix" && count == 6) return Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
    if (name == "translate" && (count == 1 || count == 2)) {
        // A missing second number means no vertical shift here, whereas scale below repeats its
        // first number, so scale(2) is uniform.
        return Affine{1, 0, 0, 1, v[0], count == 2 ? v[1] : 0};
    }
    if (name == "scale" && (count == 1 || count == 2)) {
        return Affine{v[0], 0, 0, count == 2 ? v[1] : v[0], 0, 0};
    }
    if (name == "rotate" && (count == 1 || count == 3)) {
        const double angle = radians(v[0]);
        const Affine rotation{
            std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
        if (count == 1) return rotation;
        // Moves the given centre to the origin, turns, then moves it back: with rotate(90 10 20)
        // the point (10, 20) stays where it is.
        return Affine{1, 0, 0, 1, v[1], v[2]} * rotation * Affine{1, 0, 0, 1, -v[1], -v[2]};
    }
    if (name == "skewX" && count == 1) return Affine{1, 0, std::tan(radians(v[0])), 1, 0, 0};
    if (name == "skewY" && count == 1) return Affine{1, std::tan(radians(v[0])), 0, 1, 0, 0};
    return std::nullopt;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<Affine> parseTransform(std::string_view text) {
    Affine result;
    NumberReader reader(text);
    bool first = true;
    while (!reader.atEnd()) {
        if (!first) {
            reader.skipSeparator();
            if (reader.atEnd()) return std::nullopt;  // a trailing comma
        }
        first = false;
        const std::string_view rest = reader.rest();
        size_t length = 0;
        while (length < rest.size() && isNameChar(rest[length])) ++length;
        const std::string_view name = rest.substr(0, length);
        for (size_t i = 0; i < length; ++i) reader.advance();
        if (reader.peek() != '(') return std::nullopt;
        reader.advance();
        std::array<double, 6> values{};
        size_t count = 0;
        while (reader.peek() != ')') {
            if (count > 0) reader.skipSeparator();
            const auto value = reader.number();
            // The size test comes before the store, so a seventh number is refused instead of
            // written past the array.
            if (!value || count == values.size()) return std::nullopt;
            values[count++] = *value;
        }
        reader.advance();
        const auto map = entryMap(name, values, count);
        if (!map) return std::nullopt;
        // Order matters: with "translate(10) scale(2)" the scale acts first, taking x = 3 to 6 and
        // then 16.
        result = result * *map;
    }
    return result;
}

}  // namespace nql::io::svg
