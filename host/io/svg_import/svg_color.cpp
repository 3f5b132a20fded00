/*
 * Reads an SVG colour text into red, green, blue and alpha from 0 to 1. parseColor trims the text,
 * drops an ICC part after the plain colour, and then goes by form: a hash sign leads to the hex
 * reader, a text without a bracket to the colour names, and rgb or hsl to a shared argument
 * reader. A text that fits none of these gives nullopt, leaving the caller to decide.
 */
#include "host/io/svg_import/svg_color.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/io/svg_import/svg_number_reader.h"

namespace nql::io::svg {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Rgba> hexColor(std::string_view digits) {
    const size_t n = digits.size();
    // The check also keeps the loop below within the eight values.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int values[8];
    for (size_t i = 0; i < n; ++i) {
        if ((values[i] = hexDigit(digits[i])) < 0) return std::nullopt;
    }
    auto channel = [&](size_t i) {
        // A short digit stands for itself twice, and times 17 does that: 8 becomes 136, which is
        // 0x88. Long forms join two digits, so 80 becomes 128.
        return n <= 4 ? values[i] * 17 / 255.0 : (values[2 * i] * 16 + values[2 * i + 1]) / 255.0;
    };
    const bool alpha = n == 4 || n == 8;
    return Rgba{channel(0), channel(1), channel(2), alpha ? channel(3) : 1};
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The arguments of rgb() or hsl(): numbers, each perhaps a percentage, separated by commas or
// blanks, the alpha perhaps after a slash. `percentOf` is what 100% is for each argument.
std::optional<std::vector<double>> functionArguments(std::string_view text,
                                                     const double (&percentOf)[4]) {
    std::vector<double> values;
    NumberReader reader(text);
    while (!reader.atEnd()) {
        if (!values.empty()) {
            reader.skipSeparator();
            if (reader.peek() == '/') {
                reader.advance();
                reader.skipSpaces();
            }
        }
        const auto value = reader.number();
        // Refusing a fifth number also keeps the index into percentOf within its four entries.
        if (!value || values.size() == 4) return std::nullopt;
        double number = *value;
        if (reader.rest().starts_with('%')) {
            reader.advance();
            // values.size() is the place of the number being read: 50% as the first argument of
            // rgb gives 127.5.
            number = number * percentOf[values.size()] / 100;
        } else if (reader.rest().starts_with("deg")) {
            // The hue is in degrees anyway, so the unit is only stepped over.
            for (int i = 0; i < 3; ++i) reader.advance();
        }
        values.push_back(number);
    }
    if (values.size() < 3) return std::nullopt;
    return values;
}

double hueChannel(double p, double q, double t) {
    // Wraps t into one turn, so callers may pass a third more or less than the hue: -1/3 becomes
    // 2/3.
    t -= std::floor(t);
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

// The result is a view into the caller's text and lives no longer than that; a text of blanks
// gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<Rgba> parseColor(std::string_view text) {
    text = trimmed(text);
    // The plain colour before the ICC part is the one used. A text that begins with the ICC part
    // has none and is refused further down.
    if (const size_t icc = text.find("icc-color("); icc != std::string_view::npos && icc > 0) {
        text = trimmed(text.substr(0, icc));
    }
    if (text.starts_with('#')) return hexColor(text.substr(1));
    const std::string lower = lowered(text);
    if (lower == "transparent") return Rgba{0, 0, 0, 0};
    const size_t open = lower.find('(');
    if (open == std::string::npos) return namedColor(lower);
    if (lower.back() != ')') return std::nullopt;
    const std::string name = lower.substr(0, open);
    // Leaves out both brackets: "rgb(1,2,3)" has 10 characters and its bracket at 3, so 5 are
    // taken. The view points into lower, which must stay alive while it is read.
    const std::string_view inside =
        std::string_view(lower).substr(open + 1, lower.size() - open - 2);
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    if (name == "rgb" || name == "rgba") {
        const auto v = functionArguments(inside, {255, 255, 255, 1});
        if (!v) return std::nullopt;
        return Rgba{unit((*v)[0] / 255), unit((*v)[1] / 255), unit((*v)[2] / 255),
                    v->size() == 4 ? unit((*v)[3]) : 1};
    }
    if (name == "hsl" || name == "hsla") {
        const auto v = functionArguments(inside, {360, 1, 1, 1});
        if (!v) return std::nullopt;
        // The hue is not clamped, since hueChannel wraps it: -120 gives the same colour as 240.
        const double h = (*v)[0] / 360, s = unit((*v)[1]), l = unit((*v)[2]);
        // For hsl(0, 100%, 50%) q is 1 and p is 0, which gives pure red.
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        return Rgba{hueChannel(p, q, h + 1.0 / 3), hueChannel(p, q, h),
                    hueChannel(p, q, h - 1.0 / 3), v->size() == 4 ? unit((*v)[3]) : 1};
    }
    return std::nullopt;
}

}  // namespace nql::io::svg
