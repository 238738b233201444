/*
 * Checks the display tree: coordinate conversion, bounds, lookup by name, child order, colour
 * transforms, hit testing and the fit of the stage into an output size. Scenes are built from the
 * DemoScene helpers and, where the stage matters, hung on the stage of a HeadlessBackend. The hit
 * tests share a fixture whose picture fills the 1066 by 800 design area, and they ask which object
 * answers at a given stage point. The output tests first turn a pixel into a design point through
 * the letterbox, because hitTest works in design units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DemoScene.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessBackend.h"

namespace glimmer {
namespace {

using test::box;
using test::clip;

TEST(Coordinates, LocalToGlobalAndBackThroughScaleAndRotation) {
  HeadlessBackend rt;
  auto outer = clip("outer", 100, 50);
  outer->scaleX = 2, outer->scaleY = 2;
  auto inner = clip("inner", 10, 0);
  inner->rotation = 90;
  outer->addChild(inner);
  rt.stage->addChild(outer);
  // Rotation takes (5, 0) to (0, 5), inner's position makes it (10, 5), outer's scale (20, 10) and
  // outer's position (120, 60).
  Point g = inner->localToGlobal({5, 0});  // rotated onto +y, then doubled
  EXPECT_NEAR(g.x, 120, 1e-9);
  EXPECT_NEAR(g.y, 60, 1e-9);
  Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Bounds, UniteVisibleChildrenInAnyCoordinateSpace) {
  HeadlessBackend rt;
  auto c = clip("c", 200, 100);
  c->addChild(box("a", {0, 0, 10, 10}));
  auto b = box("b", {0, 0, 10, 10});
  b->x = 30, b->y = 20;
  c->addChild(b);
  auto hidden = box("hidden", {-500, -500, 10, 10});
  hidden->visible = false;
  c->addChild(hidden);
  rt.stage->addChild(c);
  auto own = c->getBounds();
  ASSERT_TRUE(own);
  // The boxes reach 30 + 10 = 40 across and 20 + 10 = 30 down. Counting the hidden box would make
  // the width 540.
  EXPECT_EQ(own->width, 40);
  EXPECT_EQ(own->height, 30);
  auto onStage = c->getBounds(rt.stage.get());
  EXPECT_EQ(onStage->x, 200);
  EXPECT_EQ(onStage->y, 100);
  c->scaleX = 0.5;
  // width() includes the clip's own scale: 40 * 0.5 = 20.
  EXPECT_EQ(c->width(), 20);
  // A clip with nothing drawn has no bounds at all, not a rectangle of zero size, so callers must
  // test the result before using it.
  EXPECT_FALSE(clip("empty")->getBounds());
}

TEST(Lookup, FindReturnsNullAndGetFailsWithFullPath) {
  HeadlessBackend rt;
  auto game = clip("game_mc");
  auto bg = clip("bg");
  game->addChild(bg);
  rt.stage->addChild(game);
  // The name is set after the field is added, so a lookup has to go by the current name, not one
  // noted when the child was added.
  bg->addChild(std::make_shared<TextField>())->name = "timer_txt";

  EXPECT_EQ(bg->getChildByName("nope"), nullptr);
  EXPECT_EQ(bg->find<MovieClip>("timer_txt"), nullptr);  // wrong type reads as absent
  EXPECT_NE(bg->find<TextField>("timer_txt"), nullptr);
  EXPECT_EQ(game->findPath("bg/timer_txt")->name, "timer_txt");
  EXPECT_EQ(game->findPath("bg/nope"), nullptr);
  try {
    // child() throws where find() returns null; FAIL is reached only if it returns normally.
    bg->child("hint_btn");
    FAIL();
  } catch (const LookupError& e) {
    EXPECT_STREQ(e.what(), "missing child stage.game_mc.bg.hint_btn");
  }
  EXPECT_THROW(bg->get<MovieClip>("timer_txt"), LookupError);
}

TEST(Lookup, TypedGetFollowsPathsAndNamesTheKindItWanted) {
  HeadlessBackend rt;
  auto game = clip("game_mc");
  auto bg = clip("bg");
  game->addChild(bg);
  rt.stage->addChild(game);
  bg->addChild(std::make_shared<TextField>())->name = "timer_txt";

  EXPECT_EQ(game->get<TextField>("bg/timer_txt")->name, "timer_txt");
  EXPECT_NE(game->find<TextField>("bg/timer_txt"), nullptr);
  // The message joins the names from the stage down to the object searched with dots, then appends
  // the requested path with its slashes unchanged. Starting from game or from bg therefore gives
  // different text for the same field.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { (void)game->get<MovieClip>("bg/timer_txt"); },
       "child stage.game_mc.bg/timer_txt is not a clip"},
      {[&] { (void)game->get<MovieClip>("bg/gone/timer_txt"); },
       "missing child stage.game_mc.bg/gone/timer_txt"},
      {[&] { (void)bg->get<Button>("timer_txt"); },
       "child stage.game_mc.bg.timer_txt is not a button"},
  };
  for (const auto& [lookup, message] : cases) {
    try {
      lookup();
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << message;
    } catch (const LookupError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(Children, OrderAddAtMoveAndContains) {
  auto c = clip("c");
  auto a = c->addChild(box("a", {}));
  auto b = c->addChild(box("b", {}));
  // Inserting at 0 shifts the others up: the order is now z, a, b.
  auto z = c->addChildAt(box("z", {}), 0);
  EXPECT_EQ(c->getChildAt(0), z);
  EXPECT_EQ(c->getChildIndex(*b), 2);
  // The order becomes z, b, a, and the count does not grow, as a is moved and not duplicated.
  c->addChild(a);  // re-adding moves to the top
  EXPECT_EQ(c->getChildAt(2), a);
  auto other = clip("other");
  other->addChild(b);  // reparenting leaves the old parent
  EXPECT_EQ(c->numChildren(), 2u);
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_TRUE(c->contains(*c));
  EXPECT_TRUE(c->contains(*a));
  EXPECT_FALSE(c->contains(*b));
  // Removing an object that is not a child, or an index past the end, gives null and does not
  // throw.
  EXPECT_EQ(c->removeChild(*b), nullptr);
  EXPECT_EQ(c->removeChildAt(9), nullptr);
  EXPECT_THROW(a->parent()->addChild(c), std::invalid_argument);  // c into itself
}

TEST(ColorTransformTest, TintKeepsTransparencyAndConcatenates) {
  // The tint travels in the offsets, 0x80 being green 128, while the alpha multiplier stays 1 so
  // that transparent pixels remain transparent.
  auto t = ColorTransform::tint(0xff8000);
  EXPECT_EQ(t.redOffset, 255);
  EXPECT_EQ(t.greenOffset, 128);
  EXPECT_EQ(t.blueMultiplier, 0);
  EXPECT_EQ(t.alphaMultiplier, 1);
  ColorTransform half;
  half.alphaMultiplier = 0.5;
  half.redMultiplier = 0.5;
  // The argument is applied after the object's own transform, so the parent scales the child's
  // offset too: 255 * 0.5 = 127.5.
  auto seen = t.concat(half);  // a tinted child inside a half-faded parent
  EXPECT_EQ(seen.alphaMultiplier, 0.5);
  EXPECT_EQ(seen.redOffset, 127.5);
  EXPECT_TRUE(ColorTransform{}.identity());
}

// The stage holds picture, which holds its art with spot and twin above it. Spot covers 100 to 150
// on both axes; twin covers 600 to 650 across and has only a touch area. Cover is left off the
// stage, so a test that needs it must add it.
struct HitScene : ::testing::Test {
  HeadlessBackend rt;
  std::shared_ptr<MovieClip> picture = clip("picture");
  std::shared_ptr<MovieClip> spot = clip("spot", 100, 100);
  std::shared_ptr<MovieClip> twin = clip("twin", 600, 100);
  std::shared_ptr<MovieClip> cover = clip("cover");
  void SetUp() override {
    picture->addChild(box("art", {0, 0, 1066, 800}));
    spot->addChild(box("art", {0, 0, 50, 50}));
    twin->addChild(std::make_shared<HitArea>(Rect{0, 0, 50, 50}));
    twin->alpha = 0;  // the invisible twin of a difference: transparent yet tappable
    rt.stage->addChild(picture);
    picture->addChild(spot);
    picture->addChild(twin);
  }
};

TEST_F(HitScene, TopMostTargetsAndTransparentTwin) {
  // The answer is the clip that holds the shape or touch area, not the shape itself. Where nothing
  // is hit, the stage is returned and not null.
  EXPECT_EQ(rt.stage->hitTest({120, 120}), spot);
  EXPECT_EQ(rt.stage->hitTest({620, 120}), twin);
  EXPECT_EQ(rt.stage->hitTest({500, 500}), picture);
  EXPECT_EQ(rt.stage->hitTest({2000, 2000}), rt.stage);
}

TEST_F(HitScene, InvisibleObjectsAndTheirChildrenTakeNoTaps) {
  spot->visible = false;
  EXPECT_EQ(rt.stage->hitTest({120, 120}), picture);
  picture->visible = false;
  // Spot and twin are still inside the hidden picture, so nothing but the stage is left to answer.
  EXPECT_EQ(rt.stage->hitTest({120, 120}), rt.stage);
}

TEST_F(HitScene, CoveringObjectTakesTheTapAndMouseDisabledLetsItThrough) {
  cover->addChild(box("glitter", {90, 90, 80, 80}));
  rt.stage->addChild(cover);
  EXPECT_EQ(rt.stage->hitTest({120, 120}), cover);
  // The glitter child must let the tap through as well, or cover would still be found through it.
  cover->mouseEnabled = false;  // decoration over the picture
  EXPECT_EQ(rt.stage->hitTest({120, 120}), spot);
}

TEST_F(HitScene, ButtonTakesTapsOnItsParts) {
  auto b = test::button("hint_btn", 300, 300);
  rt.stage->addChild(b);
  EXPECT_EQ(rt.stage->hitTest({350, 320}), b);  // on the face inside it
  EXPECT_EQ(rt.stage->hitTest({305, 305}), b);
}

TEST_F(HitScene, RotatedAndScaledChildren) {
  auto bar = clip("bar", 500, 500);
  bar->addChild(box("art", {0, -5, 100, 10}));
  bar->rotation = 90;  // now points down
  rt.stage->addChild(bar);
  // Turned by 90 degrees, the bar covers x 495 to 505 and y 500 to 600.
  EXPECT_EQ(rt.stage->hitTest({500, 580}), bar);
  EXPECT_NE(rt.stage->hitTest({580, 500}), bar);
  // A zero scale has no inverse, so a stage point cannot be mapped into the bar and must count as
  // a miss.
  bar->scaleX = 0;  // degenerate: nothing to hit
  EXPECT_NE(rt.stage->hitTest({500, 520}), bar);
}

// A clip in the parent's space: an object scaled up behind it is hit only
// where it shows, and the clip stays put as the object moves.
TEST_F(HitScene, AClippedObjectIsHitOnlyWithinItsClip) {
  spot->scaleX = spot->scaleY = 4;  // 100..300 on the stage
  spot->clip = Rect{0, 0, 200, 800};
  EXPECT_EQ(rt.stage->hitTest({150, 150}), spot);
  EXPECT_EQ(rt.stage->hitTest({250, 150}), picture) << "beyond the clip the picture takes it";
  // The art now spans -50 to 150. Had the clip moved by the same 150, it would end at 50 and the
  // tap at 120 would miss.
  spot->x = -50;  // moved behind the clip, which stays
  EXPECT_EQ(rt.stage->hitTest({120, 120}), spot);
  EXPECT_EQ(rt.stage->hitTest({210, 120}), picture);
  // Children are cut with their parent.
  picture->clip = Rect{0, 0, 130, 800};
  // This point is on spot and within spot's own clip, but picture's clip ends at 130.
  EXPECT_EQ(rt.stage->hitTest({140, 120}), rt.stage);
}

// The offsets are the bar on one side in output pixels, not both bars together.
struct LetterboxCase {
  int w, h;
  double scale, offX, offY;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, FitsCentresAndMapsBothWays) {
  auto c = GetParam();
  // The smaller ratio wins: 533x800 gives min(0.5, 1) = 0.5, so the stage is 400 high and the
  // other 400 pixels split into bars of 200.
  Letterbox lb = fitDesign(c.w, c.h);
  EXPECT_NEAR(lb.scale, c.scale, 1e-9);
  EXPECT_NEAR(lb.offsetX, c.offX, 1e-9);
  EXPECT_NEAR(lb.offsetY, c.offY, 1e-9);
  // The far corner lands one bar short of the output's far edge, which holds only if both bars are
  // equal.
  Point corner = lb.toOutput({1066, 800});
  EXPECT_NEAR(corner.x, c.w - c.offX, 1e-9);
  EXPECT_NEAR(corner.y, c.h - c.offY, 1e-9);
  Point d = lb.toDesign(lb.toOutput({533, 400}));
  EXPECT_NEAR(d.x, 533, 1e-9);
  EXPECT_NEAR(d.y, 400, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LetterboxTest,
    ::testing::Values(LetterboxCase{1066, 800, 1, 0, 0}, LetterboxCase{2132, 1600, 2, 0, 0},
                      LetterboxCase{1920, 800, 1, 427, 0},   // wide: bars left and right
                      LetterboxCase{1066, 1600, 1, 0, 400},  // tall: bars top and bottom
                      LetterboxCase{533, 800, 0.5, 0, 200}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, hence the "x" between the sizes.
      return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    });

TEST(StageOutput, TapsAtOutputPixelsLandOnDesignPoints) {
  HeadlessBackend rt;
  rt.stage->setOutputSize(1920, 800);  // 427 px bars at both sides
  auto b = test::button("b", 0, 0);
  rt.stage->addChild(b);
  Point design = rt.stage->letterbox().toDesign({427 + 50, 20});
  EXPECT_EQ(rt.stage->hitTest(design), b);
  // Pixel 100 is inside the left bar and maps to x = 100 - 427 = -327, outside the stage.
  Point inBar = rt.stage->letterbox().toDesign({100, 20});
  EXPECT_EQ(rt.stage->hitTest(inBar), rt.stage);
}

// The margins are taken taps in only while the stage shows them, and what
// the stage reports of the output is where they lie.
TEST(StageOutput, MarginsAreTappedOnlyWhileShownAndTheOutputAreaNamesThem) {
  HeadlessBackend rt;
  int resized = 0;
  ScopedListener l = rt.stage->addEventListener(events::kResize, [&](Event&) { ++resized; });
  rt.stage->setOutputSize(2400, 1080);  // 1.35: 480 px, 355.6 units, beside the stage
  rt.stage->setOutputSize(2400, 1080);
  EXPECT_EQ(resized, 1) << "the same size is no change";
  const Rect out = rt.stage->outputArea();
  // The stage takes 1066 * 1.35 = 1439.1 pixels of the width; half the rest is 480.45 pixels, and
  // dividing by the scale gives design units.
  const double bar = (2400 - 1066 * 1.35) / 2 / 1.35;
  EXPECT_NEAR(out.x, -bar, 1e-9);
  EXPECT_NEAR(out.right(), 1066 + bar, 1e-9);
  EXPECT_NEAR(out.y, 0, 1e-9);
  EXPECT_NEAR(out.height, 800, 1e-9);
  auto b = test::button("b", -200, 300);  // in the left margin
  rt.stage->addChild(b);
  // This comes out near (-150, 320), inside the button, which covers -200 to -100 and 300 to 340.
  const Point on = rt.stage->letterbox().toDesign({480 - 150 * 1.35, 320 * 1.35});
  EXPECT_EQ(rt.stage->hitTest(on), rt.stage) << "a tap beside the stage reaches what is not shown";
  rt.stage->setShowsMargins(true);
  EXPECT_EQ(rt.stage->hitTest(on), b);
  EXPECT_EQ(rt.stage->hitTest({out.x - 1, 300}), rt.stage) << "beyond the output";
  // Margins are still switched on and the button is still there, but the output now ends at the
  // stage's edge.
  rt.stage->setOutputSize(1066, 800);
  EXPECT_EQ(resized, 2);
  EXPECT_EQ(rt.stage->hitTest({-200, 300}), rt.stage) << "no margins left to tap";
}

}  // namespace
}  // namespace glimmer
