#pragma once

#include <vector>

#include "art/levels/Box.h"
#include "art/levels/Item.h"

namespace glimmer::levels {

// How much a change shows: the pixels (design px at scale 1) that differ
// inside `area` between two versions of a scene, and their mean change of
// luminance (0..1). Drawn with cairo from the same polygons the SVG holds, so
// it predicts what the checker will measure.
struct ChangeEstimate {
  double area = 0;
  double meanLuminance = 0;
  Box changed;  // around the pixels that differ, in picture coordinates; empty when none
};

// Compares the scene before and after a change inside `area` (picture coordinates).
ChangeEstimate estimateChange(const std::vector<Item>& before, const std::vector<Item>& after,
                              const Box& area);

}  // namespace glimmer::levels
