#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "game/play/LevelLayout.h"
#include "game/play/PictureZoom.h"
#include "platform/display/Stage.h"

namespace glimmer {
namespace {

// The display's pieces a player reads or taps.
const char* const kHud[] = {"pauseMc/pause_btn", "timer_txt", "difference_txt",
                            "total_txt",         "hint_btn",  "hint_txt"};

// A level played on a device of a given screen.
struct LayoutTest : test::LevelTest {
  void SetUp() override {}
  void start(int w, int h, double dpi = 240, int level = 3) {
    auto o = test::gameOptions(dir.path());
    o.screenWidth = w, o.screenHeight = h, o.screenDpi = dpi;
    game.reset();
    game = std::make_unique<HeadlessGame>(o);
    game->start();
    if (level > 1) skipTutorial();
    wait(5000);
    play(1, level);
  }
  Stage& stage() { return *game->rt.stage; }
  Rect pictures() { return *g().picture()->child("level3_bg")->getBounds(&stage()); }
  Rect onStage(const std::string& path) { return *g().picture()->child(path)->getBounds(&stage()); }
  // How much of their height the pictures show uncovered by the display.
  double uncoveredShare() {
    const Rect p = pictures();
    double top = p.y;
    for (const auto& c : g().picture()->children()) {
      if (!c->visible || c->name.empty() || c->name == "level3_bg" ||
          c->name.rfind("difference_", 0) == 0 || c->name.rfind("invi_", 0) == 0)
        continue;
      auto r = c->getBounds(&stage());
      if (r && r->intersects(p) && r->y <= top + 1) top = std::max(top, r->bottom());
    }
    return (p.bottom() - top) / p.height;
  }
  // A point of the pictures where the bar stands on a stage-shaped screen.
  std::optional<Point> underTheBar() {
    for (double x = 20; x < 1046; x += 10) {
      auto hit = stage().hitTest({x, 30});
      if (hit &&
          (hit->name == "level3_bg" || (hit->parent() && hit->parent()->name == "level3_bg")))
        return Point{x, 30};
    }
    return std::nullopt;
  }
};

struct Screen {
  int w, h;
  double tall = 1;  // the pictures' height against the screen's
};

// A screen near the stage's shape: columns would leave the pictures smaller
// than the bar does. A phone held upright shows the stage letterboxed, bar
// and all.
TEST_F(LayoutTest, OnATabletTheBarStaysAcrossTheTopOfTheStage) {
  for (const Screen s : {Screen{2048, 1536}, Screen{2240, 1600}, Screen{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    start(s.w, s.h, 264);
    EXPECT_FALSE(stage().showsMargins());
    EXPECT_TRUE(g().picture()->child("hud_bar")->visible);
    for (const char* name : kHud) {
      const Rect r = onStage(name);
      EXPECT_TRUE(r.y >= 0 && r.bottom() <= 70 && r.x >= 0 && r.right() <= 1066) << name;
    }
    EXPECT_NEAR(pictures().height, 800, 0.01);
    EXPECT_NEAR(uncoveredShare(), 730.0 / 800, 0.01);
    EXPECT_FALSE(underTheBar()) << "the bar takes the taps above the pictures";
    EXPECT_FALSE(game->dump()["layout"]["columns"]);
  }
}

TEST_F(LayoutTest, OnAWideScreenThePicturesShowWholeWithTheDisplayInTheMargins) {
  // At 3:2 the margins are too narrow for a column: the pictures shrink to
  // leave one on each side.
  const double shrunk = (1200 - 2 * LevelLayout::kColumnWidth) / 1066;
  for (const Screen s :
       {Screen{2400, 1080}, Screen{1920, 1080}, Screen{800, 480}, Screen{1280, 800},
        Screen{2160, 1440, shrunk}, Screen{1440, 960, shrunk}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    start(s.w, s.h);
    const Rect out = stage().outputArea();
    EXPECT_TRUE(stage().showsMargins());
    EXPECT_FALSE(g().picture()->child("hud_bar")->visible);
    // The pictures as tall as the screen or as wide as the columns leave
    // them, centred, none of it covered: more of their height than the
    // tablet's bar leaves.
    const Rect p = pictures();
    EXPECT_NEAR(p.height, out.height * s.tall, 0.01);
    EXPECT_NEAR(p.center().x, out.center().x, 0.01);
    EXPECT_NEAR(p.center().y, out.center().y, 0.01);
    EXPECT_GE(p.x - out.x, LevelLayout::kColumnWidth - 0.01);
    EXPECT_NEAR(uncoveredShare(), 1.0, 0.01);
    for (const char* name : kHud) {
      const Rect r = onStage(name);
      EXPECT_FALSE(r.intersects(p)) << name << " lies over the pictures";
      EXPECT_TRUE(r.x >= out.x && r.right() <= out.right() && r.y >= out.y &&
                  r.bottom() <= out.bottom())
          << name << " leaves the screen";
    }
    // Where the bar stood the pictures take the taps: a miss costs 5 seconds.
    auto spot = underTheBar();
    ASSERT_TRUE(spot);
    const int before = g().play()->time;
    game->rt.tapAt(*spot);
    EXPECT_EQ(g().play()->time, before - 5);

    // The pause button is tapped where it shows, in the margin; over the
    // pause the stage alone is shown and the display in the margins goes.
    const Point hint = onStage("hint_btn").center();
    ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
    EXPECT_EQ(game->dump()["state"], "PAUSE_SCREEN");
    EXPECT_FALSE(stage().showsMargins());
    EXPECT_TRUE(g().picture()->child("hud_bar")->visible);
    EXPECT_EQ(stage().hitTest(hint), game->rt.stage) << "a margin beside the pause takes no tap";
    ASSERT_TRUE(game->rt.tap("resume_btn"));
    EXPECT_EQ(game->dump()["state"], "INGAME_SCREEN");
    EXPECT_TRUE(stage().showsMargins());
    EXPECT_EQ(stage().hitTest(hint)->name, "hint_btn");
  }
}

TEST_F(LayoutTest, TheLevelLaysItselfOutAgainWhenTheScreenChangesShape) {
  start(2400, 1080);
  ASSERT_TRUE(stage().showsMargins());
  stage().setOutputSize(2048, 1536);
  EXPECT_FALSE(stage().showsMargins());
  EXPECT_TRUE(onStage("hint_btn").right() <= 1066);
  stage().setOutputSize(2160, 1440);
  EXPECT_TRUE(stage().showsMargins());
  EXPECT_LT(pictures().height, 760) << "smaller, to leave room for the columns";
  stage().setOutputSize(2048, 1536);
  EXPECT_NEAR(pictures().height, 800, 0.01) << "whole again under the bar";
  stage().setOutputSize(1920, 1080);
  EXPECT_TRUE(stage().showsMargins());
  EXPECT_NEAR(pictures().height, 800, 0.01);
  EXPECT_GE(onStage("hint_btn").x, 1066);
  // Gone with the level: the menus keep the stage.
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  ASSERT_TRUE(game->rt.tap("lvl_select"));
  EXPECT_FALSE(stage().showsMargins());
}

// On a 3:2 screen the pictures stand smaller than the stage: what is found,
// marked, zoomed and covered on them follows them, and the dump tells where
// everything stands in px of the screen.
TEST_F(LayoutTest, WhatStandsOnSmallerPicturesFollowsThemAndTheDumpTellsWhere) {
  start(2160, 1440);
  const Rect p = pictures();
  ASSERT_LT(p.height, 799);
  using nlohmann::json;
  const json layout = game->dump()["layout"];
  EXPECT_TRUE(layout["columns"]);
  EXPECT_EQ(layout["screen"], json({2160, 1440}));
  auto px = [](const json& r) { return Rect{r[0], r[1], r[2], r[3]}; };
  ASSERT_EQ(layout["pictures"].size(), 2u);
  const Rect left = px(layout["pictures"][0]), right = px(layout["pictures"][1]);
  // A column of 100 units at 1.8 px a unit on each side.
  EXPECT_NEAR(left.x, 180, 1);
  EXPECT_NEAR(right.right(), 2160 - 180, 1);
  EXPECT_NEAR(left.height, p.height * 1.8, 1);
  for (const char* name : {"pause", "clock", "counter", "hint", "hints"}) {
    ASSERT_TRUE(layout["hud"].contains(name)) << name;
    const Rect r = px(layout["hud"][name]);
    EXPECT_FALSE(r.intersects(left) || r.intersects(right)) << name;
    EXPECT_TRUE(r.x >= 0 && r.right() <= 2160 && r.y >= 0 && r.bottom() <= 1440) << name;
  }
  EXPECT_LT(px(layout["hud"]["pause"]).right(), 180) << "in the left margin";
  EXPECT_GT(px(layout["hud"]["hint"]).x, 2160 - 180) << "in the right margin";

  // The tutorial stands as a level does.
  start(2160, 1440, 300, 1);
  ASSERT_TRUE(game->dump()["tutorial"].is_number());
  EXPECT_EQ(game->dump()["layout"]["columns"], true);
  EXPECT_EQ(game->dump()["layout"]["pictures"], layout["pictures"]);
  start(2160, 1440);

  // A find rings its difference where it shows.
  const auto open = inPlay();
  find(open[0]);
  EXPECT_EQ(game->dump()["found"], 1);
  auto ring = g().picture()->find<DisplayObject>("foundRing");
  ASSERT_TRUE(ring);
  const Rect ringAt = *ring->getBounds(&stage());
  EXPECT_TRUE(ringAt.contains(*stageCentre(*g().picture()->child(item("difference", open[0])))));
  EXPECT_TRUE(p.contains({ringAt.x, ringAt.y}) && p.contains({ringAt.right(), ringAt.bottom()}));

  // The marker stands on the difference it marks.
  ASSERT_TRUE(game->rt.tap("hint_btn"));
  const json marked = game->dump()["hint"];
  ASSERT_TRUE(marked.is_number());
  const Point at = g().play()->hint->localToGlobal({0, 0});
  const Point spot = *stageCentre(*g().picture()->child(item("difference", marked)));
  EXPECT_NEAR(at.x, spot.x, 1.0);
  EXPECT_NEAR(at.y, spot.y, 1.0);

  // Zoomed, each picture is cut to where it stands, and a difference is
  // found where it shows.
  const Letterbox lb = stage().letterbox();
  const Point from = lb.toDesign({left.x, left.y}), to = lb.toDesign({left.right(), left.bottom()});
  const Rect leftOnStage{from.x, from.y, to.x - from.x, to.y - from.y};
  g().play()->zoom->zoomAbout(leftOnStage.center(), 2);
  auto picture = g().picture()->findPath("level3_bg/picture_left");
  ASSERT_TRUE(picture && picture->clip);
  const Rect cut = picture->parent()->concatenatedMatrix().mapRect(*picture->clip);
  // (short of the line between the pictures)
  EXPECT_NEAR(cut.x, leftOnStage.x, 1);
  EXPECT_TRUE(cut.right() <= leftOnStage.right() && cut.right() > leftOnStage.right() - 5);
  EXPECT_NEAR(cut.height, leftOnStage.height, 1);
  bool tapped = false;
  for (int k : inPlay()) {
    auto c = stageCentre(*g().picture()->child(item("difference", k)));
    if (k == open[0] || !c || !cut.contains(*c)) continue;
    game->rt.tapAt(*c);
    tapped = true;
    break;
  }
  ASSERT_TRUE(tapped) << "no difference shows at 2x";
  EXPECT_EQ(game->dump()["found"], 2);

  // The pause's cover hides the pictures where they stand under it.
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  auto cover = g().picture()->find<DisplayObject>("pictureCover");
  ASSERT_TRUE(cover);
  const Rect covered = *cover->getBounds(&stage());
  const Rect shown = pictures();
  EXPECT_TRUE(covered.contains({shown.x + 1, shown.y + 1}) &&
              covered.contains({shown.right() - 1, shown.bottom() - 1}));
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  EXPECT_EQ(game->dump()["layout"]["pictures"], layout["pictures"]);
}

}  // namespace
}  // namespace glimmer
