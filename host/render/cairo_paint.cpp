/*
 * Turns paths, paint layers and blend modes into cairo calls. A drawing traces an outline, sets
 * the source made from the layer's colour or gradient, then fills or strokes, which uses up the
 * traced path. The functions keep no state of their own; what they share is the context's current
 * path and source.
 */
#include "host/render/cairo_paint.h"

#include <iterator>

namespace nql::render {

cairo_operator_t operatorOf(doc::BlendMode mode) {
#define NQL_CAIRO_OPERATOR(mode, css, cairo) CAIRO_OPERATOR_##cairo,
    static constexpr cairo_operator_t kOperators[] = {NQL_BLEND_MODES(NQL_CAIRO_OPERATOR)};
#undef NQL_CAIRO_OPERATOR
    // The table takes its order from the blend mode list, so numberOf must count in that same
    // order; the assert catches a differing length, not a differing order.
    static_assert(std::size(kOperators) == doc::blendModeCount);
    // A number past the end wraps round instead of reading outside the table.
    return kOperators[static_cast<size_t>(doc::numberOf(mode)) % doc::blendModeCount];
}

void tracePath(cairo_t* cr, const doc::Path& path) {
    const auto& segments = path.segments;
    if (segments.empty()) return;
    cairo_move_to(cr, segments[0].p.x, segments[0].p.y);
    for (size_t i = 1; i < segments.size(); ++i) {
        const auto& from = segments[i - 1];
        const auto& to = segments[i];
        cairo_curve_to(cr, from.out.x, from.out.y, to.in.x, to.in.y, to.p.x, to.p.y);
    }
    if (path.closed) {
        const auto& last = segments.back();
        const auto& first = segments.front();
        // This curve already ends at the first point; close_path then joins the two ends, where a
        // stroke would otherwise show two caps.
        cairo_curve_to(cr, last.out.x, last.out.y, first.in.x, first.in.y, first.p.x, first.p.y);
        cairo_close_path(cr);
    }
}

Pattern sourceOf(const paint::PaintLayer& layer) {
    Pattern none(nullptr, cairo_pattern_destroy);
    if (!layer.gradient) {
        const paint::Rgba color = paint::toSrgb(layer.color);
        // A fully transparent colour counts as no paint, which spares the caller a group.
        if (color.a == 0) return none;
        return Pattern(cairo_pattern_create_rgba(color.r, color.g, color.b, color.a),
                       cairo_pattern_destroy);
    }
    const paint::GradientPlacement& placement = *layer.gradient;
    if (placement.gradient == nullptr) return none;
    Pattern pattern(
        placement.radial
            ? cairo_pattern_create_radial(placement.focal.x, placement.focal.y, 0,
                                          placement.center.x, placement.center.y, placement.radius)
            : cairo_pattern_create_linear(placement.start.x, placement.start.y, placement.end.x,
                                          placement.end.y),
        cairo_pattern_destroy);
    for (const paint::ColorStop& stop : paint::renderStops(*placement.gradient)) {
        cairo_pattern_add_color_stop_rgba(pattern.get(), stop.offset, stop.color.r, stop.color.g,
                                          stop.color.b, stop.color.a);
    }
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    // The fill's matrix takes gradient space to the artwork; a pattern's matrix goes the other way.
    const doc::Matrix& m = placement.matrix;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m[0], m[1], m[2], m[3], m[4], m[5]);
    // The inversion works in place; a singular matrix fails it, and the pattern then keeps its
    // identity matrix.
    if (cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(pattern.get(), &matrix);
    }
    return pattern;
}

void paintOutline(cairo_t* cr, const paint::PaintLayer& layer) {
    if (layer.stroke) {
        cairo_set_line_width(cr, layer.strokeWidth);
        cairo_set_miter_limit(cr, 4);  // SVG's default, so the PNG and the SVG agree
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace nql::render
