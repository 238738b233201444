#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>

#include "LevelFixture.h"
#include "platform/symbols/OffscreenCompositor.h"

namespace glimmer {
namespace {

using test::LevelTest;

constexpr double kSeam = 533, kHalfDivider = 3;

struct Marks : LevelTest {
  // Children of the picture clip with that name.
  std::vector<std::shared_ptr<DisplayObject>> named(const std::string& name) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const auto& c : g().picture()->children())
      if (c->name == name) out.push_back(c);
    return out;
  }
  int index(const DisplayObject& o) { return g().picture()->getChildIndex(o); }
  // Everything of the picture clip a mark must lie above: the pictures and
  // every patch and twin.
  int topOfPictures() {
    int top = -1;
    for (const auto& c : g().picture()->children())
      for (const char* prefix : {"level", "difference_", "invi_"})
        if (c->name.rfind(prefix, 0) == 0 && std::isdigit(c->name[std::strlen(prefix)]))
          top = std::max(top, index(*c));
    return top;
  }
  // The head-up display, which every mark lies beneath.
  int bottomOfHud() {
    int bottom = 1 << 30;
    for (const char* hud : {"timer_txt", "hint_txt", "difference_txt", "total_txt", "hint_btn",
                            "pauseMc", "difference_panel"})
      bottom = std::min(bottom, index(*g().picture()->child(hud)));
    return bottom;
  }
  Rect onStage(const DisplayObject& o) { return *o.getBounds(game->rt.stage.get()); }
};

// On every level of the first chapter each ring hugs its spot (its box and
// a margin of at most 8), keeps inside the spot's own picture, clear of the
// line between the two, and lies between the pictures and the head-up
// display, so the clock and the hint count always show.
TEST_F(Marks, RingsHugTheirSpotsInsideTheirOwnPictureBeneathTheHud) {
  int clamped = 0;
  for (int level = 1; level <= 25; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    play(1, level);
    std::vector<Rect> spots;
    auto ks = inPlay();
    for (std::size_t i = 0; i + 1 < ks.size(); ++i) {
      for (const char* kind : {"difference", "invi"})
        spots.push_back(onStage(*g().picture()->child(item(kind, ks[i]))));
      find(ks[i]);
    }
    auto rings = named("foundRing");
    ASSERT_EQ(rings.size(), spots.size());
    for (const auto& ring : rings) {
      const Rect r = onStage(*ring);
      const Point at = ring->localToGlobal({0, 0});
      const Rect* spot = nullptr;
      for (const auto& s : spots)
        if (std::abs(s.center().x - at.x) < 0.5 && std::abs(s.center().y - at.y) < 0.5) spot = &s;
      ASSERT_TRUE(spot) << "a ring on no spot at " << at.x << "," << at.y;
      EXPECT_GE(r.x, spot->x - 8);
      EXPECT_GE(r.y, spot->y - 8);
      EXPECT_LE(r.right(), spot->right() + 8);
      EXPECT_LE(r.bottom(), spot->bottom() + 8);
      const bool left = spot->center().x < kSeam;
      // The art's measured edges are a few thousandths off whole pixels.
      constexpr double e = 0.01;
      EXPECT_GE(r.x, (left ? 0 : kSeam + kHalfDivider) - e);
      EXPECT_LE(r.right(), (left ? kSeam - kHalfDivider : 1066) + e);
      EXPECT_GE(r.y, -e);
      EXPECT_LE(r.bottom(), 800 + e);
      clamped += r.x > spot->x - 7 || r.right() < spot->right() + 7 || r.y > spot->y - 7 ||
                 r.bottom() < spot->bottom() + 7;
      EXPECT_GT(index(*ring), topOfPictures());
      EXPECT_LT(index(*ring), bottomOfHud());
      EXPECT_FALSE(ring->mouseEnabled);
    }
  }
  EXPECT_GT(clamped, 0) << "no spot at a picture's edge was ringed";
}

// While the clock stands for a screen over the level (the pause, the
// time-out offer, the hint store) both pictures are covered, beneath the
// head-up display; the cover goes when play goes on.
TEST_F(Marks, ThePicturesAreCoveredWhileTheClockStands) {
  struct Way {
    const char* name;
    std::function<void(Marks&)> stop, goOn;
  };
  const Way ways[] = {
      {"pause", [](Marks& t) { ASSERT_TRUE(t.game->rt.tap("pause_btn")); },
       [](Marks& t) { ASSERT_TRUE(t.game->rt.tap("resume_btn")); }},
      {"time-out",
       [](Marks& t) {
         t.doc().finalCoins = 100;
         t.g().play()->time = 1;
         t.wait(1000);
       },
       [](Marks& t) { ASSERT_TRUE(t.game->rt.tap("instantScreen/instant_btn")); }},
      {"hint store",
       [](Marks& t) {
         t.doc().Hints = 0;
         ASSERT_TRUE(t.game->rt.tap("hint_btn"));
       },
       [](Marks& t) { ASSERT_TRUE(t.game->rt.tap("hintPackScreen/back_btn")); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    play(1, 4);
    find(inPlay()[0]);
    // The centres of the spots still to find, on both pictures.
    std::vector<Point> secrets;
    for (int k : inPlay())
      for (const char* kind : {"difference", "invi"})
        if (auto* o = g().picture()->child(item(kind, k)).get(); o->visible)
          secrets.push_back(onStage(*o).center());
    auto covered = [&] {
      auto shot = OffscreenCompositor::render(*g().picture(), {0, 0, 1066, 800});
      cairo_surface_flush(shot.get());
      const auto* data = cairo_image_surface_get_data(shot.get());
      const int stride = cairo_image_surface_get_stride(shot.get());
      int hidden = 0;
      for (const Point& p : secrets) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(p.y) * stride);
        hidden += (row[static_cast<int>(p.x)] & 0xffffff) == 0x2b1c55;
      }
      return hidden;
    };
    EXPECT_EQ(covered(), 0) << "the pictures show in play";
    way.stop(*this);
    EXPECT_EQ(stateText(glimmer::run().AndroidStates) == "INGAME_SCREEN", false);
    auto cover = named("pictureCover");
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(covered(), static_cast<int>(secrets.size()));
    const Rect r = onStage(*cover[0]);
    EXPECT_NEAR(r.x, 0, 0.01);
    EXPECT_NEAR(r.y, 0, 0.01);
    EXPECT_NEAR(r.width, 1066, 0.01);
    EXPECT_NEAR(r.height, 800, 0.01);
    EXPECT_GT(index(*cover[0]), topOfPictures());
    EXPECT_GT(index(*cover[0]), index(*named("foundRing").back()));
    EXPECT_LT(index(*cover[0]), bottomOfHud());
    way.goOn(*this);
    EXPECT_EQ(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
    EXPECT_TRUE(named("pictureCover").empty());
    EXPECT_EQ(covered(), 0);
  }
}

}  // namespace
}  // namespace glimmer
