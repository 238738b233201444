/*
 * Turns drawing calls into filled polygons. Each shape is flattened to points in local
 * coordinates, moved through the top frame of the stack and rounded to 0.1 by toAbsolute, then
 * handed to emit. There the tone is mixed in first; after that the polygon is measured, or cut to
 * the clip and then recorded or written as markup. Text has its own path, since it stays text and
 * is kept or dropped whole. Frames, tone and clip act only on later calls, so each push or
 * pushTurn needs its pop once its shapes are drawn.
 */
#include "art/levels/Svg.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace glimmer::levels {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds to a whole count of tenths or hundredths before splitting off the sign, so -0.04 at one
// decimal gives t = 0 and prints "0", not "-0". Anything other than 2 decimals means one.
std::string fixed(double v, int decimals) {
  long scale = decimals == 2 ? 100 : 10;
  long t = std::lround(v * static_cast<double>(scale));
  std::string s = t < 0 ? "-" : "";
  long a = std::labs(t);
  s += std::to_string(a / scale);
  long frac = a % scale;
  if (frac) {
    // Adding scale keeps leading zeros: 5 hundredths become "105", then "05". The loop below then
    // trims 50 hundredths to "5".
    std::string f = std::to_string(scale + frac).substr(1);
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

double round1(double v) {
  return static_cast<double>(std::lround(v * 10)) / 10.0;
}

// Radius 20 gives 30 segments; radius 4 is raised to 12 and radius 50 is held at 64, the last
// table unitCircle builds.
int segmentsFor(double r) {
  return std::max(12, std::min(64, static_cast<int>(r * 1.5)));
}

// Sutherland-Hodgman against one edge of the box.
template <class Inside, class Cross>
std::vector<double> clipEdge(const std::vector<double>& in, Inside inside, Cross cross) {
  std::vector<double> out;
  std::size_t n = in.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    double ax = in[2 * i], ay = in[2 * i + 1];
    double bx = in[2 * ((i + 1) % n)], by = in[2 * ((i + 1) % n) + 1];
    bool ia = inside(ax, ay), ib = inside(bx, by);
    if (ia) out.push_back(ax), out.push_back(ay);
    // Exactly one end is inside, so the ends differ in the tested coordinate and the divisions in
    // atX and atY never meet a zero.
    if (ia != ib) {
      auto p = cross(ax, ay, bx, by);
      out.push_back(p.first), out.push_back(p.second);
    }
  }
  return out;
}

// Each pass cuts what the pass before left. Fewer than 6 numbers is fewer than three points, which
// ends the work with an empty result.
std::vector<double> clipToBox(std::vector<double> p, const Box& b) {
  auto atX = [](double x) {
    return [x](double ax, double ay, double bx, double by) {
      return std::make_pair(x, ay + (by - ay) * (x - ax) / (bx - ax));
    };
  };
  auto atY = [](double y) {
    return [y](double ax, double ay, double bx, double by) {
      return std::make_pair(ax + (bx - ax) * (y - ay) / (by - ay), y);
    };
  };
  p = clipEdge(
      p, [&](double x, double) { return x >= b.x0; }, atX(b.x0));
  if (p.size() < 6) return {};
  p = clipEdge(
      p, [&](double x, double) { return x <= b.x1; }, atX(b.x1));
  if (p.size() < 6) return {};
  p = clipEdge(
      p, [&](double, double y) { return y >= b.y0; }, atY(b.y0));
  if (p.size() < 6) return {};
  p = clipEdge(
      p, [&](double, double y) { return y <= b.y1; }, atY(b.y1));
  if (p.size() < 6) return {};
  return p;
}

void arc(std::vector<double>& xy, double cx, double cy, double rx, double ry, double a0,
         double a1) {
  // The segment count shrinks with the share of the circle, in eighths rounded up: a quarter turn
  // at radius 20 takes 30 * 2 / 8 = 7 steps, so 8 points with both ends.
  int n = std::max(3, segmentsFor(std::max(rx, ry)) *
                          static_cast<int>(std::ceil(std::fabs(a1 - a0) / (2 * kPi) * 8)) / 8);
  // Stepped by rotation: two sines and cosines per arc instead of two a point.
  double step = (a1 - a0) / n, c = std::cos(a0), s = std::sin(a0);
  double dc = std::cos(step), ds = std::sin(step);
  for (int i = 0; i <= n; ++i) {
    xy.push_back(cx + rx * c), xy.push_back(cy + ry * s);
    // The new cosine waits in next because the sine below still needs the old one.
    double next = c * dc - s * ds;
    s = s * dc + c * ds;
    c = next;
  }
}

// Cosines and sines of n steps round the circle, for every n segmentsFor gives.
const std::vector<double>& unitCircle(int n) {
  // Built once, on the first call. Tables 0 to 2 stay empty, and n is used as an index as it
  // comes, so it must stay within 3 to 64.
  static const std::vector<std::vector<double>> tables = [] {
    std::vector<std::vector<double>> t(65);
    for (int k = 3; k <= 64; ++k)
      for (int i = 0; i < k; ++i) {
        double a = 2 * kPi * i / k;
        t[static_cast<std::size_t>(k)].push_back(std::cos(a));
        t[static_cast<std::size_t>(k)].push_back(std::sin(a));
      }
    return t;
  }();
  return tables[static_cast<std::size_t>(n)];
}

}  // namespace

