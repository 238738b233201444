#pragma once

#include <cstdint>
#include <string>

namespace glimmer::levels {

// An opaque 0xRRGGBB colour.
using Color = std::uint32_t;

// Relative luminance 0..1 (Rec. 709 weights on the stored channels), enough
// to keep every change visible in grey.
double luminance(Color c);
// Each channel scaled by f (f < 1 darkens), clamped.
Color shade(Color c, double f);
// Linear mix from a (t = 0) to b (t = 1).
Color mix(Color a, Color b, double t);
// "#rrggbb".
std::string hex(Color c);

}  // namespace glimmer::levels
