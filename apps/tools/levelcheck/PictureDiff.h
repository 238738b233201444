#pragma once

#include <vector>

#include "platform/display/Geometry.h"
#include "platform/symbols/CairoSurface.h"

namespace glimmer {

// Where the left and right pictures of one rendered level differ.
struct PictureDiff {
  // Differing pixels in picture coordinates (the left picture's, x from 0),
  // one entry per pixel: its column and row in output pixels.
  std::vector<Point> pixels;
  double meanLuminanceChange = 0;  // 0..1 over the differing pixels
};

// Compares the two halves of a rendered chapter frame, rows below `top` and
// columns clear of the divider (`divider`: half its width). `scale` is output
// pixels per design unit; the left picture starts at design x 0, the right at
// `half`.
PictureDiff comparePictures(const CairoSurface& frame, double scale, double half, double top,
                            double divider);

}  // namespace glimmer