std::string Svg::num(double v) {
  return fixed(v, 1);
}

void Svg::push(double tx, double ty, double sx, double sy) {
  const Frame& f = stack_.back();
  // Scales first, then shifts, inside the current frame. The new frame is complete before the
  // vector grows, so reading through f is fine.
  stack_.push_back({f.a * sx, f.b * sx, f.c * sy, f.d * sy, f.a * tx + f.c * ty + f.e,
                    f.b * tx + f.d * ty + f.f});
}

void Svg::pushTurn(double cx, double cy, double degrees) {
  const Frame& f = stack_.back();
  double r = degrees * kPi / 180, co = std::cos(r), si = std::sin(r);
  // About (cx, cy): x' = co (x - cx) - si (y - cy) + cx, y' = si (x - cx) + co (y - cy) + cy.
  double tx = cx - co * cx + si * cy, ty = cy - si * cx - co * cy;
  stack_.push_back({f.a * co + f.c * si, f.b * co + f.d * si, -f.a * si + f.c * co,
                    -f.b * si + f.d * co, f.a * tx + f.c * ty + f.e, f.b * tx + f.d * ty + f.f});
}

void Svg::pop() {
  // The identity frame at the bottom stays, so stack_.back() always has something to return and a
  // surplus pop does nothing.
  if (stack_.size() > 1) stack_.pop_back();
}

void Svg::toAbsolute(std::vector<double>& xy) const {
  const Frame& f = stack_.back();
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    double x = xy[i], y = xy[i + 1];
    xy[i] = round1(f.e + f.a * x + f.c * y);
    xy[i + 1] = round1(f.f + f.b * x + f.d * y);
  }
}

void Svg::emit(std::vector<double> abs, Color c) {
  if (abs.size() < 6) return;
  if (tone_ > 0) c = mix(c, toneTo_, tone_);
  // Pure measuring ends before the clip is looked at, so its box covers uncut shapes. Recording
  // sets both flags and goes on to be cut.
  if (measureOnly_ && !recording_) {
    for (std::size_t i = 0; i + 1 < abs.size(); i += 2) box_.add(abs[i], abs[i + 1]);
    return;
  }
  bool cut = false;
  if (clip_) {
    Box b;
    for (std::size_t i = 0; i + 1 < abs.size(); i += 2) b.add(abs[i], abs[i + 1]);
    if (!b.intersects(*clip_)) return;
    if (!b.inside(*clip_)) abs = clipToBox(std::move(abs), *clip_), cut = true;
    if (abs.size() < 6) return;
    // A sliver the cut left without width or height draws nothing, but
    // librsvg would give it bounds at the origin.
    Box left;
    for (std::size_t i = 0; i + 1 < abs.size(); i += 2) left.add(abs[i], abs[i + 1]);
    if (left.width() < 0.01 || left.height() < 0.01) return;
  }
  if (recording_) {
    for (std::size_t i = 0; i + 1 < abs.size(); i += 2) box_.add(abs[i], abs[i + 1]);
    polygons_.push_back({std::move(abs), c});
    return;
  }
  out_ += "<path d=\"M";
  for (std::size_t i = 0; i + 1 < abs.size(); i += 2) {
    if (i) out_ += ' ';
    // Crossing points fall off the 0.1 grid, so a cut polygon is written to two decimals; an uncut
    // one needs only one.
    out_ += fixed(abs[i], cut ? 2 : 1) + " " + fixed(abs[i + 1], cut ? 2 : 1);
    box_.add(abs[i], abs[i + 1]);
  }
  out_ += "Z\" fill=\"" + hex(c) + "\"/>";
}

void Svg::rect(double x, double y, double w, double h, Color c, double r) {
  std::vector<double> xy;
  // The radius is capped at half the shorter side so corners cannot overlap: 10 by 4 with r = 5
  // gets r = 2.
  r = std::min({r, w / 2, h / 2});
  if (r <= 0.5) {
    xy = {x, y, x + w, y, x + w, y + h, x, y + h};
  } else {
    arc(xy, x + w - r, y + r, r, r, -kPi / 2, 0);
    arc(xy, x + w - r, y + h - r, r, r, 0, kPi / 2);
    arc(xy, x + r, y + h - r, r, r, kPi / 2, kPi);
    arc(xy, x + r, y + r, r, r, kPi, 1.5 * kPi);
  }
  toAbsolute(xy);
  emit(std::move(xy), c);
}

void Svg::circle(double cx, double cy, double r, Color c) {
  ellipse(cx, cy, r, r, c);
}

