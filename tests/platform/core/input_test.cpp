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
