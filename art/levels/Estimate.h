#pragma once

#include <cstdint>
#include <vector>

#include "art/levels/Box.h"
#include "art/levels/Item.h"

namespace glimmer::levels {

// How much a change shows: the pixels (design px at scale 1) that differ
// inside `area` between two versions of a scene, their mean change of
// luminance (0..1), and how far they stand from what surrounds them: the
// mean luminance distance of the changed pixels from the unchanged ring
// around them, in the version where that is larger (a white cup on white
// stripes stands out from nothing). Drawn with cairo from the same polygons
// the SVG holds, so it predicts what the checker will measure.
struct ChangeEstimate {
  double area = 0;
  double meanLuminance = 0;
  double surround = 0;
  // Around every pixel that differs at all, in picture coordinates (in
  // pixels of the region for measureChange); empty when none.
  Box changed;
};

// The ring's width in design px.
inline constexpr int kSurroundWidth = 6;

// The same measures from two pictures of one region as 0xRRGGBB pixels
// (row-major, `width` wide): what the checker reads from rendered pictures.
// The region's outer two pixels are left out, and so are pixels that differ
// by no more than a few shades in every channel (an edge drawn twice).
ChangeEstimate measureChange(const std::vector<std::uint32_t>& before,
                             const std::vector<std::uint32_t>& after, int width);

// A scene drawn once over a region (the whole picture, or around a change),
// to measure changes against it.
class SceneRaster {
 public:
  SceneRaster(const std::vector<Item>& items, const Box& region);
  // Its pixels inside `area` (whole pixels, w x h), white beyond what it covers.
  std::vector<std::uint32_t> crop(const Box& area, int w, int h) const;

 private:
  Box picture_;
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

// Around every pixel that differs at all between two drawn scenes inside
// `area` (whole pixels, picture coordinates); empty when none.
Box changedBox(const SceneRaster& before, const SceneRaster& after, const Box& area);

// estimateChange between two drawn scenes, each covering `area` (or white
// beyond what it covers).
ChangeEstimate estimateChange(const SceneRaster& before, const SceneRaster& after, const Box& area);

// Compares the scene before and after a change inside `area` (picture coordinates).
ChangeEstimate estimateChange(const std::vector<Item>& before, const std::vector<Item>& after,
                              const Box& area);

}  // namespace glimmer::levels
