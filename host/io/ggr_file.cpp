/*
 * Parses and writes GIMP gradient text and computes the colours a segment yields. parseGgr takes
 * lines through Lines, splits them with numbersOf and checks each segment against the one before,
 * so that the segments of a result run from 0 to 1. For a colour, ggrSegmentColor gets a mixing
 * factor from ggrFactor and mixes either the RGB channels directly or hue, saturation and value,
 * where ggrHueTurn settles the way round.
 */
#include "host/io/ggr_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace nql::io {

namespace {

constexpr double kEpsilon = 1e-10;
// Segments written with six decimals meet within rounding.
constexpr double kJoinTolerance = 1e-5;

// Trailing blanks and tabs go as well as the carriage return, so the exact comparisons in parseGgr
// accept lines with either kind of ending.
std::string_view withoutCarriageReturn(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// Hands out views into the text, which must outlive them. An empty line in the middle counts as a
// line, so number() matches what an editor shows; before the first call to next it is 0.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;  // a last newline ends the last line
        // find gives npos on a last line without a newline; the min turns that into the end of the
        // text.
        const size_t end = std::min(text_.find('\n', pos_), text_.size());
        line = withoutCarriageReturn(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        ++number_;
        return true;
    }
    size_t number() const { return number_; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t number_ = 0;
};

// The blank-separated numbers of a line; false when one is not a finite number.
bool numbersOf(std::string_view line, std::vector<double>& values) {
    values.clear();
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos == line.size()) break;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        double value = 0;
        // from_chars takes no leading plus sign, so it is stepped over.
        const char* first = line.data() + pos + (line[pos] == '+' ? 1 : 0);
        const auto [ptr, error] = std::from_chars(first, line.data() + end, value);
        // The number must fill the whole word: "0.5x" stops before the x and is refused.
        if (error != std::errc() || ptr != line.data() + end || !std::isfinite(value)) return false;
        values.push_back(value);
        pos = end;
        // No valid segment has this many numbers, so an overlong line is given up early.
        if (values.size() > 16) return false;
    }
    return true;
}

// Two straight ramps that meet at 0.5 where position equals middle. With middle 0.25, position
// 0.625 gives 0.5 + 0.5 * 0.375 / 0.75 = 0.75. A ramp of almost no width would divide by nearly
// zero, so it gets its end value.
double linearFactor(double middle, double position) {
    if (position <= middle) return middle < kEpsilon ? 0.0 : 0.5 * position / middle;
    const double rest = 1 - middle;
    return rest < kEpsilon ? 1.0 : 0.5 + 0.5 * (position - middle) / rest;
}

GgrColor fromHsv(const GgrColor& c) {
    // Taking off the floor wraps any hue into the circle, so callers may pass 1.2 or -0.1.
    const double h = (c[0] - std::floor(c[0])) * 6, s = c[1], v = c[2];
    // Rounding can bring a tiny negative hue to exactly 1 and h to 6; the min keeps it in the last
    // sector, where f = 1 gives red, as hue 0 does.
    const int sector = std::min(5, static_cast<int>(h));
    const double f = h - sector;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, c[3]};
        case 1:
            return {q, v, p, c[3]};
        case 2:
            return {p, v, t, c[3]};
        case 3:
            return {p, q, v, c[3]};
        case 4:
            return {t, p, v, c[3]};
        default:
            return {v, p, q, c[3]};
    }
}

}  // namespace

GgrColor ggrToHsv(const GgrColor& c) {
    const double high = std::max({c[0], c[1], c[2]}), low = std::min({c[0], c[1], c[2]});
    const double delta = high - low;
    // A grey has no hue and keeps 0 here, with saturation 0.
    double hue = 0;
    if (delta > 0) {
        if (high == c[0]) {
            hue = (c[1] - c[2]) / delta;
        } else if (high == c[1]) {
            hue = 2 + (c[2] - c[0]) / delta;
        } else {
            hue = 4 + (c[0] - c[1]) / delta;
        }
        hue /= 6;
        // Colours between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, which
        // becomes about 0.917.
        if (hue < 0) hue += 1;
    }
    return {hue, high > 0 ? delta / high : 0, high, c[3]};
}

