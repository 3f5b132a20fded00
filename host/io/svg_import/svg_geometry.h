// Points, affine maps and bezier outlines in SVG user space, in double precision: the importer
// composes transforms and converts arcs before anything is rounded to the document's floats.
#pragma once

#include <cmath>
#include <vector>

namespace nql::io::svg {

struct Vec {
    double x = 0;
    double y = 0;
    friend Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec operator*(double s, Vec v) { return {s * v.x, s * v.y}; }
    friend bool operator==(Vec, Vec) = default;
};

// x' = a x + c y + e, y' = b x + d y + f, as SVG's matrix(a b c d e f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    double determinant() const { return a * d - b * c; }
    // Maps first by `inner`, then by this.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
                a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    // Only for an invertible map.
    Affine inverse() const {
        const double det = determinant();
        return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    }
    // A rotation and uniform scale, possibly mirrored, and a move: circles stay circles and angles
    // stay angles, so gradient geometry can be carried through it point by point.
    bool isSimilarity() const {
        const double scale = std::abs(a) + std::abs(b) + std::abs(c) + std::abs(d);
        const double tolerance = 1e-9 * scale;
        const bool rotation = std::abs(a - d) <= tolerance && std::abs(b + c) <= tolerance;
        const bool mirrored = std::abs(a + d) <= tolerance && std::abs(b - c) <= tolerance;
        return scale > 0 && determinant() != 0 && (rotation || mirrored);
    }
    // The factor by which it scales lengths on average.
    double meanScale() const { return std::sqrt(std::abs(determinant())); }
    friend bool operator==(const Affine&, const Affine&) = default;
};

// One anchor of a bezier outline with its incoming and outgoing control points, as the document
// keeps them.
struct Anchor {
    Vec p, in, out;
};

struct Subpath {
    std::vector<Anchor> anchors;
    bool closed = false;
};

struct Bounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

}  // namespace nql::io::svg