void Svg::ellipse(double cx, double cy, double rx, double ry, Color c) {
  std::vector<double> xy;
  const Frame& f = stack_.back();
  // The root of the determinant is the frame's mean scale, so the segment count follows the drawn
  // size: radius 10 at scale 2 gets the 30 segments of radius 20.
  int n = segmentsFor(std::max(rx, ry) * std::sqrt(std::fabs(f.a * f.d - f.b * f.c)));
  const std::vector<double>& unit = unitCircle(n);
  xy.reserve(unit.size());
  for (int i = 0; i < n; ++i)
    xy.push_back(cx + rx * unit[2 * i]), xy.push_back(cy + ry * unit[2 * i + 1]);
  toAbsolute(xy);
  emit(std::move(xy), c);
}

void Svg::poly(std::initializer_list<double> xy, Color c) {
  poly(std::vector<double>(xy), c);
}

void Svg::poly(std::vector<double> xy, Color c) {
  toAbsolute(xy);
  emit(std::move(xy), c);
}

void Svg::line(double x1, double y1, double x2, double y2, Color c, double width) {
  double h = width / 2, dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A zero-length line takes angle 0, and its two half circles close into a round dot.
  double a = len > 0 ? std::atan2(dy, dx) : 0;
  std::vector<double> xy;
  arc(xy, x2, y2, h, h, a - kPi / 2, a + kPi / 2);
  arc(xy, x1, y1, h, h, a + kPi / 2, a + 1.5 * kPi);
  toAbsolute(xy);
  emit(std::move(xy), c);
}

void Svg::polyline(std::initializer_list<double> xy, Color c, double width) {
  std::vector<double> v(xy);
  // Each segment is a polygon of its own; the round ends overlap at shared points to form the
  // joins. A single point draws nothing.
  for (std::size_t i = 0; i + 3 < v.size(); i += 2)
    line(v[i], v[i + 1], v[i + 2], v[i + 3], c, width);
}

void Svg::path(const std::string& d, Color c) {
  std::vector<double> xy;
  std::istringstream in(d);
  char cmd = 0;
  double cx = 0, cy = 0;
  while (in >> std::ws && !in.eof()) {
    int ch = in.peek();
    // Without a new letter the last command repeats, so "M 0 0 10 0 10 10" gives three points.
    if (std::isalpha(ch)) cmd = static_cast<char>(in.get());
    if (cmd == 'Z') break;
    if (cmd == 'M' || cmd == 'L') {
      in >> cx >> cy;
      xy.push_back(cx), xy.push_back(cy);
    } else if (cmd == 'Q') {
      double qx, qy, x, y;
      in >> qx >> qy >> x >> y;
      // Starts at 1 because the curve's first point is already in the outline.
      for (int i = 1; i <= 12; ++i) {
        double t = i / 12.0, u = 1 - t;
        xy.push_back(u * u * cx + 2 * u * t * qx + t * t * x);
        xy.push_back(u * u * cy + 2 * u * t * qy + t * t * y);
      }
      cx = x, cy = y;
    } else if (cmd == 'C') {
      double ax, ay, bx, by, x, y;
      in >> ax >> ay >> bx >> by >> x >> y;
      for (int i = 1; i <= 16; ++i) {
        double t = i / 16.0, u = 1 - t;
        xy.push_back(u * u * u * cx + 3 * u * u * t * ax + 3 * u * t * t * bx + t * t * t * x);
        xy.push_back(u * u * u * cy + 3 * u * u * t * ay + 3 * u * t * t * by + t * t * t * y);
      }
      cx = x, cy = y;
    } else {
      // A letter outside the known set, lower case included, ends the reading, and the points
      // gathered so far are still drawn.
      break;
    }
    if (!in) break;
  }
  toAbsolute(xy);
  emit(std::move(xy), c);
}

void Svg::text(double x, double y, double size, Color c, const std::string& s) {
  const Frame& f = stack_.back();
  // Half the estimated width, at 0.64 of the size per byte: five letters at size 10 count as 32
  // wide, so w is 16.
  double w = size * 0.64 * static_cast<double>(s.size()) / 2;
  Box b;
  b.add(round1(f.e + f.a * (x - w)), round1(f.f + f.d * (y - size)));
  b.add(round1(f.e + f.a * (x + w)), round1(f.f + f.d * (y + size * 0.3)));
  // Text is never cut. If it crosses the clip it is dropped and flagged in textCut_; if it lies
  // wholly outside it is dropped without the flag.
  if (clip_ && !b.inside(*clip_)) {
    if (b.intersects(*clip_)) textCut_ = true;
    return;
  }
  box_.add(b);
  if (measureOnly_) return;
  if (tone_ > 0) c = mix(c, toneTo_, tone_);
  out_ += "<text transform=\"matrix(" + fixed(f.a, 2) + " 0 0 " + fixed(f.d, 2) + " " +
          fixed(f.e, 1) + " " + fixed(f.f, 1) + ")\" x=\"" + num(x) + "\" y=\"" + num(y) +
          "\" font-family=\"DejaVu Sans\" font-size=\"" + num(size) +
          "\" font-weight=\"bold\" fill=\"" + hex(c) + "\" text-anchor=\"middle\">" + s + "</text>";
}

}  // namespace glimmer::levels
