/*
 * Converts a screen's density and size into a fingertip's side in stage pixels, then tests a tap
 * against every drawn box, so boxes, tap point and side must share those units.
 */
#include "game/rules/FingerTaps.h"

#include <algorithm>
#include <cmath>

namespace glimmer::rules {

double fingerSide(double dpi, double stageScale) {
  if (!std::isfinite(dpi) || dpi <= 0) dpi = kDpBaseDpi;
  if (!std::isfinite(stageScale) || stageScale <= 0) stageScale = 1;
  // At 320 dpi and a scale of 1.5, 48 dp is 96 screen pixels, so 64 stage pixels.
  return kFingerDp * dpi / kDpBaseDpi / stageScale;
}

double stageScale(double screenWidth, double screenHeight) {
  const double wide = std::max(screenWidth, screenHeight),
               high = std::min(screenWidth, screenHeight);
  if (!std::isfinite(wide) || !(high > 0)) return 1;
  // The tighter axis decides: 2400x1080 gives about 2.25 across and 1.35 down, so 1.35.
  return std::min(wide / 1066, high / 800);
}

Rect tapBox(const Rect& drawn, double side) {
  const double w = std::max(drawn.width, side), h = std::max(drawn.height, side);
  const Point c = drawn.center();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

std::optional<std::size_t> spotTapped(const std::vector<Rect>& drawn, Point at, double side) {
  std::optional<std::size_t> best;
  double bestDistance = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // A box's far edges count as inside, so a tap on the very edge of a
    // fingertip's reach still finds.
    const Rect box = tapBox(drawn[i], side);
    if (at.x < box.x || at.x > box.right() || at.y < box.y || at.y > box.bottom()) continue;
    const Point c = drawn[i].center();
    const double d = std::hypot(at.x - c.x, at.y - c.y);
    // Only a strictly nearer centre replaces the best, so on a tie the lower index wins.
    if (!best || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

}  // namespace glimmer::rules
