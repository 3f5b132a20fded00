/*
 * Turns path data into subpaths of cubic anchors. parsePathData splits the text into a command and
 * its numbers and hands each complete use to PathBuilder, which keeps the current point, the start
 * of the subpath and the last control point that the next command may depend on. Arcs go through
 * appendArc, which can also be used on its own. The first error ends the reading, and the subpaths
 * built up to then are returned with it.
 */
#include "host/io/svg_import/svg_path_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "host/io/svg_import/svg_number_reader.h"

namespace nql::io::svg {

namespace {

constexpr double kPi = std::numbers::pi;

// How many numbers one use of a command takes.
size_t argumentCount(char command) {
    // Setting bit 0x20 makes an ASCII letter lower case, so both forms of a command share one
    // case. Z takes no numbers and falls to the default.
    switch (command | 0x20) {
        case 'm':
        case 'l':
        case 't':
            return 2;
        case 'h':
        case 'v':
            return 1;
        case 'c':
            return 6;
        case 's':
        case 'q':
            return 4;
        case 'a':
            return 7;
        default:
            return 0;
    }
}

bool isCommand(char c) {
    switch (c | 0x20) {
        case 'm':
        case 'l':
        case 'h':
        case 'v':
        case 'c':
        case 's':
        case 'q':
        case 't':
        case 'a':
        case 'z':
            return true;
        default:
            return false;
    }
}

// A curve is spread over two anchors: the first control point becomes the outgoing handle of the
// last anchor, the second the incoming handle of the new one. The subpath must therefore already
// have an anchor. The new anchor's outgoing handle rests on its point until another curve sets it.
void curveTo(Subpath& subpath, Vec c1, Vec c2, Vec to) {
    subpath.anchors.back().out = c1;
    subpath.anchors.push_back({to, c2, to});
}

class PathBuilder {
  public:
    explicit PathBuilder(size_t maxAnchors) : maxAnchors_(maxAnchors) {}

    // False when one more anchor would pass the limit.
    bool run(char command, const std::array<double, 7>& v) {
        // Lower-case letters come after the capitals in ASCII, so this tests for the relative
        // form, whose points count from the current point; absolute ones count from the origin.
        const bool relative = command >= 'a';
        const Vec base = relative ? current_ : Vec{};
        auto point = [&](size_t i) { return base + Vec{v[i], v[i + 1]}; };
        const char kind = static_cast<char>(command | 0x20);
        if (kind == 'm') {
            current_ = start_ = point(0);
            // A move opens its subpath at once, so a move with nothing drawn after it leaves a
            // subpath of a single anchor.
            data_.subpaths.push_back({{{current_, current_, current_}}, false});
            ++anchors_;
            last_ = kind;
            return anchors_ <= maxAnchors_;
        }
        if (kind == 'z') {
            // last_ must still hold the command before this Z, because close() uses it to ignore a
            // second Z in a row.
            close();
            last_ = kind;
            return true;
        }
        if (data_.subpaths.empty() || last_ == 'z') {
            // After Z the next subpath starts where the closed one did.
            data_.subpaths.push_back({{{start_, start_, start_}}, false});
            ++anchors_;
        }
        Subpath& subpath = data_.subpaths.back();
        const size_t before = subpath.anchors.size();
        switch (kind) {
            case 'l':
                lineTo(subpath, point(0));
                break;
            case 'h':
                lineTo(subpath, {relative ? current_.x + v[0] : v[0], current_.y});
                break;
            case 'v':
                lineTo(subpath, {current_.x, relative ? current_.y + v[0] : v[0]});
                break;
            case 'c':
                cubic(subpath, point(0), point(2), point(4));
                break;
            case 's': {
                // The first control point mirrors the previous one about the current point: from
                // (10, 0) with a last control at (8, 3) it is (12, -3). The test on last_ matters
                // because lastControl_ may be left from a quadratic or from an earlier curve; then
                // the current point itself is used.
                const Vec c1 =
                    (last_ == 'c' || last_ == 's') ? 2.0 * current_ - lastControl_ : current_;
                cubic(subpath, c1, point(0), point(2));
                break;
            }
            case 'q':
                quadratic(subpath, point(0), point(2));
                break;
            case 't': {
                // Mirrors the quadratic control point, not the cubic handles made from it, so a
                // run of T commands can continue from each computed point.
                const Vec q =
                    (last_ == 'q' || last_ == 't') ? 2.0 * current_ - lastControl_ : current_;
                quadratic(subpath, q, point(0));
                break;
            }
            case 'a': {
                const Vec to = point(5);
                appendArc(subpath, current_, v[0], v[1], v[2], v[3] != 0, v[4] != 0, to);
                // Set even when the arc adds no anchor, and to the exact end point, so that the
                // next command does not start from a rounded one.
                current_ = to;
                break;
            }
        }
        last_ = kind;
        // An arc may add up to four anchors or none, so the growth of the subpath is counted and
        // not the commands.
        anchors_ += subpath.anchors.size() - before;
        return anchors_ <= maxAnchors_;
    }

