// The hint marker as the level uses it: laid into the level clip's hintMc at
// a difference's coordinates, playing by itself, and never standing between
// the player's finger and the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {
namespace {

SymbolLibrary library() {
  return SymbolLibrary({GLIMMERLOT_SYMBOL_DIR, GLIMMERLOT_LEVEL_DIR});
}

// Counts the objects below `root` that could take a tap of their own.
int tapTakers(const Container& root) {
  int n = 0;
  for (const auto& c : root.children()) {
    if (std::dynamic_pointer_cast<Button>(c) || std::dynamic_pointer_cast<HitArea>(c)) ++n;
    if (auto k = std::dynamic_pointer_cast<Container>(c)) n += tapTakers(*k);
  }
  return n;
}

TEST(HintMarker, PlaysAHundredAndTwentyFramesByItselfAndRestsDrawn) {
  auto lib = library();
  HeadlessBackend hb;
  auto hint = lib.create("Hint");
  hb.stage->addChild(hint);
  EXPECT_EQ(hint->totalFrames(), 120);
  EXPECT_TRUE(hint->isPlaying());
  for (int f = 1; f <= 120; ++f) {
    hint->gotoAndStop(f);
    ASSERT_TRUE(hint->getBounds(hb.stage.get())) << "frame " << f << " draws nothing";
    EXPECT_EQ(tapTakers(*hint), 0) << "frame " << f;
  }
  // The resting pose, where the game stops a marker, is centred on the spot
  // and about as wide as a difference.
  hint->x = 300, hint->y = 200;
  hint->gotoAndStop(120);
  auto r = *hint->getBounds(hb.stage.get());
  EXPECT_TRUE(r.contains({300, 200}));
  EXPECT_NEAR(r.center().x, 300, 1);
  EXPECT_GE(r.width, 60);
  EXPECT_LE(r.width, 90);
  // The drawing's count badge keeps its fixed text and stays out of sight.
  auto badge = hint->get<MovieClip>("badge");
  EXPECT_FALSE(badge->visible);
  EXPECT_EQ(badge->get<TextField>("hint_txt")->text(), "20");
}

// Laid on the tutorial's difference as the game lays it (not mouse-enabled),
// the marker leaves every tap over it to the picture and its difference.
TEST(HintMarker, TapsThroughTheMarkerReachThePicture) {
  auto lib = library();
  HeadlessBackend hb;
  auto level = lib.create("backgroundimg1");
  level->x = 533, level->y = 400;
  level->gotoAndStop(2);
  hb.stage->addChild(level);
  auto spot = level->child("difference_2");
  auto centre = *stageCentre(*spot);
  EXPECT_EQ(hb.stage->hitTest(centre), spot);

  auto hint = lib.create("Hint");
  hint->mouseEnabled = false;
  hint->x = spot->x, hint->y = spot->y;
  level->get<Container>("hintMc")->addChild(hint);
  for (int f : {1, 16, 60, 120}) {
    hint->gotoAndStop(f);
    auto r = *hint->getBounds(hb.stage.get());
    for (double fx = 0.05; fx < 1; fx += 0.15)
      for (double fy = 0.05; fy < 1; fy += 0.15) {
        Point p{r.x + fx * r.width, r.y + fy * r.height};
        auto hit = hb.stage->hitTest(p);
        EXPECT_FALSE(hint->contains(*hit)) << "frame " << f << " at " << p.x << "," << p.y;
      }
    EXPECT_EQ(hb.stage->hitTest(centre), spot) << "frame " << f;
  }
}

}  // namespace
}  // namespace glimmer
