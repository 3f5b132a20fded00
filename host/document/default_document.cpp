/*
 * Builds the starting document step by step: gradients first, then the current style, the swatches
 * and the rectangles that paint with them. The order matters, because the document refuses a fill
 * whose gradient handle is not yet valid. Everything is done with no transaction open, so the
 * result starts with nothing to undo.
 */
#include "host/document/default_document.h"

#include <utility>
#include <vector>

#include "host/document/shapes.h"

namespace nql::doc {
namespace {

struct StopSpec {
    float rampPoint;
    RgbColor color;
};

GradientHandle addRgbGradient(Document& doc, const char* name, GradientType type,
                              const std::vector<StopSpec>& specs) {
    Gradient gradient{name, type, {}};
    // Each stop gets the midpoint 50, halfway to the next stop.
    for (const StopSpec& s : specs) gradient.stops.push_back({s.rampPoint, 50, s.color});
    // value() counts on the gradient being accepted, so each list of specs needs at least two
    // stops with finite reals.
    return doc.addGradient(std::move(gradient)).value();
}

// A fill running left to right across a box of `width` centred on `center`.
GradientFill fillAcross(GradientHandle gradient, Point center, float width) {
    GradientFill fill;
    fill.gradient = gradient;
    // The gradient starts at the left side and keeps the default angle of 0: for a centre of (0,
    // 0) and a width of 600 it runs from x = -300 to x = 300.
    fill.origin = {center.x - width / 2, center.y};
    fill.length = width;
    return fill;
}

// A radial fill centred in a box of `width`, reaching its sides.
GradientFill fillAround(GradientHandle gradient, Point center, float width) {
    GradientFill fill;
    fill.gradient = gradient;
    fill.origin = center;
    // For a radial gradient the length is measured from the centre outwards, so half the width
    // reaches the sides: 100 for a box of 200.
    fill.length = width / 2;
    return fill;
}

}  // namespace

Document makeDefaultDocument() {
    Document doc(ColorModel::rgb);

    const GradientHandle blueToOrange =
        addRgbGradient(doc, "Deep blue to orange", GradientType::linear,
                       {{0, {0.0f, 0.12f, 0.45f}}, {100, {1.0f, 0.55f, 0.0f}}});
    const GradientHandle sunset = addRgbGradient(
        doc, "Sunset", GradientType::linear,
        {{0, {0.3f, 0.05f, 0.4f}}, {50, {0.9f, 0.2f, 0.15f}}, {100, {1.0f, 0.85f, 0.2f}}});
    const GradientHandle spectrum = addRgbGradient(doc, "Spectrum", GradientType::radial,
                                                   {{0, {0.1f, 0.2f, 0.9f}},
                                                    {25, {0.0f, 0.8f, 0.9f}},
                                                    {50, {0.2f, 0.8f, 0.2f}},
                                                    {75, {1.0f, 0.9f, 0.1f}},
                                                    {100, {0.9f, 0.1f, 0.1f}}});

    constexpr float shapeSize = 600;  // the texture filter's default shape size
    PaintStyle current;
    // The fill is placed around the origin, so it spans a shape of the default size only when that
    // shape is centred there.
    current.fill = {true, fillAcross(blueToOrange, {0, 0}, shapeSize)};
    current.stroke = {false, RgbColor{0, 0, 0}, 1};
    (void)doc.setCurrentStyle(current);

    (void)doc.insertSwatch({"None", NoColor{}});
    (void)doc.insertSwatch({"White", RgbColor{1, 1, 1}});
    (void)doc.insertSwatch({"Black", RgbColor{0, 0, 0}});
    (void)doc.insertSwatch({"Deep blue to orange", fillAcross(blueToOrange, {0, 0}, shapeSize)});

    constexpr float width = 200, height = 300, gap = 50;
    const GradientHandle fills[] = {blueToOrange, sunset, spectrum};
    for (int i = 0; i < 3; ++i) {
        // Centres lie one width and one gap apart, with the middle one at the origin: (0 - 1) *
        // 250 = -250, then 0, then 250.
        const Point center{(i - 1) * (width + gap), 0};
        Path rectangle;
        rectangle.segments = rectangleOutline(center, width, height);
        rectangle.closed = true;
        rectangle.selected = true;
        // The spectrum is the one radial gradient here, so it is placed from the centre; the other
        // two run from side to side.
        rectangle.style.fill = {true, fills[i] == spectrum ? fillAround(spectrum, center, width)
                                                           : fillAcross(fills[i], center, width)};
        rectangle.style.stroke = {false, RgbColor{0, 0, 0}, 1};
        (void)doc.addPath(std::move(rectangle));
    }
    return doc;
}

}  // namespace nql::doc
