/*
 * Turns a parsed GIMP gradient into a document gradient whose stops are joined by straight mixes.
 * Segments go through one StopMaker in order, which appends to a shared stop list and remembers
 * the last stop so neighbours can share one. Plain linear segments map to stops directly, steps
 * become doubled stops, and curved or HSV segments are sampled until straight pieces fit.
 * readGgrFile puts file reading and parsing in front of this.
 */
#include "host/io/ggr_gradient.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/io/file_text.h"
#include "host/io/imported_name.h"

namespace nql::io {

namespace {

// A quarter of one step of an 8-bit channel.
constexpr double kTolerance = 0.25 / 255;
// Each level halves a piece, so one piece gets at most 1023 stops inside it.
constexpr int kMaxDepth = 10;
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

doc::GradientStop stopAt(double position, const GgrColor& c, float midPoint = 50) {
    return {
        static_cast<float>(position * 100), midPoint,
        doc::RgbColor{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])},
        static_cast<float>(c[3])};
}

bool sameColor(const GgrColor& a, const GgrColor& b) {
    return std::abs(a[0] - b[0]) < 1e-9 && std::abs(a[1] - b[1]) < 1e-9 &&
           std::abs(a[2] - b[2]) < 1e-9 && std::abs(a[3] - b[3]) < 1e-9;
}

class StopMaker {
  public:
    explicit StopMaker(std::vector<doc::GradientStop>& stops) : stops_(stops) {}

