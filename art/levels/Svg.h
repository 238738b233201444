#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "art/levels/Box.h"
#include "art/levels/Color.h"

namespace glimmer::levels {

// Writes drawing as flat polygons in absolute coordinates with fixed number
// formatting. Curves and strokes are flattened here, so a patch can be cut to
// its rectangle exactly: inside the rectangle it draws the very same edges as
// the full picture, and its geometry (hence its measured bounds) never leaves
// the rectangle. The writer also keeps the box around everything drawn.
class Svg {
 public:
  // A number rounded to 0.1 as "12", "-3.5".
  static std::string num(double v);

  // A filled polygon in absolute coordinates.
  struct Polygon {
    std::vector<double> xy;
    Color color;
  };

  // A writer that only measures: it keeps the box and writes no markup.
  static Svg measuring() {
    Svg s;
    s.measureOnly_ = true;
    return s;
  }
  // A writer that keeps its polygons instead of markup, for estimating pixels.
  static Svg recording() {
    Svg s;
    s.measureOnly_ = s.recording_ = true;
    return s;
  }
  const std::vector<Polygon>& polygons() const { return polygons_; }

  // Moves and scales what follows (negative sx mirrors), until pop().
  void push(double tx, double ty, double sx = 1, double sy = 1);
  // Turns what follows by `degrees` (clockwise on screen) about (cx, cy), until pop().
  void pushTurn(double cx, double cy, double degrees);
  void pop();
  // Softens every colour drawn from now on by mixing `share` (0..1) of
  // `toward` into it (0: as given).
  void setTone(Color toward, double share) { toneTo_ = toward, tone_ = share; }
  double tone() const { return tone_; }
  Color toneColour() const { return toneTo_; }
  // Cuts everything drawn from now on to the box (nullopt: no cut).
  void setClip(std::optional<Box> clip) { clip_ = clip; }
  // Whether a text had to be dropped because the cut crossed it.
  bool textCut() const { return textCut_; }

  void rect(double x, double y, double w, double h, Color c, double r = 0);
  void circle(double cx, double cy, double r, Color c);
  void ellipse(double cx, double cy, double rx, double ry, Color c);
  // A closed polygon through (x, y) pairs.
  void poly(std::initializer_list<double> xy, Color c);
  void poly(std::vector<double> xy, Color c);
  // A stroked segment with round ends.
  void line(double x1, double y1, double x2, double y2, Color c, double width);
  // A stroked open polyline with round joins.
  void polyline(std::initializer_list<double> xy, Color c, double width);
  // A filled outline in absolute commands M, L, Q, C, Z.
  void path(const std::string& d, Color c);
  // A centred bold text line; its box is estimated from the size.
  void text(double x, double y, double size, Color c, const std::string& s);
  // Raw markup, outside any cut and box.
  void raw(const std::string& s) { out_ += s; }

  const std::string& str() const { return out_; }
  std::string take() { return std::move(out_); }
  const Box& box() const { return box_; }

 private:
  // x' = a x + c y + e, y' = b x + d y + f.
  struct Frame {
    double a, b, c, d, e, f;
  };
  // Local to absolute, rounded to 0.1 so cut and uncut copies share vertices.
  void toAbsolute(std::vector<double>& xy) const;
  void emit(std::vector<double> abs, Color c);
  std::string out_;
  Box box_;
  std::vector<Frame> stack_{{1, 0, 0, 1, 0, 0}};
  std::optional<Box> clip_;
  bool textCut_ = false;
  Color toneTo_ = 0;
  double tone_ = 0;
  bool measureOnly_ = false;
  bool recording_ = false;
  std::vector<Polygon> polygons_;
};

}  // namespace glimmer::levels