double ggrFactor(const GgrSegment& segment, double position) {
    const double width = segment.right - segment.left;
    // A segment of almost no width cannot be divided by, so it counts as seen from its centre.
    const double middle = width < kEpsilon ? 0.5 : (segment.middle - segment.left) / width;
    const double pos =
        width < kEpsilon ? 0.5 : std::clamp((position - segment.left) / width, 0.0, 1.0);
    switch (segment.blend) {
        case GgrBlend::linear:
            return linearFactor(middle, pos);
        case GgrBlend::curved:
            if (middle < kEpsilon) return 1.0;
            if (1 - middle < kEpsilon) return 0.0;
            // The exponent is chosen so that pos equal to middle gives 0.5: with middle 0.25 it is
            // 0.5, a square root. The two cases above keep the logarithms away from a middle of 0
            // or 1.
            return std::pow(pos, std::log(0.5) / std::log(middle));
        case GgrBlend::sine:
            // Half a sine wave from -90 to 90 degrees, scaled to 0..1, which eases both ends and
            // keeps 0.5 at the middle.
            return (std::sin(-std::numbers::pi / 2 + std::numbers::pi * linearFactor(middle, pos)) +
                    1) /
                   2;
        case GgrBlend::sphereIncreasing: {
            const double x = linearFactor(middle, pos) - 1;
            // A quarter circle that rises fast at first: a linear factor of 0.5 gives about 0.866,
            // and about 0.134 in the decreasing form. The max keeps rounding from putting a
            // negative number under the root.
            return std::sqrt(std::max(0.0, 1 - x * x));
        }
        case GgrBlend::sphereDecreasing: {
            const double x = linearFactor(middle, pos);
            return 1 - std::sqrt(std::max(0.0, 1 - x * x));
        }
        case GgrBlend::step:
            return pos >= middle ? 1.0 : 0.0;
    }
    return pos;
}

GgrColor ggrSegmentColor(const GgrSegment& segment, double position) {
    const double f = ggrFactor(segment, position);
    const GgrColor& a = segment.leftColor;
    const GgrColor& b = segment.rightColor;
    if (segment.coloring == GgrColoring::rgb) {
        return {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f,
                a[3] + (b[3] - a[3]) * f};
    }
    const GgrColor from = ggrToHsv(a), to = ggrToHsv(b);
    // The hue may leave 0..1 here and is wrapped by fromHsv. Alpha is mixed straight in both
    // colourings.
    return fromHsv({from[0] + ggrHueTurn(segment) * f, from[1] + (to[1] - from[1]) * f,
                    from[2] + (to[2] - from[2]) * f, a[3] + (b[3] - a[3]) * f});
}

double ggrHueTurn(const GgrSegment& segment) {
    const double from = ggrToHsv(segment.leftColor)[0], to = ggrToHsv(segment.rightColor)[0];
    // Counter-clockwise the hue grows, clockwise it shrinks, wrapping round as needed.
    if (segment.coloring == GgrColoring::hsvCounterClockwise)
        return from < to ? to - from : 1 - (from - to);
    return -(to < from ? from - to : 1 - (to - from));
}

