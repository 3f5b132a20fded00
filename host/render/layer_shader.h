// A paint layer's colour at each device pixel, as cairo's image surfaces hold it (premultiplied
// ARGB in one 32-bit word): a solid colour, or a gradient sampled once into a ramp as fine as the
// gradient spans in device pixels, so a pixel costs one lookup at any angle and for radial fills.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/paint/paint_layers.h"

namespace nql::render {

// Device pixels to the artwork: cairo's matrix (x' = xx x + xy y + x0, y' = yx x + yy y + y0).
struct Affine {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
};

class LayerShader {
  public:
    // Nothing where the layer's paint is one this shader does not draw the way cairo does (a
    // radial gradient whose focal point is on or outside its circle): cairo draws those.
    // `toDevice` takes artwork units to device pixels.
    static std::optional<LayerShader> of(const paint::PaintLayer& layer, const Affine& toDevice);

    // The colours of pixels [x, x + count) of device row y (pixel centres at +0.5).
    void shadeRow(int x, int y, int count, uint32_t* out) const;
    // Whether every row is the same (a solid colour, or a gradient that runs across the rows).
    bool rowsRepeat() const;
    // Whether every colour it gives is opaque.
    bool opaque() const { return opaque_; }

  private:
    enum class Kind { solid, linear, radial };
    Kind kind_ = Kind::solid;
    std::vector<uint32_t> ramp_;  // colours at t = i / (size - 1)
    // Gradient space at the device origin and per device pixel in x and y.
    double gx_ = 0, gy_ = 0, gxPerX_ = 0, gyPerX_ = 0, gxPerY_ = 0, gyPerY_ = 0;
    // Linear: t = dot(g - start, axis). Radial: g relative to the focal point, the centre's
    // offset from it, and the quadratic's leading coefficient (below 0).
    double startX_ = 0, startY_ = 0, axisX_ = 0, axisY_ = 0;
    double a_ = -1;
    bool opaque_ = false;

    static std::optional<LayerShader> shaderOf(const paint::PaintLayer& layer,
                                               const Affine& toDevice);
    uint32_t at(double t) const;
};

}  // namespace nql::render