    void segment(const GgrSegment& s) {
        const double width = s.right - s.left;
        const double middle = width > 0 ? (s.middle - s.left) / width : 0.5;
        // After this the last stop is the one at the segment's left end, new or shared, which the
        // midpoint below relies on.
        begin(s.left, s.leftColor);
        // A segment without width is a jump: its two colours stand at the same position.
        if (width <= 0) {
            end(s.right, s.rightColor);
            return;
        }
        // A middle written at exactly 13 % or 87 % may read back a rounding step outside.
        constexpr double kSlack = 1e-6;
        if (s.blend == GgrBlend::linear && s.coloring == GgrColoring::rgb &&
            middle >= doc::minMidPoint / 100 - kSlack &&
            middle <= doc::maxMidPoint / 100 + kSlack) {
            stops_.back().midPoint =
                std::clamp(static_cast<float>(middle * 100), doc::minMidPoint, doc::maxMidPoint);
            end(s.right, s.rightColor);
            return;
        }
        if (s.blend == GgrBlend::step) {
            // Two stops at one place make the hard edge. With the middle at 0.5 of a full-width
            // segment the stops lie at 0, 50, 50 and 100. Colouring plays no part, as the factor
            // is only 0 or 1.
            stops_.push_back(stopAt(s.middle, s.leftColor));
            stops_.push_back(stopAt(s.middle, s.rightColor));
            end(s.right, s.rightColor);
            return;
        }
        // The blending curves bend at the middle and HSV's channels at each sixth of the hue
        // circle, so both are taken as ends of the pieces sampled.
        std::vector<double> breaks{s.left, s.middle, s.right};
        if (s.coloring != GgrColoring::rgb) addHueBreaks(s, breaks);
        std::sort(breaks.begin(), breaks.end());
        // A middle that lies on an end would otherwise give a piece of zero length.
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            sample(s, breaks[i], ggrSegmentColor(s, breaks[i]), breaks[i + 1],
                   ggrSegmentColor(s, breaks[i + 1]), 0);
            // sample adds only stops inside its piece, so the break between two pieces is added
            // here; the last break is the segment's end, added below.
            if (i + 2 < breaks.size()) add(breaks[i + 1], ggrSegmentColor(s, breaks[i + 1]));
        }
        end(s.right, s.rightColor);
    }

    bool truncated() const { return truncated_; }

  private:
    // The stop that starts a segment: shared with the end of the one before when the colours
    // meet, else a second stop at the same place.
    void begin(double position, const GgrColor& color) {
        // Without the position test a segment could lose its left stop; the colour test keeps a
        // jump between segments as two stops.
        if (!stops_.empty() && sameColor(last_, color) &&
            std::abs(lastPosition_ - position) < 1e-12)
            return;
        add(position, color);
    }
    void end(double position, const GgrColor& color) { add(position, color); }
    void add(double position, const GgrColor& color) {
        stops_.push_back(stopAt(position, color));
        last_ = color;
        lastPosition_ = position;
    }

    static void addHueBreaks(const GgrSegment& s, std::vector<double>& breaks) {
        const double from = ggrToHsv(s.leftColor)[0], turn = ggrHueTurn(s);
        if (turn == 0) return;
        // A hue within 0..1 plus at most one turn either way stays within -1..2, which these
        // sixths cover. From red to blue counter-clockwise the turn is 2/3, so f = k / 4 and the
        // breaks fall at 0.25, 0.5 and 0.75.
        for (int k = -12; k <= 12; ++k) {
            const double f = (k / 6.0 - from) / turn;
            if (!(f > 0 && f < 1)) continue;
            // Where the factor reaches f; it grows with the position, so halving finds it.
            double low = s.left, high = s.right;
            for (int i = 0; i < 60; ++i) {
                const double mid = (low + high) / 2;
                (ggrFactor(s, mid) < f ? low : high) = mid;
            }
            breaks.push_back(high);
        }
    }

    void sample(const GgrSegment& s, double a, const GgrColor& ca, double b, const GgrColor& cb,
                int depth) {
        // Left half, middle stop, right half: this order keeps the stops sorted by position.
        if (depth < kMaxDepth && stops_.size() < maxSampledStops && !closeToLine(s, a, ca, b, cb)) {
            const double m = (a + b) / 2;
            const GgrColor cm = ggrSegmentColor(s, m);
            sample(s, a, ca, m, cm, depth + 1);
            add(m, cm);
            sample(s, m, cm, b, cb, depth + 1);
            return;
        }
        // Reaching the depth limit alone does not set the flag. Segment ends and breaks are still
        // added past the stop limit, so the gradient stays covered to its end.
        if (stops_.size() >= maxSampledStops) truncated_ = true;
    }

    static bool closeToLine(const GgrSegment& s, double a, const GgrColor& ca, double b,
                            const GgrColor& cb) {
        // Three points, because a curve symmetric about its centre meets the straight line at the
        // half and would pass a single test there.
        for (double t : {0.25, 0.5, 0.75}) {
            const GgrColor c = ggrSegmentColor(s, a + (b - a) * t);
            for (int i = 0; i < 4; ++i) {
                if (std::abs(c[i] - (ca[i] + (cb[i] - ca[i]) * t)) > kTolerance) return false;
            }
        }
        return true;
    }

    std::vector<doc::GradientStop>& stops_;
    GgrColor last_{};
    double lastPosition_ = -1;
    bool truncated_ = false;
};

}  // namespace

GgrRead documentGradientOf(const GgrGradient& ggr) {
    GgrRead read;
    read.gradient.name = importedName(ggr.name, "GIMP gradient");
    read.gradient.type = doc::GradientType::linear;
    // The maker holds a reference to this list, so the stops land in the result as each segment is
    // handled.
    StopMaker maker(read.gradient.stops);
    bool painters = false;
    for (const GgrSegment& segment : ggr.segments) {
        maker.segment(segment);
        painters = painters || segment.paintersColor;
    }
    if (painters) {
        read.warnings.push_back(
            "ends that take the foreground or background colour get the colour "
            "written in the file");
    }
    if (maker.truncated()) {
        read.warnings.push_back(
            "more than " + std::to_string(maxSampledStops) +
            " stops would be needed; later curved segments are sampled coarsely");
    }
    return read;
}

doc::Result<GgrRead, FileError> readGgrFile(const std::filesystem::path& file) {
    auto text = readFileText(file, kMaxFileBytes, "a gradient file");
    if (!text) return text.error();
    auto ggr = parseGgr(*text, file.string());
    if (!ggr) return ggr.error();
    return documentGradientOf(*ggr);
}

}  // namespace nql::io
