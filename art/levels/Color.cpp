/*
 * Splits packed 0xRRGGBB colours into channels, does the arithmetic on each and packs the rounded
 * results back.
 */
#include "art/levels/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glimmer::levels {
namespace {
int channel(Color c, int shift) {
  return static_cast<int>((c >> shift) & 0xff);
}
Color pack(double r, double g, double b) {
  // Clamping keeps an overflow out of the neighbouring channel: shade(0x804020, 2) gives 0xff8040,
  // its red held at 255 instead of 256.
  auto clamp = [](double v) { return static_cast<Color>(std::clamp(std::lround(v), 0L, 255L)); };
  return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}
}  // namespace

double luminance(Color c) {
  return (0.2126 * channel(c, 16) + 0.7152 * channel(c, 8) + 0.0722 * channel(c, 0)) / 255.0;
}

Color shade(Color c, double f) {
  return pack(channel(c, 16) * f, channel(c, 8) * f, channel(c, 0) * f);
}

Color mix(Color a, Color b, double t) {
  return pack(channel(a, 16) + (channel(b, 16) - channel(a, 16)) * t,
              channel(a, 8) + (channel(b, 8) - channel(a, 8)) * t,
              channel(a, 0) + (channel(b, 0) - channel(a, 0)) * t);
}

std::string hex(Color c) {
  // Exactly fits the #, six digits and the terminator; the mask below rules out a seventh digit.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xffffff));
  return buf;
}

}  // namespace glimmer::levels
