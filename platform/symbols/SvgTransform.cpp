/*
 * Reads an SVG transform list into a single matrix, and splits a matrix into the position,
 * rotation and scale of a display object. The parser takes one function at a time off the front of
 * the text and multiplies its matrix into a running product. Anything it does not recognise makes
 * the whole result nullopt, so callers never get a partial transform.
 */
#include "platform/symbols/SvgTransform.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace glimmer {

namespace {

bool isSep(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == ',';
}

void skipSeps(std::string_view& s) {
  while (!s.empty() && isSep(s.front())) s.remove_prefix(1);
}

std::optional<std::vector<double>> readNumbers(std::string_view args) {
  std::vector<double> out;
  // strtod needs a terminated string, which a view into the middle of the attribute is not.
  std::string buf(args);
  const char* p = buf.c_str();
  const char* end = p + buf.size();
  while (true) {
    while (p < end && isSep(*p)) ++p;
    if (p >= end) break;
    char* stop = nullptr;
    double v = std::strtod(p, &stop);
    // Separators are optional between numbers: "10-5" reads as 10 and -5.
    if (stop == p) return std::nullopt;
    out.push_back(v);
    p = stop;
  }
  return out;
}

Matrix rotation(double deg) {
  double r = deg * M_PI / 180.0;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

}  // namespace

std::optional<Matrix> parseSvgTransform(std::string_view s) {
  Matrix m;
  skipSeps(s);
  while (!s.empty()) {
    auto open = s.find('(');
    auto close = s.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
      return std::nullopt;
    std::string_view name = s.substr(0, open);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
      name.remove_suffix(1);
    auto nums = readNumbers(s.substr(open + 1, close - open - 1));
    if (!nums) return std::nullopt;
    const auto& n = *nums;
    Matrix t;
    if (name == "matrix" && n.size() == 6) {
      t = {n[0], n[1], n[2], n[3], n[4], n[5]};
    } else if (name == "translate" && (n.size() == 1 || n.size() == 2)) {
      t = {1, 0, 0, 1, n[0], n.size() == 2 ? n[1] : 0};
    } else if (name == "scale" && (n.size() == 1 || n.size() == 2)) {
      t = {n[0], 0, 0, n.size() == 2 ? n[1] : n[0], 0, 0};
    } else if (name == "rotate" && n.size() == 1) {
      t = rotation(n[0]);
    } else if (name == "rotate" && n.size() == 3) {
      // Moves the centre to the origin, turns, then moves back.
      t = Matrix{1, 0, 0, 1, n[1], n[2]} * rotation(n[0]) * Matrix{1, 0, 0, 1, -n[1], -n[2]};
    } else if (name == "skewX" && n.size() == 1) {
      t = {1, 0, std::tan(n[0] * M_PI / 180.0), 1, 0, 0};
    } else if (name == "skewY" && n.size() == 1) {
      t = {1, std::tan(n[0] * M_PI / 180.0), 0, 1, 0, 0};
    } else {
      return std::nullopt;
    }
    // The rightmost function acts on a point first: "translate(10) scale(2)" takes x = 1 to 12.
    m = m * t;
    s.remove_prefix(close + 1);
    skipSeps(s);
  }
  return m;
}

void applyMatrix(DisplayObject& obj, const Matrix& m) {
  obj.x = m.tx;
  obj.y = m.ty;
  double sx = std::hypot(m.a, m.b);
  double rot = sx > 0 ? std::atan2(m.b, m.a) * 180.0 / M_PI : 0;
  // Plain translations and scales keep rotation exactly 0, the fast path of the tree.
  if (std::fabs(rot) < 1e-9) rot = 0;
  obj.rotation = rot;
  obj.scaleX = sx;
  // The determinant keeps the sign, so a mirror always ends up in scaleY: a = -1, d = 1 gives
  // rotation 180, scaleX 1, scaleY -1.
  obj.scaleY = sx > 0 ? (m.a * m.d - m.b * m.c) / sx : std::hypot(m.c, m.d);
}

}  // namespace glimmer
