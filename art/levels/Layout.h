#pragma once

#include <cstdint>
#include <vector>

namespace glimmer::levels {

// Numbers from lo to hi.
struct Range {
  double lo = 0, hi = 0;

  bool empty() const { return hi <= lo && lo == 0; }
  bool holds(double v, double slack = 0) const { return v >= lo - slack && v <= hi + slack; }
  double at(double t) const { return lo + (hi - lo) * t; }
};

// What an object stands on, hangs on or floats in.
enum class Surface : std::uint8_t { Sky, Ground, Road, Water, Table, Shelf, Wall };

// A set of surfaces, one bit each.
using Surfaces = std::uint8_t;
constexpr Surfaces bit(Surface s) {
  return static_cast<Surfaces>(1u << static_cast<unsigned>(s));
}
constexpr Surfaces operator|(Surface a, Surface b) {
  return static_cast<Surfaces>(bit(a) | bit(b));
}

// A strip of the picture whose rows carry objects: the ground between the
// horizon and the road, the road, a table top, a shelf, a wall. The base of
// every object on it lies within `rows`; `depth` is the scale of an object
// of size 1 on its farthest and nearest row, so farther rows hold smaller
// things. Flat surfaces (walls, shelves, the sky) keep one scale.
struct Band {
  Surface surface = Surface::Ground;
  Range rows;
  Range depth{1, 1};
  // Columns its objects stay within (a shelf, a table); empty: the picture.
  Range columns{};
  // Bases snap to this many evenly spaced rows (the lanes of a road); 0: any row.
  int lanes = 0;
  // Objects may run off the left and right edges (traffic on a road).
  bool runsOffSides = false;

  // The scale of a size-1 object standing on row y.
  double depthAt(double y) const {
    if (rows.hi <= rows.lo) return depth.lo;
    double t = (y - rows.lo) / (rows.hi - rows.lo);
    return depth.at(t < 0 ? 0 : t > 1 ? 1 : t);
  }
};

}  // namespace glimmer::levels
