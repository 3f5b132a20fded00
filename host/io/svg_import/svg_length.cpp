/*
 * Turns the text of a length into user units in one pass: NumberReader takes the number, and what
 * is left over must be a known unit, a percent sign or nothing. Viewport supplies the base that
 * percentages are taken of.
 */
#include "host/io/svg_import/svg_length.h"

#include <array>
#include <cmath>
#include <utility>

#include "host/io/svg_import/svg_number_reader.h"

namespace nql::io::svg {

double Viewport::base(Axis axis) const {
    switch (axis) {
        case Axis::x:
            return width;
        case Axis::y:
            return height;
        case Axis::diagonal:
            // A viewport of 300 by 400 gives 500 / 1.414, about 353.6.
            return std::hypot(width, height) / std::sqrt(2.0);
    }
    return width;
}

std::optional<double> parseLength(std::string_view text, double percentBase) {
    NumberReader reader(text);
    const auto value = reader.number();
    if (!value) return std::nullopt;
    std::string_view unit = reader.rest();
    // Only blanks at the end are dropped, so "5px " is a length while "5 px" is refused.
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t' || unit.back() == '\n' ||
                             unit.back() == '\r')) {
        unit.remove_suffix(1);
    }
    if (unit.empty() || unit == "px") return value;
    if (unit == "%") return *value * percentBase / 100;
    static constexpr std::array<std::pair<std::string_view, double>, 7> kUnits{{
        {"pt", 96.0 / 72},
        {"pc", 16},
        {"in", 96},
        {"cm", 96 / 2.54},
        {"mm", 96 / 25.4},
        {"em", 16},
        {"ex", 8},
    }};
    for (const auto& [name, factor] : kUnits) {
        // "72pt" gives 72 * 96 / 72 = 96.
        if (unit == name) return *value * factor;
    }
    return std::nullopt;
}

}  // namespace nql::io::svg
