#pragma once

#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

// Which difference a tap takes. A fingertip covers more than the smallest
// differences, so each one takes taps in a box at least a fingertip across
// around its centre; a tap that falls in two such boxes goes to the nearer
// centre, and only a tap in none is a miss.

namespace glimmer::rules {

// A fingertip is 48 dp: 48 pixels at 160 dpi.
constexpr double kFingerDp = 48;
constexpr double kDpBaseDpi = 160;

// A fingertip in design pixels on a screen of `dpi` that shows the stage at
// `stageScale` screen pixels a design pixel. A screen that does not give its
// density counts as the baseline one.
double fingerSide(double dpi, double stageScale);

// Screen pixels a stage pixel takes when the 1066x800 stage fills a screen
// of that size, turned to lie wide as the game does; 1 for a screen that
// gives no size.
double stageScale(double screenWidth, double screenHeight);

// The box a spot drawn in `drawn` takes taps in: its drawn box, widened and
// heightened about its centre to at least `side`.
Rect tapBox(const Rect& drawn, double side);

// The index of the spot a tap at `at` takes, or none for a miss.
std::optional<std::size_t> spotTapped(const std::vector<Rect>& drawn, Point at, double side);

}  // namespace glimmer::rules
