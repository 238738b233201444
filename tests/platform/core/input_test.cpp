#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoScene.h"
#include "platform/headless/HeadlessBackend.h"

namespace glimmer {
namespace {

using test::box;
using test::clip;

struct Taps : ::testing::Test {
  HeadlessBackend rt;
  std::shared_ptr<Button> start = test::button("start_btn", 100, 100);
  std::shared_ptr<Button> other = test::button("other_btn", 400, 100);
  std::vector<std::string> clicks;
  void SetUp() override {
    auto screen = clip("introScreen");
    screen->addChild(start);
    screen->addChild(other);
    rt.stage->addChild(screen);
    for (auto& b : {start, other})
      b->addEventListener(events::kClick,
                          [this, name = b->name](Event&) { clicks.push_back(name); });
  }
};

TEST_F(Taps, DownAndUpOnTheSameObjectIsOneClick) {
  rt.touch.down(0, {150, 120});
  EXPECT_TRUE(start->pressed);
  rt.touch.up(0, {160, 125});
  EXPECT_FALSE(start->pressed);
  EXPECT_EQ(clicks, std::vector<std::string>{"start_btn"});
}

// The touch input alone hit tests a touch, once where it goes down and once
// where it comes up; a tap by point is no different.
TEST_F(Taps, APressIsHitTestedOnceAndTheReleaseOnce) {
  auto looks = std::make_shared<test::CountingArea>(Rect{0, 0, 100, 40});
  start->addChild(looks);
  rt.touch.down(0, {150, 120});
  EXPECT_EQ(looks->looks, 1);
  EXPECT_TRUE(start->pressed);
  rt.touch.up(0, {150, 120});
  EXPECT_EQ(looks->looks, 2);
  EXPECT_EQ(rt.tapAt({150, 120}), start);
  EXPECT_EQ(looks->looks, 4);
  EXPECT_EQ(clicks, (std::vector<std::string>{"start_btn", "start_btn"}));
}

TEST_F(Taps, DownOnOneObjectAndUpOnAnotherIsNoClick) {
  rt.touch.down(0, {150, 120});
  rt.touch.up(0, {450, 120});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Taps, SecondFingerIsIgnoredWhileTheFirstIsDown) {
  rt.touch.down(0, {150, 120});
  rt.touch.down(1, {450, 120});
  rt.touch.up(1, {450, 120});
  rt.touch.up(0, {150, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"start_btn"});
}

TEST_F(Taps, DisabledButtonCoversButDoesNotClick) {
  start->enabled = false;
  EXPECT_EQ(rt.tap("start_btn"), start);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Taps, TapByNameReachesOnlyWhatIsNotCovered) {
  auto popup = clip("popup");
  popup->addChild(box("panel", {0, 0, 1066, 800}));
  rt.stage->addChild(popup);
  EXPECT_EQ(rt.tap("start_btn"), popup);  // found, but the pop-up is on top
  EXPECT_TRUE(clicks.empty());
  popup->visible = false;
  EXPECT_EQ(rt.tap("introScreen/other_btn"), other);
  EXPECT_EQ(clicks, std::vector<std::string>{"other_btn"});
  start->visible = false;
  EXPECT_EQ(rt.tap("start_btn"), nullptr);  // nothing visible by that name
}

TEST_F(Taps, SwipesAreRecognisedOnlyInGestureModeAndAreNotTaps) {
  std::vector<int> swipes;
  start->parent()->addEventListener(events::kGestureSwipe, [&](Event& e) {
    swipes.push_back(static_cast<GestureEvent&>(e).offsetX);
  });
  rt.swipe("start_btn", -1);
  EXPECT_TRUE(swipes.empty());  // touch-point mode: raw touches only
  rt.touch.setMode(InputMode::Gesture);
  rt.swipe("start_btn", -1);
  rt.swipe("start_btn", +1);
  EXPECT_EQ(swipes, (std::vector<int>{-1, 1}));
  // A short or a steep drag is no swipe.
  rt.swipeAt({150, 120}, {170, 120});
  rt.swipeAt({150, 120}, {220, 300});
  EXPECT_EQ(swipes.size(), 2u);
  EXPECT_EQ(clicks, std::vector<std::string>{"start_btn"});  // only the short drag stayed on it
}

// A surface that listens for zooms and pans, as the level's pictures do.
struct Gestures : Taps {
  std::shared_ptr<MovieClip> surface = clip("surface");
  std::vector<std::pair<Point, double>> zooms;
  Point panned;
  int pans = 0, doubles = 0;
  std::vector<ScopedListener> listening;
  void SetUp() override {
    Taps::SetUp();
    surface->addChild(box("ground", {0, 300, 1066, 500}));
    rt.stage->addChild(surface);
    listening.emplace_back(surface->addEventListener(events::kGestureZoom, [this](Event& e) {
      auto& z = static_cast<ZoomEvent&>(e);
      zooms.emplace_back(z.centre, z.factor);
    }));
    listening.emplace_back(surface->addEventListener(events::kGesturePan, [this](Event& e) {
      auto& p = static_cast<PanEvent&>(e);
      panned.x += p.dx, panned.y += p.dy, ++pans;
    }));
    surface->addEventListener(events::kClick, [this](Event&) { clicks.push_back("surface"); });
  }
  double zoomed() const {
    double f = 1;
    for (const auto& z : zooms) f *= z.second;
    return f;
  }
};

TEST_F(Gestures, TwoFingersPinchAboutTheirMiddleAndAreNoTap) {
  rt.touch.down(1, {400, 500});
  rt.touch.down(2, {600, 500});
  rt.touch.move(2, {700, 500});  // spread from 200 to 300
  rt.touch.move(1, {300, 500});  // to 400: twice the first spread in all
  EXPECT_NEAR(zoomed(), 2.0, 1e-9);
  EXPECT_NEAR(zooms.back().first.x, 500, 1e-9);
  EXPECT_NEAR(panned.x, 0, 1e-9) << "the middle came back where it began";
  rt.touch.up(2, {700, 500});
  // The finger left down drags on.
  rt.touch.move(1, {320, 510});
  EXPECT_NEAR(panned.x, 20, 1e-9);
  EXPECT_NEAR(panned.y, 10, 1e-9);
  rt.touch.up(1, {320, 510});
  EXPECT_TRUE(clicks.empty());
  // A wheel is a whole zoom at once, about the cursor, to what lies under it.
  zooms.clear();
  rt.touch.zoomAt({200, 600}, 1.5);
  rt.touch.zoomAt({200, 100}, 1.5);  // over a button that does not listen
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_EQ(zooms[0].first.y, 600);
}

TEST_F(Gestures, ADragPastTheSlopPansWhatListensAndIsNoTap) {
  rt.touch.down(0, {500, 500});
  rt.touch.move(0, {505, 505});  // within the slop: still a tap
  EXPECT_EQ(pans, 0);
  rt.touch.up(0, {505, 505});
  EXPECT_EQ(clicks, std::vector<std::string>{"surface"});
  rt.dragAt({500, 500}, {400, 560});
  EXPECT_NEAR(panned.x, -100, 1e-9) << "the whole way from where it went down";
  EXPECT_NEAR(panned.y, 60, 1e-9);
  EXPECT_EQ(clicks.size(), 1u);
  // A button hears no pans: a drag on it ending on it is still its click.
  rt.dragAt({120, 110}, {180, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"surface", "start_btn"}));
}

TEST_F(Gestures, ASecondQuickTapIsADoubleTapOnlyWhereOneIsHeard) {
  // Nothing listens: two quick taps are two clicks.
  rt.tapAt({500, 500});
  rt.tapAt({500, 500});
  EXPECT_EQ(clicks.size(), 2u);
  auto heard = surface->addEventListener(events::kDoubleClick, [this](Event&) { ++doubles; });
  clicks.clear();
  rt.advance(1000);
  struct Step {
    double waitMs;
    Point at;
    bool zoomBefore;
    int clicks, doubles;  // counted after the step
  };
  const Step steps[] = {
      {0, {500, 500}, false, 1, 0},    // a first tap
      {200, {520, 510}, false, 1, 1},  // near and quick: the double tap, in place of a click
      {100, {520, 510}, false, 2, 1},  // a third starts afresh
      {400, {520, 510}, false, 3, 1},  // too late for a double
      {100, {700, 510}, false, 4, 1},  // too far
      {100, {700, 510}, true, 5, 1},   // a zoom between the two
  };
  for (const Step& s : steps) {
    rt.advance(s.waitMs);
    if (s.zoomBefore) rt.touch.zoomAt({700, 510}, 1.1);
    rt.tapAt(s.at);
    EXPECT_EQ(static_cast<int>(clicks.size()), s.clicks) << s.at.x << " after " << s.waitMs;
    EXPECT_EQ(doubles, s.doubles) << s.at.x << " after " << s.waitMs;
  }
}

TEST(BackKey, DefaultIsExitUnlessPrevented) {
  HeadlessBackend rt;
  std::vector<unsigned> keys;
  auto h = rt.app.addEventListener(events::kKeyDown, [&](Event& e) {
    keys.push_back(static_cast<KeyboardEvent&>(e).keyCode);
    e.preventDefault();
  });
  rt.back();
  EXPECT_EQ(keys, std::vector<unsigned>{keys::kBack});
  EXPECT_FALSE(rt.app.exitRequested());
  h.remove();
  rt.back();
  EXPECT_TRUE(rt.app.exitRequested());
}

TEST(Lifecycle, ForegroundNoticesOnChangeOnlyAndInvokeCarriesArguments) {
  HeadlessBackend rt;
  std::vector<std::string> log;
  rt.app.addEventListener(events::kActivate, [&](Event&) { log.push_back("activate"); });
  rt.app.addEventListener(events::kDeactivate, [&](Event&) { log.push_back("deactivate"); });
  rt.app.addEventListener(events::kInvoke, [&](Event& e) {
    auto& inv = static_cast<InvokeEvent&>(e);
    log.push_back(inv.reason + " " + inv.arguments.at(0));
  });
  rt.activate();  // already in the foreground
  rt.deactivate();
  rt.deactivate();
  rt.activate();
  rt.invoke("openUrl", {R"({"badge":1})"});
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", R"(openUrl {"badge":1})"}));
}

TEST(TaskQueueTest, PostedWorkRunsOnAdvanceInPostingOrder) {
  HeadlessBackend rt;
  std::vector<int> ran;
  rt.tasks.post([&] { ran.push_back(1); });
  rt.tasks.post([&] {
    ran.push_back(2);
    rt.tasks.post([&] { ran.push_back(3); });  // waits for the next drain
  });
  rt.advance(0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace glimmer
