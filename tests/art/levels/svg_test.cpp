#include "art/levels/Svg.h"

#include <gtest/gtest.h>

#include "art/levels/Color.h"
#include "art/levels/Item.h"
#include "art/levels/Objects.h"
#include "art/levels/Rng.h"

namespace glimmer::levels {
namespace {

// An object drawn in a softer light stands out from the light's colour by
// (1 - share) of what it did, and the next object is drawn as it is.
TEST(Svg, ASofterLightScalesEveryContrastAndEndsWithItsObject) {
  Item plain;
  plain.kind = Kind::House;
  plain.x = 200, plain.y = 400, plain.c1 = 0xc0392b, plain.c2 = 0x2c3e50, plain.c3 = 0xf1c40f;
  Item soft = plain;
  soft.haze = 0.25, soft.hazeColour = 0xbcd4ea;
  Svg a = Svg::recording(), b = Svg::recording();
  drawItem(plain, a);
  drawItem(soft, b);
  drawItem(plain, b);
  ASSERT_FALSE(a.polygons().empty());
  ASSERT_EQ(b.polygons().size(), 2 * a.polygons().size());
  double light = luminance(soft.hazeColour);
  for (std::size_t i = 0; i < a.polygons().size(); ++i) {
    double was = luminance(a.polygons()[i].color) - light;
    EXPECT_NEAR(luminance(b.polygons()[i].color) - light, 0.75 * was, 0.01) << i;
    EXPECT_EQ(b.polygons()[i + a.polygons().size()].color, a.polygons()[i].color) << i;
  }
}

TEST(Svg, NumbersHaveOneFixedDecimal) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},      {12, "12"},      {-3.5, "-3.5"},     {0.04, "0"},
      {0.06, "0.1"}, {-0.25, "-0.3"}, {1234.56, "1234.6"}};
  for (auto [v, text] : cases) EXPECT_EQ(Svg::num(v), text) << v;
}

TEST(Svg, CutKeepsDrawingInsideItsBox) {
  Svg svg;
  Box cut{10, 10, 60, 60};
  svg.setClip(cut);
  svg.rect(0, 0, 100, 100, 0xff0000);    // crosses every edge
  svg.circle(40, 40, 40, 0x00ff00);      // crosses some
  svg.rect(200, 200, 10, 10, 0x0000ff);  // wholly outside: dropped
  EXPECT_TRUE(svg.box().inside(cut));
  EXPECT_EQ(svg.str().find("#0000ff"), std::string::npos);
  EXPECT_NE(svg.str().find("#ff0000"), std::string::npos);
  EXPECT_DOUBLE_EQ(svg.box().x0, 10);
  EXPECT_DOUBLE_EQ(svg.box().y1, 60);
}

TEST(Svg, UncutCopyAndCutCopyShareVerticesInsideTheBox) {
  // A vertex inside the cut must be written identically in both, or the patch
  // would not match the picture under it.
  Svg whole, cut;
  cut.setClip(Box{0, 0, 50, 50});
  for (Svg* s : {&whole, &cut}) {
    s->push(3.33, 7.77, 1.5, 1.5);
    s->poly({1, 1, 40, 2, 60, 30}, 0x123456);
    s->pop();
  }
  EXPECT_NE(whole.str().find("M4.8 9.3"), std::string::npos) << whole.str();
  EXPECT_NE(cut.str().find("M4.8 9.3"), std::string::npos) << cut.str();
}

// A part turned inside a moved and mirrored object turns about its own
// point: a 40 x 10 bar on (100, 200), mirrored, turned a quarter about its
// left end, stands 10 wide and 40 high there.
TEST(Svg, TurnsAPartAboutItsPointInsideTheObjectsFrame) {
  Svg svg = Svg::measuring();
  svg.push(100, 200, -1, 1);
  svg.pushTurn(0, 0, 90);
  svg.rect(0, 0, 40, 10, 0x111111);
  svg.pop();
  svg.pop();
  EXPECT_NEAR(svg.box().width(), 10, 0.11);
  EXPECT_NEAR(svg.box().height(), 40, 0.11);
  EXPECT_NEAR(svg.box().y0, 200, 0.11);
  // Turned, the bar reaches left of its point; mirrored, right of it.
  EXPECT_NEAR(svg.box().x0, 100, 0.11);
}

TEST(Svg, MeasuringFindsTheSameBoxAsDrawing) {
  Svg drawn, measured = Svg::measuring();
  for (Svg* s : {&drawn, &measured}) {
    s->push(100, 200, -2, 2);
    s->line(0, 0, 30, -10, 0x111111, 4);
    s->path("M0 0 Q10 -20 20 0Z", 0x222222);
    s->pop();
  }
  EXPECT_TRUE(measured.str().empty());
  EXPECT_DOUBLE_EQ(drawn.box().x0, measured.box().x0);
  EXPECT_DOUBLE_EQ(drawn.box().y0, measured.box().y0);
  EXPECT_DOUBLE_EQ(drawn.box().x1, measured.box().x1);
  // Mirrored: the segment runs leftwards from the origin (the round cap adds 4).
  EXPECT_NEAR(drawn.box().x1, 104, 0.2);
  EXPECT_NEAR(drawn.box().x0, 36, 0.2);
}

TEST(Rng, SameSeedSameSequenceAndRangesInclusive) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint64_t x = a.next();
    EXPECT_EQ(x, b.next());
    differs = differs || x != c.next();
  }
  EXPECT_TRUE(differs);
  // splitmix64 from 0: a fixed, published first value.
  EXPECT_EQ(Rng(0).next(), 0xe220a8397b1dcdafULL);
  Rng r(7);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 1000; ++i) {
    int v = r.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 6);
    sawLo = sawLo || v == 3, sawHi = sawHi || v == 6;
  }
  EXPECT_TRUE(sawLo && sawHi);
}

}  // namespace
}  // namespace glimmer::levels
