/*
 * Judges whether placed objects make a believable scene and says in words what is wrong when they
 * do not. compositionFaults runs placementFault on each item that is not a backdrop, records the
 * item's drawing as polygons in a Shape, then runs pairFault on each pair of shapes. Placement is
 * judged from the item's numbers, its band and its box; pairs compare boxes first and sample
 * points on the polygons only where boxes meet. depthKey settles which of two objects is farther,
 * both for hiding and for drawing order.
 */
#include "art/levels/Composition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/levels/Objects.h"

namespace glimmer::levels {
namespace {

constexpr double kHudBottom = 76;       // rows above this lie under the head-up bar
constexpr double kWallGap = 10;         // things on a wall keep this far apart
constexpr double kMostlyHidden = 0.35;  // of a big thing behind a small one
constexpr double kAlikeHidden = 0.12;   // of one thing behind another of its size

const char* surfaceName(Surface s) {
  switch (s) {
    case Surface::Sky:
      return "the sky";
    case Surface::Ground:
      return "the ground";
    case Surface::Road:
      return "the road";
    case Surface::Water:
      return "the water";
    case Surface::Table:
      return "a table";
    case Surface::Shelf:
      return "a shelf";
    case Surface::Wall:
      return "a wall";
  }
  // Reached only by a value outside the enum. With no default case, a compiler can warn when a new
  // Surface has no name here.
  return "?";
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

std::string ratio(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Null for a backdrop's -1 and for an index past the end. The pointer leads into the caller's
// vector, and pairFault compares two of them to tell whether items share a band.
const Band* bandOf(const std::vector<Band>& bands, const Item& it) {
  if (it.band < 0 || static_cast<std::size_t>(it.band) >= bands.size()) return nullptr;
  return &bands[static_cast<std::size_t>(it.band)];
}

// Counts the edges that a ray from the point to the right crosses: an odd count means inside. The
// points are x, y in turn, and the last joins the first; an empty list gives false.
bool inPolygon(const std::vector<double>& xy, double x, double y) {
  bool in = false;
  std::size_t n = xy.size() / 2;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    // One end must lie above y and the other not, so a corner shared by two edges is not counted
    // twice. Level edges fail this test too, which keeps the division from meeting yj == yi.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// The share of `far` that the shapes hide, from a grid of points on far's drawing.
double hiddenShare(const Shape& far, const Shape* const* near, std::size_t count) {
  constexpr int kGrid = 12;
  int drawn = 0, hidden = 0;
  for (int r = 0; r < kGrid; ++r)
    for (int c = 0; c < kGrid; ++c) {
      // Samples lie at the middles of the cells: a box from 0 to 120 is tested at 5, 15 and so on
      // up to 115.
      double x = far.box.x0 + (c + 0.5) * far.box.width() / kGrid;
      double y = far.box.y0 + (r + 0.5) * far.box.height() / kGrid;
      // Points in the box but off the drawing are left out, so the result is a share of what is
      // drawn, not of the box.
      if (!far.covers(x, y)) continue;
      ++drawn;
      for (std::size_t k = 0; k < count; ++k)
        if (near[k]->covers(x, y)) {
          ++hidden;
          // A point under several shapes counts once, which keeps the share at 1 or less.
          break;
        }
    }
  // A drawing so thin that no sample lands on it counts as not hidden, and zero is never divided
  // by.
  return drawn ? static_cast<double>(hidden) / drawn : 0;
}

double hiddenShare(const Shape& far, const Shape& near) {
  const Shape* one = &near;
  return far.box.intersects(near.box) ? hiddenShare(far, &one, 1) : 0;
}

// Objects whose bases are this close stand on one row, side by side.
bool sameRow(const Shape& a, const Shape& b) {
  // The shorter object sets the limit: heights of 100 and 60 give 12, so bases 11 apart share a
  // row and bases 12 apart do not. Below a height of 40 the floor of 8 takes over.
  double gap = std::max(8.0, 0.2 * std::min(a.box.height(), b.box.height()));
  return std::fabs(a.item.y - b.item.y) < gap;
}

}  // namespace

// Cheap box tests come before the polygon test. boxes[k] must belong to polygons[k], a pairing
// that shapeOf sets up, so whoever changes one list must change the other.
bool Shape::covers(double x, double y) const {
  if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) return false;
  for (std::size_t k = 0; k < polygons.size(); ++k) {
    const Box& b = boxes[k];
    if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) continue;
    if (inPolygon(polygons[k].xy, x, y)) return true;
  }
  return false;
}

Shape shapeOf(const Item& it) {
  Svg svg = Svg::recording();
  drawItem(it, svg);
  Shape s;
  s.item = it;
  s.box = svg.box();
  s.polygons = svg.polygons();
  for (const auto& p : s.polygons) {
    Box b;
    for (std::size_t i = 0; i + 1 < p.xy.size(); i += 2) b.add(p.xy[i], p.xy[i + 1]);
    s.boxes.push_back(b);
  }
  return s;
}

bool touches(const Shape& a, const Shape& b) {
  Box both{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
           std::min(a.box.y1, b.box.y1)};
  if (both.empty()) return false;
  // Samples start half a unit inside the shared box and step by 2: a span from 10 to 13 is tested
  // at 10.5 and 12.5. An overlap half a unit wide or less gets no sample and counts as not
  // touching.
  for (double y = both.y0 + 0.5; y < both.y1; y += 2)
    for (double x = both.x0 + 0.5; x < both.x1; x += 2)
      if (a.covers(x, y) && b.covers(x, y)) return true;
  return false;
}

// The caller decides what lies in front: depth is not looked at here, so `over` must leave out the
// shape itself and whatever is drawn before it.
double coveredShare(const Shape& shape, const std::vector<Shape>& over) {
  std::vector<const Shape*> near;
  for (const Shape& o : over)
    if (o.box.intersects(shape.box)) near.push_back(&o);
  return near.empty() ? 0 : hiddenShare(shape, near.data(), near.size());
}

// The offsets are far larger than a row number, so y orders objects only within their own layer.
// At y = 100 the sun gets -19900, a cloud -9900, a picture on the wall -4900 and a house 100.
double depthKey(const Item& it) {
  const KindTraits& tr = traits(it.kind);
  if (tr.backdrop()) return -3e4;
  // The sun and moon lie behind every cloud.
  if (it.kind == Kind::Sun || it.kind == Kind::Moon) return -2e4 + it.y;
  if (tr.sky()) return -1e4 + it.y;
  // Equality, not a bit test: a kind that may also stand elsewhere is ordered by its row like
  // other standing things.
  if (tr.on == bit(Surface::Wall)) return -5e3 + it.y;
  return it.y;
}

std::string describe(const Item& it) {
  return std::string(traits(it.kind).name) + " at (" + num(it.x) + ", " + num(it.y) + ")";
}

// Returns the first fault found, so one item gives at most one line. The band has to be found
// before the later tests, which all read it or follow from it.
std::optional<std::string> placementFault(const std::vector<Band>& bands, const Item& it,
                                          ScaleSlack slack) {
  const KindTraits& tr = traits(it.kind);
  if (tr.backdrop()) return std::nullopt;
  const Band* band = bandOf(bands, it);
  if (!band) return describe(it) + " stands on nothing";
  if (!tr.standsOn(band->surface))
    return describe(it) + " does not belong on " + surfaceName(band->surface);
  if (!band->rows.holds(it.y, 0.5))
    return describe(it) + (it.y < band->rows.lo ? " floats above " : " sinks below ") +
           surfaceName(band->surface) + " (rows " + num(band->rows.lo) + "-" + num(band->rows.hi) +
           ")";
  if (band->lanes > 1) {
    // Rows 500 to 560 with 3 lanes give a step of 30. A base at 541 is nearest lane 1, at 530, and
    // 11 off it, so it is a fault. A single lane skips this, as the step would divide by zero.
    double step = (band->rows.hi - band->rows.lo) / (band->lanes - 1);
    double lane = std::round((it.y - band->rows.lo) / step);
    if (std::fabs(band->rows.lo + lane * step - it.y) > 0.5)
      return describe(it) + " stands between the lanes of " + surfaceName(band->surface);
  }
  // With depth 0.5 to 1 over rows 400 to 600, row 500 gives 0.75; a kind of size 1.2 should then
  // have scale 0.9. An item at 0.8 has ratio 0.89, inside the usual 0.8 to 1.25.
  double expected = band->depthAt(it.y) * tr.size;
  double r = it.s / expected;
  if (r < slack.lo || r > slack.hi)
    return describe(it) + " is out of scale for its row: " + ratio(r) + " times its size there";
  Box b = itemBox(it);
  // runsOffSides lifts only this test; the head-up bar and the foot of the picture bind every
  // band.
  if (!band->runsOffSides && (b.x0 < 1 || b.x1 > 532))
    return describe(it) + " runs off the side of the picture";
  if (b.y0 < kHudBottom) return describe(it) + " reaches under the head-up bar";
  if (b.y1 > 800.5) return describe(it) + " runs off the foot of the picture";
  if (!band->columns.empty() && (b.x0 < band->columns.lo - 1 || b.x1 > band->columns.hi + 1))
    return describe(it) + " overhangs " + surfaceName(band->surface);
  return std::nullopt;
}

std::optional<std::string> pairFault(const Shape& a, const Shape& b,
                                     const std::vector<Band>& bands) {
  const Item& ia = a.item;
  const Item& ib = b.item;
  if (traits(ia.kind).backdrop() || traits(ib.kind).backdrop()) return std::nullopt;
  const Band* ba = bandOf(bands, ia);
  const Band* bb = bandOf(bands, ib);
  bool onWall = (ba && ba->surface == Surface::Wall) || (bb && bb->surface == Surface::Wall);
  if (onWall && ba == bb) {
    // Each box grows by half the gap, so two boxes meet once the space between them falls below
    // the whole of it.
    if (a.box.grown(kWallGap / 2).intersects(b.box.grown(kWallGap / 2)))
      return describe(ia) + " and " + describe(ib) + " hang too close on the wall";
    return std::nullopt;
  }
  if (!a.box.intersects(b.box)) return std::nullopt;
  bool sky = traits(ia.kind).sky() || traits(ib.kind).sky();
  // On equal keys a counts as the farther one, so the order of the arguments matters only for
  // ties.
  const Shape& far = depthKey(ia) <= depthKey(ib) ? a : b;
  const Shape& near = &far == &a ? b : a;
  if (!sky && !onWall && sameRow(a, b) && a.box.overlapArea(b.box) > 1)
    return describe(ia) + " and " + describe(ib) + " overlap on one row";
  // A small thing may stand before a big one; two of a size barely overlap.
  bool alike = near.box.area() > 0.4 * far.box.area();
  if (hiddenShare(far, near) > (alike ? kAlikeHidden : kMostlyHidden))
    return describe(far.item) + " is mostly hidden behind " + describe(near.item);
  const Band* farBand = &far == &a ? ba : bb;
  if (!sky && farBand && farBand->surface != Surface::Wall) {
    // Where it stands: its foot and a little either side (between a
    // person's legs is not a gap to stand in).
    double x = far.item.x, y = far.item.y - 3;
    for (double dx : {-4.0, 0.0, 4.0})
      if (near.covers(x + dx, y))
        return describe(far.item) + " stands behind " + describe(near.item) +
               ", which hides where it stands";
  }
  return std::nullopt;
}

std::vector<std::string> compositionFaults(const std::vector<Band>& bands,
                                           const std::vector<Item>& items, int resized) {
  std::vector<std::string> faults;
  std::vector<Shape> shapes;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (traits(it.kind).backdrop()) continue;
    // `resized` is an index into items, not into shapes, which lacks the backdrops. The default -1
    // matches no item.
    ScaleSlack slack = static_cast<int>(i) == resized ? kChangedScale : kSceneScale;
    if (auto f = placementFault(bands, it, slack)) faults.push_back(*f);
    // Added even after a placement fault, so a misplaced object is still tested against the
    // others.
    shapes.push_back(shapeOf(it));
  }
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      if (auto f = pairFault(shapes[i], shapes[j], bands)) faults.push_back(*f);
      // Shapes keep the drawing order, so shape j is painted after shape i and must not be the
      // farther one. Equal keys pass in either order.
      if (shapes[i].box.intersects(shapes[j].box) &&
          depthKey(shapes[j].item) < depthKey(shapes[i].item))
        faults.push_back(describe(shapes[j].item) + " is drawn over the nearer " +
                         describe(shapes[i].item));
    }
  return faults;
}

}  // namespace glimmer::levels
