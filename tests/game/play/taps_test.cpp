#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelFixture.h"
#include "game/rules/FingerTaps.h"

namespace glimmer {
namespace {

using test::LevelTest;

// A fingertip is 48 dp wherever it plays: in stage pixels it follows the
// screen's density and how large the stage shows on it.
TEST(FingerTaps, AFingertipIs48DpOnTheScreenInStagePixels) {
  const double unknown = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double width, height, dpi, side;
  } screens[] = {
      {800, 480, 240, 120},      // a phone: 72 screen pixels, a stage pixel is 0.6 of one
      {480, 800, 240, 120},      // the same phone held upright
      {2048, 1536, 320, 50},     // a tablet shows the stage 1.92 times over
      {1066, 800, unknown, 48},  // a screen that gives no density counts 160 dpi
      {0, 0, 160, 48},           // nor a size
  };
  for (const auto& s : screens)
    EXPECT_NEAR(rules::fingerSide(s.dpi, rules::stageScale(s.width, s.height)), s.side, 0.01)
        << s.width << "x" << s.height << "@" << s.dpi;
  // A box larger than a fingertip keeps its size; a smaller one grows about its centre.
  const Rect wide = rules::tapBox({100, 100, 200, 20}, 48);
  EXPECT_EQ(wide.x, 100);
  EXPECT_EQ(wide.width, 200);
  EXPECT_EQ(wide.y, 86);
  EXPECT_EQ(wide.height, 48);
}

struct Taps : LevelTest {
  struct Spot {
    int k;
    std::string name;
    Rect box;  // drawn, in stage pixels
  };
  // Both spots of every difference in play.
  std::vector<Spot> spots() {
    std::vector<Spot> out;
    for (int k : inPlay())
      for (const char* kind : {"difference", "invi"}) {
        auto o = g().picture()->child(item(kind, k));
        if (auto box = o->getBounds(game->rt.stage.get())) out.push_back({k, o->name, *box});
      }
    return out;
  }
  Rect reach(const Spot& s) { return rules::tapBox(s.box, g().play()->fingerReach()); }
  static bool holds(const Rect& r, Point p) {
    return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom();
  }
  // Whether some spot other than those of difference `k` reaches the point.
  bool othersReach(int k, Point p) {
    for (const auto& s : spots())
      if (s.k != k && holds(reach(s), p)) return true;
    return false;
  }
  bool found(int k) { return !g().picture()->child(item("difference", k))->visible; }
  // Whether the point lies on a difference's drawn art.
  bool onArt(Point p) {
    auto hit = game->rt.stage->hitTest(p);
    return hit->name.rfind("difference_", 0) == 0 || hit->name.rfind("invi_", 0) == 0;
  }
};

// A tap just beside a small difference, off its art but within a fingertip
// of its centre, finds it for free; a tap a little further, in no
// difference's reach, costs 5 seconds.
TEST_F(Taps, ATapWithinAFingertipFindsAndOnlyOneInNoReachCosts5Seconds) {
  for (int level = 1; level <= 25; ++level) {
    play(1, level);
    const double side = g().play()->fingerReach();
    ASSERT_NEAR(side, 120, 0.01) << "48 dp at 240 dpi on an 800x480 screen";
    for (const auto& s : spots()) {
      if (s.box.width > side - 8) continue;
      const Point c = s.box.center();
      for (double dir : {-1.0, 1.0}) {
        const Point near{c.x + dir * (side / 2 - 2), c.y};
        const Point beyond{c.x + dir * (side / 2 + 3), c.y};
        if (othersReach(s.k, near) || othersReach(s.k, beyond) || onArt(near) || onArt(beyond))
          continue;
        if (game->rt.stage->hitTest(beyond)->name.rfind("level", 0) != 0) continue;
        SCOPED_TRACE("level " + std::to_string(level) + ", " + s.name);
        const int before = g().play()->time;
        game->rt.tapAt(beyond);
        EXPECT_EQ(g().play()->time, before - 5);
        EXPECT_FALSE(found(s.k));
        game->rt.tapAt(near);
        EXPECT_TRUE(found(s.k));
        EXPECT_EQ(g().play()->differenceCOunter, 1);
        EXPECT_EQ(g().play()->time, before - 5) << "a find costs nothing";
        return;
      }
    }
  }
  FAIL() << "no difference with room beside it on any level";
}

// Where the reaches of two differences overlap, a tap goes to the nearer
// centre, even on the farther one's art.
TEST_F(Taps, ATapInTwoReachesGoesToTheNearerCentre) {
  for (int level = 1; level <= 25; ++level) {
    play(1, level);
    const auto all = spots();
    for (const auto& a : all)
      for (const auto& b : all) {
        if (a.k == b.k) continue;
        const Point ca = a.box.center(), cb = b.box.center();
        // Two thirds of the way from a's centre to b's: nearer b.
        const Point p{ca.x + (cb.x - ca.x) * 2 / 3, ca.y + (cb.y - ca.y) * 2 / 3};
        if (!holds(reach(a), p) || !holds(reach(b), p)) continue;
        bool third = false;
        for (const auto& s : all) third = third || (s.k != a.k && s.k != b.k && holds(reach(s), p));
        if (third) continue;
        SCOPED_TRACE("level " + std::to_string(level) + ": " + a.name + " and " + b.name);
        const int before = g().play()->time;
        game->rt.tapAt(p);
        EXPECT_TRUE(found(b.k));
        EXPECT_FALSE(found(a.k));
        EXPECT_EQ(g().play()->time, before);
        return;
      }
  }
  FAIL() << "no two differences within a fingertip of each other on any level";
}

// The density is the device's: on a tablet a fingertip is 50 stage pixels,
// so a tap 10 beside a difference's art misses there and finds on the phone.
TEST_F(Taps, TheFingertipFollowsTheDevicesScreen) {
  auto& device = game->services.device;
  for (int level = 1; level <= 25; ++level) {
    play(1, level);
    for (const auto& s : spots()) {
      if (s.box.width > 90) continue;
      const Point c = s.box.center();
      const Point p{c.x + s.box.width / 2 + 10, c.y};
      if (onArt(p) || game->rt.stage->hitTest(p)->name.rfind("level", 0) != 0) continue;
      if (othersReach(s.k, p)) continue;
      SCOPED_TRACE("level " + std::to_string(level) + ", " + s.name);
      device.width = 2048, device.height = 1536, device.density = 320;
      EXPECT_NEAR(g().play()->fingerReach(), 50, 0.01);
      const int before = g().play()->time;
      game->rt.tapAt(p);
      EXPECT_FALSE(found(s.k));
      EXPECT_EQ(g().play()->time, before - 5);
      device.width = 800, device.height = 480, device.density = 240;
      game->rt.tapAt(p);
      EXPECT_TRUE(found(s.k));
      EXPECT_EQ(g().play()->time, before - 5);
      return;
    }
  }
  FAIL() << "no narrow difference with room beside it";
}

}  // namespace
}  // namespace glimmer
