/*
 * Grows a bounding box from points or other boxes, then answers size, overlap and containment
 * questions from its four edges.
 */
#pragma once

#include <algorithm>

namespace glimmer::levels {

// An axis-aligned box in picture coordinates; empty until something is added.
struct Box {
  // Inverted limits let the first point set both edges: adding x = 3 gives x0 = x1 = 3.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;

  bool empty() const { return x1 < x0 || y1 < y0; }
  double width() const { return x1 - x0; }
  double height() const { return y1 - y0; }
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  void add(const Box& b) {
    // An empty box's inverted corners would stretch this one to 1e9 each way.
    if (!b.empty()) add(b.x0, b.y0), add(b.x1, b.y1);
  }
  Box grown(double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  bool intersects(const Box& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
  double overlapArea(const Box& o) const {
    double w = std::min(x1, o.x1) - std::max(x0, o.x0);
    double h = std::min(y1, o.y1) - std::max(y0, o.y0);
    // Two negative spans would otherwise multiply into a positive area.
    return w > 0 && h > 0 ? w * h : 0;
  }
  double area() const { return empty() ? 0 : width() * height(); }
};

}  // namespace glimmer::levels
