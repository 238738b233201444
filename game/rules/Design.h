#pragma once

// Numbers of the 1066x800 design stage that screens share.

namespace glimmer::design {

// The stage's centre, where every full screen and panel is placed; a
// symbol's registration point is its own centre.
constexpr double kCentreX = 533, kCentreY = 400;
// The result screens' art sits one unit lower.
constexpr double kResultCentreY = 401;

}  // namespace glimmer::design