    PathData finish() { return std::move(data_); }
    PathData& data() { return data_; }

  private:
    void lineTo(Subpath& subpath, Vec to) {
        subpath.anchors.push_back({to, to, to});
        current_ = to;
    }
    void cubic(Subpath& subpath, Vec c1, Vec c2, Vec to) {
        curveTo(subpath, c1, c2, to);
        lastControl_ = c2;
        current_ = to;
    }
    void quadratic(Subpath& subpath, Vec q, Vec to) {
        // A quadratic curve is the cubic one whose handles lie two thirds of the way from each end
        // to its control point: from (0, 0) by (3, 3) to (6, 0) the handles are (2, 2) and (4, 2).
        curveTo(subpath, current_ + (2.0 / 3) * (q - current_), to + (2.0 / 3) * (q - to), to);
        lastControl_ = q;
        current_ = to;
    }
    void close() {
        if (data_.subpaths.empty() || last_ == 'z') return;
        Subpath& subpath = data_.subpaths.back();
        subpath.closed = true;
        // A last anchor back on the first one is the same anchor.
        auto& anchors = subpath.anchors;
        // The incoming handle moves to the first anchor before the last is dropped; without that a
        // curve closing the outline would lose its end shape. The comparison is exact, so a point
        // that is merely near stays an anchor of its own.
        if (anchors.size() > 1 && anchors.back().p == anchors.front().p) {
            anchors.front().in = anchors.back().in;
            anchors.pop_back();
        }
        // A relative command after Z counts from here.
        current_ = start_;
    }
    size_t maxAnchors_;
    size_t anchors_ = 0;
    PathData data_;
    Vec current_, start_, lastControl_;
    char last_ = 0;
};

std::string errorAt(size_t position, const char* what) {
    return "path data, character " + std::to_string(position + 1) + ": " + what;
}

}  // namespace

void appendArc(Subpath& subpath, Vec from, double rx, double ry, double rotationDegrees,
               bool largeArc, bool sweep, Vec to) {
    // With both ends in one place no centre is determined; SVG leaves such an arc out.
    if (from == to) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // SVG draws an arc with a zero radius as a straight line; it would also divide by zero below.
    if (rx == 0 || ry == 0) {
        subpath.anchors.push_back({to, to, to});
        return;
    }
    // The centre form of the arc, as SVG's implementation notes derive it.
    const double phi = rotationDegrees * kPi / 180;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double hx = (from.x - to.x) / 2, hy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes, where the rest of the centre's
    // computation needs no rotation.
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too small to reach both ends are enlarged until they just do: radius 5 for a chord of
    // 20 gives lambda = 100 / 25 = 4, so both radii double to 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After that enlargement the numerator is zero in theory and may round to a negative number,
    // which the square root could not take.
    double coefficient = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Two ellipses of this size pass through both ends; the two flags together pick the centre
    // through this sign.
    if (largeArc == sweep) coefficient = -coefficient;
    const double cx1 = coefficient * rx * y1 / ry;
    const double cy1 = -coefficient * ry * x1 / rx;
    const Vec center{cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2,
                     sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2};
    const double startAngle = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - startAngle;
    // The difference of the two angles may run the wrong way round. With sweep set, -90 degrees
    // becomes 270, so that the angle grows from start to end; without it 90 becomes -270.
    if (sweep && delta < 0) delta += 2 * kPi;
    if (!sweep && delta > 0) delta -= 2 * kPi;
    // Radii so tiny that their squares vanish give infinities or NaN above; a straight line takes
    // the arc's place.
    if (!std::isfinite(delta) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        subpath.anchors.push_back({to, to, to});
        return;
    }

    auto onEllipse = [&](double angle) {
        const double ex = rx * std::cos(angle), ey = ry * std::sin(angle);
        return center + Vec{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    // The derivative of the ellipse by its angle, in user space. Scaled by k below, it gives the
    // handles.
    auto tangent = [&](double angle) {
        const double ex = -rx * std::sin(angle), ey = ry * std::cos(angle);
        return Vec{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    // One piece per quarter turn begun: 180 degrees gives 2 and 200 gives 3. The small subtraction
    // keeps a quarter turn with a rounding error from becoming two pieces.
    const int pieces =
        std::clamp(static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)), 1, 4);
    const double step = delta / pieces;
    // The handle length for a circular arc of this angle, 0.5523 of the radius for a quarter turn.
    // It takes the sign of step, so handles point the right way in both directions.
    const double k = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double a1 = startAngle + i * step, a2 = a1 + step;
        // The last piece ends on the given point itself and not on a computed one, so that close()
        // can recognise an end that meets the start.
        const Vec end = i + 1 == pieces ? to : onEllipse(a2);
        curveTo(subpath, onEllipse(a1) + k * tangent(a1), onEllipse(a2) - k * tangent(a2), end);
    }
}

PathData parsePathData(std::string_view text, size_t maxAnchors) {
    PathBuilder builder(maxAnchors);
    NumberReader reader(text);
    char command = 0;
    while (!reader.atEnd()) {
        const size_t at = reader.position();
        const char c = reader.peek();
        // Without a new letter the previous command is used again on the numbers that follow: "L1
        // 1 2 2" draws two lines. Z cannot be repeated this way, as it takes no numbers.
        if (isCommand(c)) {
            if (command == 0 && (c | 0x20) != 'm') {
                builder.data().error = errorAt(at, "the data must begin with a move (M)");
                break;
            }
            command = c;
            reader.advance();
        } else if (command == 0 || (command | 0x20) == 'z' || !reader.startsNumber()) {
            builder.data().error = errorAt(at, "expected a command letter");
            break;
        } else if ((command | 0x20) == 'm') {
            // Pairs after a move draw lines.
            command = command == 'm' ? 'l' : 'L';
        }
        std::array<double, 7> values{};
        const size_t count = argumentCount(command);
        bool complete = true;
        for (size_t i = 0; i < count && complete; ++i) {
            if (i > 0) reader.skipSeparator();
            // The large-arc and sweep flags may be written without separators: in "a5 5 0 0110 10"
            // they are 0 and 1 and the end point is (10, 10). Read as a number, "0110" would
            // swallow both.
            if ((command | 0x20) == 'a' && (i == 3 || i == 4)) {
                const auto flag = reader.flag();
                complete = flag.has_value();
                values[i] = flag.value_or(false) ? 1 : 0;
            } else {
                const auto number = reader.number();
                complete = number.has_value();
                values[i] = number.value_or(0);
            }
        }
        // The command is not run at all, so a use with some of its numbers missing adds no anchor.
        if (!complete) {
            builder.data().error = errorAt(reader.position(), "a command is missing numbers");
            break;
        }
        if (!builder.run(command, values)) {
            builder.data().error =
                "path data: more than " + std::to_string(maxAnchors) + " anchors";
            break;
        }
        if (count > 0) reader.skipSeparator();
    }
    return builder.finish();
}

}  // namespace nql::io::svg
