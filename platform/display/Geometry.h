#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace glimmer {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  Rect united(const Rect& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool intersects(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
};

// Unites an optional rectangle with another: the accumulator of bounds.
inline void uniteInto(std::optional<Rect>& acc, const Rect& r) {
  acc = acc ? acc->united(r) : r;
}

// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
    if (rotationDeg == 0) return {sx, 0, 0, sy, x, y};  // the common case, without trigonometry
    double r = rotationDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: (this * other)(p) = this(other(p)).
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  std::optional<Matrix> inverted() const {
    double det = a * d - b * c;
    if (std::fabs(det) < 1e-12) return std::nullopt;
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned rectangle around the transformed corners.
  Rect mapRect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

// Multipliers and offsets applied to every drawn channel (0..255 offsets).
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  // Flat recolouring: every pixel takes the colour 0xRRGGBB, transparency kept.
  static ColorTransform tint(unsigned rgb) {
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0;
    t.redOffset = (rgb >> 16) & 0xff;
    t.greenOffset = (rgb >> 8) & 0xff;
    t.blueOffset = rgb & 0xff;
    return t;
  }
  bool identity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
  // The transform of a child (this) seen through its parent's.
  ColorTransform concat(const ColorTransform& parent) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * parent.redMultiplier;
    r.greenMultiplier = greenMultiplier * parent.greenMultiplier;
    r.blueMultiplier = blueMultiplier * parent.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * parent.alphaMultiplier;
    r.redOffset = redOffset * parent.redMultiplier + parent.redOffset;
    r.greenOffset = greenOffset * parent.greenMultiplier + parent.greenOffset;
    r.blueOffset = blueOffset * parent.blueMultiplier + parent.blueOffset;
    r.alphaOffset = alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
    return r;
  }
};

}  // namespace glimmer
