/*
 * Curves for tweens: plain functions without state, which fit the Easing pointer type.
 */
#pragma once

#include <cmath>

namespace glimmer {

// Maps progress 0..1 to eased progress 0..1.
using Easing = double (*)(double);

namespace easing {
inline double linear(double t) {
  return t;
}
inline double quadIn(double t) {
  return t * t;
}
inline double quadOut(double t) {
  return t * (2 - t);
}
inline double quadInOut(double t) {
  return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
}
inline double strongOut(double t) {
  return 1 - std::pow(1 - t, 5);
}
// Passes 1 before settling on it: 0.5 gives about 1.09, so setters must accept values beyond the
// end.
inline double backOut(double t) {
  constexpr double s = 1.70158;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
}  // namespace easing

}  // namespace glimmer
