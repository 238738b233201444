#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/symbols/OffscreenCompositor.h"

namespace glimmer {

// The scales the window takes on real screens, from a small phone to a large tablet.
inline const std::vector<double> kWindowScales = {0.5, 0.6, 0.75, 1, 1.35, 1.5, 2, 2.7};

// Where the pictures of a level frame lie on the design stage.
struct PictureLayout {
  double half = 533;   // design width of one picture; the right one starts there
  double top = 70;     // rows above are the head-up bar's
  double divider = 3;  // half the width of the line between the pictures
};

// Proves, through the renderer the window uses, that a level's patches show
// no seam at any of the given scales: with every patch hidden the two
// pictures are pixel for pixel alike, and showing one patch changes only the
// pixels its change touches at scale 1 (give or take `edgePixels` of
// antialiasing at the changed object's edge) and nothing along its rectangle.
// Returns the faults, empty when all is well.
std::vector<std::string> checkSeams(const PlacedSymbol& placed,
                                    const std::vector<std::string>& patches,
                                    const std::set<std::string>& alwaysHidden,
                                    const std::vector<double>& scales,
                                    const PictureLayout& layout = {}, int edgePixels = 2);

// "0.5,0.6,1.35" or "all" (the window's scales) to scales; false when unreadable.
bool parseScales(const std::string& text, std::vector<double>& out);

}  // namespace glimmer