doc::Result<GgrGradient, FileError> parseGgr(std::string_view text, std::string_view fileName) {
    Lines lines(text);
    std::string_view line;
    auto fail = [&](const std::string& what) {
        return FileError{std::string(fileName) + ": line " + std::to_string(lines.number()) + ": " +
                         what};
    };
    if (!lines.next(line) || line != "GIMP Gradient") {
        return FileError{std::string(fileName) +
                         ": not a GIMP gradient (the first line is not \"GIMP Gradient\")"};
    }
    GgrGradient gradient;
    if (!lines.next(line)) return fail("the file ends before the number of segments");
    if (line.starts_with("Name:")) {
        std::string_view name = line.substr(5);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        gradient.name = std::string(name.substr(0, 255));
        if (!lines.next(line)) return fail("the file ends before the number of segments");
    }
    size_t count = 0;
    const auto [ptr, error] = std::from_chars(line.data(), line.data() + line.size(), count);
    if (error != std::errc() || ptr != line.data() + line.size() || count == 0 ||
        count > maxGgrSegments) {
        return fail("expected the number of segments, 1 to " + std::to_string(maxGgrSegments));
    }
    std::vector<double> v;
    for (size_t i = 0; i < count; ++i) {
        if (!lines.next(line))
            return fail("the file ends after " + std::to_string(i) + " of " +
                        std::to_string(count) + " segments");
        // Positions are v[0] to v[2], the colours v[3] to v[6] and v[7] to v[10], then blending
        // and colouring; the longer form adds a number for each end's colour source.
        if (!numbersOf(line, v) || (v.size() != 13 && v.size() != 15)) {
            return fail(
                "expected a segment: left, middle, right, two RGBA colours, blending and "
                "colouring");
        }
        GgrSegment segment;
        segment.left = v[0];
        segment.middle = v[1];
        segment.right = v[2];
        // Written as a negated chain so that one test covers both the order and the range.
        if (!(0 <= segment.left && segment.left <= segment.middle &&
              segment.middle <= segment.right && segment.right <= 1)) {
            return fail("left, middle and right must lie in order within 0..1");
        }
        const double expectedLeft = i == 0 ? 0.0 : gradient.segments.back().right;
        // Compared with the stored end of the segment before, and that value is then taken over,
        // so rounding in the file leaves neither gap nor overlap at the joint.
        if (std::abs(segment.left - expectedLeft) > kJoinTolerance) {
            return fail("the segment does not start where the one before it ends");
        }
        segment.left = expectedLeft;
        segment.middle = std::clamp(segment.middle, segment.left, segment.right);
        for (int c = 0; c < 4; ++c) {
            segment.leftColor[c] = std::clamp(v[3 + c], 0.0, 1.0);
            segment.rightColor[c] = std::clamp(v[7 + c], 0.0, 1.0);
        }
        const double blend = v[11], coloring = v[12];
        // Whole and in range before the cast, so the enum holds one of its named values; "2.0"
        // passes, "2.5" does not.
        if (blend != std::floor(blend) || blend < 0 || blend > 5)
            return fail("unknown blending " + std::to_string(blend));
        if (coloring != std::floor(coloring) || coloring < 0 || coloring > 2) {
            return fail("unknown colouring " + std::to_string(coloring));
        }
        segment.blend = static_cast<GgrBlend>(static_cast<int>(blend));
        segment.coloring = static_cast<GgrColoring>(static_cast<int>(coloring));
        segment.paintersColor = v.size() == 15 && (v[13] != 0 || v[14] != 0);
        gradient.segments.push_back(segment);
    }
    if (std::abs(gradient.segments.back().right - 1) > kJoinTolerance) {
        return fail("the last segment must end at 1");
    }
    gradient.segments.back().right = 1;
    return gradient;
}

namespace {

// Single precision is what the document keeps, and reads as people write ("0.12").
std::string decimal(double value) {
    char text[32];
    // Going through float gives the shortest text for single precision; the double nearest to a
    // float 0.12 would print many more digits.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, result.ptr);
}

}  // namespace

std::string formatGgr(const GgrGradient& gradient) {
    std::string name = gradient.name;
    for (char& c : name) {
        // A line break in the name would shift the count and the segments to other lines.
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::string text =
        "GIMP Gradient\nName: " + name + "\n" + std::to_string(gradient.segments.size()) + "\n";
    for (const GgrSegment& s : gradient.segments) {
        for (double value : {s.left, s.middle, s.right}) text += decimal(value) + " ";
        for (const GgrColor* color : {&s.leftColor, &s.rightColor}) {
            for (double channel : *color) text += decimal(channel) + " ";
        }
        text += std::to_string(static_cast<int>(s.blend)) + " " +
                std::to_string(static_cast<int>(s.coloring)) + "\n";
    }
    return text;
}

}  // namespace nql::io
