#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "platform/display/Stage.h"

namespace glimmer {
namespace {

// The display's pieces a player reads or taps.
const char* const kHud[] = {"pauseMc/pause_btn", "timer_txt", "difference_txt",
                            "total_txt",         "hint_btn",  "hint_txt"};

// A level played on a device of a given screen.
struct LayoutTest : test::LevelTest {
  void SetUp() override {}
  void start(int w, int h, double dpi = 240) {
    auto o = test::gameOptions(dir.path());
    o.screenWidth = w, o.screenHeight = h, o.screenDpi = dpi;
    game.reset();
    game = std::make_unique<HeadlessGame>(o);
    game->start();
    skipTutorial();
    wait(5000);
    play(1, 3);
  }
  Stage& stage() { return *game->rt.stage; }
  Rect pictures() { return *g().picture()->child("level3_bg")->getBounds(&stage()); }
  Rect onStage(const std::string& path) { return *g().picture()->child(path)->getBounds(&stage()); }
  // How much of the screen's height the pictures show uncovered by the display.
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
    return (p.bottom() - top) / stage().outputArea().height;
  }
  // A point of the pictures where the bar stands on a stage-shaped screen.
  std::optional<Point> underTheBar() {
    for (double x = 20; x < 1046; x += 10) {
      auto hit = stage().hitTest({x, 30});
      if (hit && hit->name == "level3_bg") return Point{x, 30};
    }
    return std::nullopt;
  }
};

TEST_F(LayoutTest, OnATabletTheBarStaysAcrossTheTopOfTheStage) {
  start(2048, 1536, 264);
  EXPECT_FALSE(stage().showsMargins());
  EXPECT_TRUE(g().picture()->child("hud_bar")->visible);
  for (const char* name : kHud) {
    const Rect r = onStage(name);
    EXPECT_TRUE(r.y >= 0 && r.bottom() <= 70 && r.x >= 0 && r.right() <= 1066) << name;
  }
  EXPECT_NEAR(uncoveredShare(), 730.0 / 800, 0.01);
  EXPECT_FALSE(underTheBar()) << "the bar takes the taps above the pictures";
}

struct Screen {
  int w, h;
};

TEST_F(LayoutTest, OnAWideScreenThePicturesShowWholeWithTheDisplayInTheMargins) {
  for (const Screen s :
       {Screen{2400, 1080}, Screen{1920, 1080}, Screen{800, 480}, Screen{1280, 800}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    start(s.w, s.h);
    const Rect out = stage().outputArea();
    EXPECT_TRUE(stage().showsMargins());
    EXPECT_FALSE(g().picture()->child("hud_bar")->visible);
    // The pictures as tall as the screen, none of it covered: more of the
    // screen's height than the tablet's bar leaves them.
    const Rect p = pictures();
    EXPECT_NEAR(p.height, out.height, 0.01);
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
  stage().setOutputSize(1920, 1080);
  EXPECT_TRUE(stage().showsMargins());
  EXPECT_GE(onStage("hint_btn").x, 1066);
  // Gone with the level: the menus keep the stage.
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  ASSERT_TRUE(game->rt.tap("lvl_select"));
  EXPECT_FALSE(stage().showsMargins());
}

}  // namespace
}  // namespace glimmer
