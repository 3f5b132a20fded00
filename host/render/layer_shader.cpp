#include "host/render/layer_shader.h"

#include <algorithm>
#include <cmath>

namespace nql::render {

namespace {

uint32_t premultiplied(const paint::Rgba& color) {
    const double a = std::clamp(color.a, 0.0, 1.0);
    auto channel = [&](double v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * a * 255 + 0.5);
    };
    return static_cast<uint32_t>(a * 255 + 0.5) << 24 | channel(color.r) << 16 |
           channel(color.g) << 8 | channel(color.b);
}

// The ramp's colours at evenly spaced t, mixed as cairo mixes them: straight colours and alpha
// linearly between the stops, premultiplied afterwards; before the first stop and after the last
// the end colours carry on.
std::vector<uint32_t> sampleRamp(const std::vector<paint::ColorStop>& stops, size_t size) {
    std::vector<uint32_t> ramp(size);
    size_t next = 0;  // the first stop above t
    for (size_t i = 0; i < size; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(size - 1);
        while (next < stops.size() && stops[next].offset <= t) ++next;
        if (next == 0) {
            ramp[i] = premultiplied(stops.front().color);
        } else if (next == stops.size()) {
            ramp[i] = premultiplied(stops.back().color);
        } else {
            const paint::ColorStop& from = stops[next - 1];
            const paint::ColorStop& to = stops[next];
            const double span = to.offset - from.offset;
            const double f = span > 0 ? (t - from.offset) / span : 1;
            auto mix = [&](double a, double b) { return a + (b - a) * f; };
            ramp[i] = premultiplied({mix(from.color.r, to.color.r), mix(from.color.g, to.color.g),
                                     mix(from.color.b, to.color.b), mix(from.color.a, to.color.a)});
        }
    }
    return ramp;
}

Affine multiply(const Affine& first, const Affine& then) {
    return {first.xx * then.xx + first.yx * then.xy,
            first.xx * then.yx + first.yx * then.yy,
            first.xy * then.xx + first.yy * then.xy,
            first.xy * then.yx + first.yy * then.yy,
            first.x0 * then.xx + first.y0 * then.xy + then.x0,
            first.x0 * then.yx + first.y0 * then.yy + then.y0};
}

std::optional<Affine> inverse(const Affine& m) {
    const double det = m.xx * m.yy - m.yx * m.xy;
    if (!(std::abs(det) > 1e-12) || !std::isfinite(det)) return std::nullopt;
    const Affine inv{m.yy / det, -m.yx / det, -m.xy / det, m.xx / det, 0, 0};
    return Affine{inv.xx,
                  inv.yx,
                  inv.xy,
                  inv.yy,
                  -(m.x0 * inv.xx + m.y0 * inv.xy),
                  -(m.x0 * inv.yx + m.y0 * inv.yy)};
}

// out[i] = ramp[start + step i], limited to the ramp. Built for the wider vectors too where the
// processor has them, which gather from the ramp eight at a time.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void rampAlong(const uint32_t* __restrict ramp, double last, double start, double step, int count,
               uint32_t* __restrict out) {
    for (int i = 0; i < count; ++i) {
        const double index = std::min(std::max(start + step * i, 0.0), last);
        out[i] = ramp[static_cast<int32_t>(index)];  // a ramp has at most 65536 colours
    }
}

}  // namespace

std::optional<LayerShader> LayerShader::of(const paint::PaintLayer& layer, const Affine& toDevice) {
    std::optional<LayerShader> shader = shaderOf(layer, toDevice);
    if (shader) {
        shader->opaque_ = std::all_of(shader->ramp_.begin(), shader->ramp_.end(),
                                      [](uint32_t color) { return color >> 24 == 255; });
    }
    return shader;
}

