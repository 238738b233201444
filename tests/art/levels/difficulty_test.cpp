#include "art/levels/Difficulty.h"

#include <gtest/gtest.h>

#include "art/levels/Estimate.h"

namespace glimmer::levels {
namespace {

TEST(Difficulty, SmallerAndFainterIsHarder) {
  EXPECT_GT(differenceDifficulty(1000, 0.3), differenceDifficulty(4000, 0.3));
  EXPECT_GT(differenceDifficulty(2000, 0.15), differenceDifficulty(2000, 0.4));
  // Halving the area adds as much as halving the contrast.
  EXPECT_NEAR(differenceDifficulty(1000, 0.4) - differenceDifficulty(2000, 0.4),
              differenceDifficulty(2000, 0.2) - differenceDifficulty(2000, 0.4), 1e-9);
  EXPECT_EQ(differenceDifficulty(1e6, 1), 0);
  EXPECT_EQ(differenceDifficulty(10, 0.01), 100);
  EXPECT_DOUBLE_EQ(levelScore({40, 50, 60}), 50);
}

// A 40x40 region of stripes, white and pale pink, with a cup drawn in its middle.
struct Stripes {
  static constexpr int kSide = 40;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSide * kSide);
  Stripes() {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = (x / 4) % 2 ? 0xf4dde4 : 0xffffff;
  }
  Stripes withCup(std::uint32_t colour) const {
    Stripes s = *this;
    for (int y = 12; y < 28; ++y)
      for (int x = 12; x < 28; ++x) s.pixels[y * kSide + x] = colour;
    return s;
  }
};

// A white cup on white stripes changes pixels, but stands out from nothing.
TEST(Estimate, AFaintShadeDoesNotStandOut) {
  Stripes bare;
  ChangeEstimate white = measureChange(bare.pixels, bare.withCup(0xffffff).pixels, Stripes::kSide);
  ChangeEstimate dark = measureChange(bare.pixels, bare.withCup(0x3a5f9a).pixels, Stripes::kSide);
  EXPECT_GT(white.area, 0);
  EXPECT_LT(white.surround, 0.1);
  EXPECT_GT(dark.area, white.area);
  EXPECT_GT(dark.surround, 0.4);
  EXPECT_GT(differenceDifficulty(white.area, white.surround),
            differenceDifficulty(dark.area, dark.surround) + 20);
}

// An edge drawn twice shades a pixel or two a little differently; that is no change.
TEST(Estimate, LeavesOutTheRimAndFaintShading) {
  Stripes bare, shaded = bare;
  shaded.pixels[20 * Stripes::kSide + 20] ^= 0x030303;  // a few shades off
  shaded.pixels[0] = 0x000000;                          // on the region's rim
  EXPECT_EQ(measureChange(bare.pixels, shaded.pixels, Stripes::kSide).area, 0);
}

}  // namespace
}  // namespace glimmer::levels