std::optional<LayerShader> LayerShader::shaderOf(const paint::PaintLayer& layer,
                                                 const Affine& toDevice) {
    LayerShader shader;
    if (!layer.gradient) {
        shader.ramp_ = {premultiplied(paint::toSrgb(layer.color))};
        return shader;
    }
    const paint::GradientPlacement& placement = *layer.gradient;
    if (placement.gradient == nullptr) return std::nullopt;
    const std::vector<paint::ColorStop> stops = paint::renderStops(*placement.gradient);
    if (stops.empty()) return std::nullopt;

    // Device pixels to gradient space: the fill's matrix takes gradient space to the artwork.
    const doc::Matrix& m = placement.matrix;
    const Affine gradientToDevice = multiply({m[0], m[1], m[2], m[3], m[4], m[5]}, toDevice);
    const std::optional<Affine> toGradient = inverse(gradientToDevice);
    if (!toGradient) return std::nullopt;
    shader.gx_ = toGradient->x0, shader.gy_ = toGradient->y0;
    shader.gxPerX_ = toGradient->xx, shader.gyPerX_ = toGradient->yx;
    shader.gxPerY_ = toGradient->xy, shader.gyPerY_ = toGradient->yy;

    // The ramp is as fine as a sixteenth of a device pixel along the gradient, so a band edge
    // lands where cairo puts it in all but the pixels it nearly halves.
    double spanInPixels = 0;
    if (placement.radial) {
        const double focalX = placement.focal.x, focalY = placement.focal.y;
        const double cdx = placement.center.x - focalX, cdy = placement.center.y - focalY;
        const double r = placement.radius;
        shader.a_ = cdx * cdx + cdy * cdy - r * r;
        // On or outside its circle, the focal point makes a cone that cairo draws its own way.
        if (!(r > 0) || !(shader.a_ < -1e-9 * r * r)) return std::nullopt;
        shader.kind_ = Kind::radial;
        shader.startX_ = focalX, shader.startY_ = focalY;
        shader.axisX_ = cdx, shader.axisY_ = cdy;
        spanInPixels = r * std::sqrt(std::abs(gradientToDevice.xx * gradientToDevice.yy -
                                              gradientToDevice.yx * gradientToDevice.xy));
    } else {
        const double ax = placement.end.x - placement.start.x,
                     ay = placement.end.y - placement.start.y;
        const double lengthSquared = ax * ax + ay * ay;
        if (!(lengthSquared > 0)) return std::nullopt;  // cairo paints such a gradient its own way
        shader.kind_ = Kind::linear;
        shader.startX_ = placement.start.x, shader.startY_ = placement.start.y;
        shader.axisX_ = ax / lengthSquared, shader.axisY_ = ay / lengthSquared;
        const double perX = shader.gxPerX_ * shader.axisX_ + shader.gyPerX_ * shader.axisY_;
        const double perY = shader.gxPerY_ * shader.axisX_ + shader.gyPerY_ * shader.axisY_;
        spanInPixels = 1 / std::max(1e-9, std::hypot(perX, perY));
    }
    const double size = std::clamp(std::ceil(16 * spanInPixels), 256.0, 65536.0);
    shader.ramp_ = sampleRamp(stops, static_cast<size_t>(size));
    return shader;
}

uint32_t LayerShader::at(double t) const {
    const double last = static_cast<double>(ramp_.size() - 1);
    const double index = std::clamp(t, 0.0, 1.0) * last + 0.5;
    return ramp_[static_cast<size_t>(index)];
}

bool LayerShader::rowsRepeat() const {
    return kind_ == Kind::solid ||
           (kind_ == Kind::linear && gxPerY_ * axisX_ + gyPerY_ * axisY_ == 0);
}

void LayerShader::shadeRow(int x, int y, int count, uint32_t* out) const {
    if (kind_ == Kind::solid) {
        std::fill(out, out + count, ramp_[0]);
        return;
    }
    const double cx = x + 0.5, cy = y + 0.5;
    double gx = gx_ + gxPerX_ * cx + gxPerY_ * cy - startX_;
    double gy = gy_ + gyPerX_ * cx + gyPerY_ * cy - startY_;
    if (kind_ == Kind::linear) {
        // The ramp index itself steps along the row.
        const double last = static_cast<double>(ramp_.size() - 1);
        const double start = (gx * axisX_ + gy * axisY_) * last + 0.5;
        const double step = (gxPerX_ * axisX_ + gyPerX_ * axisY_) * last;
        if (step == 0) {  // a gradient that runs along the columns: one colour per row
            std::fill(out, out + count, ramp_[static_cast<size_t>(std::clamp(start, 0.0, last))]);
            return;
        }
        rampAlong(ramp_.data(), last, start, step, count, out);
        return;
    }
    // The circle through the pixel, of the circles from the focal point (t = 0, radius 0) to the
    // gradient's own (t = 1): a t^2 - 2 b t + |g|^2 = 0, and its root at or above 0.
    for (int i = 0; i < count; ++i, gx += gxPerX_, gy += gyPerX_) {
        const double b = gx * axisX_ + gy * axisY_;
        const double root = std::sqrt(std::max(0.0, b * b - a_ * (gx * gx + gy * gy)));
        out[i] = at((b - root) / a_);
    }
}

}  // namespace nql::render
