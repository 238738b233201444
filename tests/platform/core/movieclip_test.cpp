#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DemoScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/time/Timer.h"

namespace glimmer {
namespace {

using test::box;
using test::clip;

// A chapter-like clip: a head-up display on frames 3-5, one heavy picture per
// frame 3, 4 and 5, and a counter of how often each child was built.
struct Chapter : ::testing::Test {
  HeadlessBackend rt;
  std::map<std::string, int> built;
  std::shared_ptr<MovieClip> bg = clip("bg");

  Placement placed(std::string name, int first, int last) {
    return {name, first, last, [this, name] {
              ++built[name];
              return box("", {0, 0, 10, 10});
            }};
  }
  void SetUp() override {
    bg->setTimeline(5, {placed("level1_bg", 3, 3), placed("hud", 3, 5), placed("level2_bg", 4, 4),
                        placed("level3_bg", 5, 5), placed("intro", 1, 1)});
    rt.stage->addChild(bg);
  }
};

TEST_F(Chapter, OnlyTheShownFrameIsBuilt) {
  EXPECT_EQ(bg->currentFrame(), 1);
  EXPECT_EQ(bg->totalFrames(), 5);
  EXPECT_EQ(built, (std::map<std::string, int>{{"intro", 1}}));
  bg->gotoAndStop(4);
  EXPECT_EQ(built, (std::map<std::string, int>{{"intro", 1}, {"hud", 1}, {"level2_bg", 1}}));
  EXPECT_EQ(bg->getChildByName("intro"), nullptr);
  EXPECT_EQ(bg->getChildByName("level1_bg"), nullptr);
  EXPECT_NE(bg->getChildByName("level2_bg"), nullptr);
}

TEST_F(Chapter, ChildOnConsecutiveFramesKeepsItsIdentity) {
  bg->gotoAndStop(3);
  auto hud = bg->getChildByName("hud");
  hud->x = 42;  // code changed it: the change must survive the frame change
  bg->nextFrame();
  bg->nextFrame();
  EXPECT_EQ(bg->currentFrame(), 5);
  EXPECT_EQ(bg->getChildByName("hud"), hud);
  EXPECT_EQ(hud->x, 42);
  EXPECT_EQ(built["hud"], 1);
  bg->gotoAndStop(1);  // leaving its frames drops it; coming back builds anew
  bg->gotoAndStop(3);
  EXPECT_NE(bg->getChildByName("hud"), hud);
  EXPECT_EQ(built["hud"], 2);
  EXPECT_EQ(built["level1_bg"], 2);
}

TEST_F(Chapter, TimelineChildrenKeepPlacementOrderBelowCodeChildren) {
  auto glitter = bg->addChild(box("glitter", {}));
  bg->gotoAndStop(4);
  ASSERT_EQ(bg->numChildren(), 3u);
  EXPECT_EQ(bg->getChildAt(0)->name, "hud");
  EXPECT_EQ(bg->getChildAt(1)->name, "level2_bg");
  EXPECT_EQ(bg->getChildAt(2), glitter);
  bg->gotoAndStop(3);  // level1_bg is placed before hud
  EXPECT_EQ(bg->getChildAt(0)->name, "level1_bg");
  EXPECT_EQ(bg->getChildAt(1)->name, "hud");
}

TEST_F(Chapter, FramesOutsideTheRangeAreClamped) {
  bg->gotoAndStop(99);
  EXPECT_EQ(bg->currentFrame(), 5);
  bg->gotoAndStop(-3);
  EXPECT_EQ(bg->currentFrame(), 1);
}

TEST(Timeline, PlaysAtThirtyFramesASecondAndLoops) {
  HeadlessBackend rt;
  auto c = clip("c");
  c->setTimeline(10, {});
  rt.stage->addChild(c);
  c->play();
  rt.advance(1000.0 / 30 * 4);
  EXPECT_EQ(c->currentFrame(), 5);
  rt.advance(1000.0 / 30 * 6);
  EXPECT_EQ(c->currentFrame(), 1);  // looped after frame 10
  c->stop();
  rt.advance(1000);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(rt.stage->frameCount(), 40);
}

// A stage where nothing plays leaves the clock with nothing due; clips
// started later step on the very frames they would have stepped on had the
// timeline never rested (a stage kept awake by a listener is the witness),
// whether started between frames, by a timer due on a frame's instant, or by
// being added to the stage already playing.
TEST(Timeline, AStillStageRestsAndWakesOnTheSameFrames) {
  HeadlessBackend resting, awake;
  awake.stage->addEventListener(events::kEnterFrame, [](Event&) {});
  std::vector<std::shared_ptr<MovieClip>> clips;
  std::vector<std::shared_ptr<Timer>> timers;  // a dropped timer is cancelled
  for (auto* rt : {&resting, &awake}) {
    auto started = clip("started"), timed = clip("timed"), added = clip("added");
    for (auto& c : {started, timed, added}) c->setTimeline(50, {});
    rt->stage->addChild(started);
    rt->stage->addChild(timed);
    auto t = Timer::create(rt->clock, 1000, 1);  // 1 s falls exactly on frame 30
    t->addEventListener(events::kTimer, [timed](Event&) { timed->play(); });
    t->start();
    clips.insert(clips.end(), {started, timed, added});
    rt->advance(500);
    rt->stage->removeChild(*timed);
    rt->advance(10);
    rt->stage->addChild(timed);
    rt->advance(490);  // the timer starts it at 1 s, from a resting stage
    rt->advance(100);
    timed->stop();
    rt->advance(217);
    started->play();  // between two frames
    rt->advance(83);
    started->stop();
    rt->advance(30);
    added->play();  // off the stage, then added to it
    rt->advance(13);
    rt->stage->addChild(added);
    rt->advance(5);
    timers.push_back(t);
  }
  EXPECT_FALSE(awake.stage->resting());
  for (int step = 0; step < 12; ++step) {
    for (std::size_t i = 0; i < 3; ++i)
      ASSERT_EQ(clips[i]->currentFrame(), clips[i + 3]->currentFrame())
          << clips[i]->name << " after step " << step;
    resting.advance(11);
    awake.advance(11);
  }
  EXPECT_EQ(clips[0]->currentFrame(), 4);  // played from 1.317 s to 1.4 s
  EXPECT_EQ(clips[1]->currentFrame(), 5);  // played from 1 s to 1.1 s, both frames included
  for (auto& c : clips) c->stop();
  resting.advance(100);
  awake.advance(100);
  EXPECT_TRUE(resting.stage->resting());
  EXPECT_EQ(resting.clock.nextDue(), -1);
  EXPECT_EQ(resting.stage->frameCount(), awake.stage->frameCount());
}

// An enterFrame listener wakes a resting stage.
TEST(Timeline, AnEnterFrameListenerWakesARestingStage) {
  HeadlessBackend rt;
  rt.advance(100);
  ASSERT_TRUE(rt.stage->resting());
  auto c = clip("c");
  rt.stage->addChild(c);
  rt.advance(100);
  int frames = 0;
  c->addEventListener(events::kEnterFrame, [&](Event&) { ++frames; });
  rt.advance(1000);
  EXPECT_EQ(frames, 30);
}

TEST(Timeline, FrameScriptsRunOnArrivalAndMayStopTheClip) {
  HeadlessBackend rt;
  auto c = clip("countDown");
  c->setTimeline(90, {});
  std::vector<int> arrivals;
  c->addFrameScript(30, [&] { arrivals.push_back(c->currentFrame()); });
  c->addFrameScript(90, [&] {
    arrivals.push_back(90);
    c->stop();
  });
  rt.stage->addChild(c);
  c->gotoAndPlay(1);
  rt.advance(3000);
  EXPECT_EQ(arrivals, (std::vector<int>{30, 90}));
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->currentFrame(), 90);
}

// A new clip stands on frame 1 before its scripts are added: starting it there
// is frame 1's arrival, once; a later goto to the same frame runs nothing twice.
TEST(Timeline, ScriptsOfTheFrameAClipStandsOnRunWhenItIsStartedThere) {
  HeadlessBackend rt;
  auto c = clip("Hint");
  c->setTimeline(20, {});
  std::vector<int> arrivals;
  for (int frame : {1, 16}) c->addFrameScript(frame, [&, frame] { arrivals.push_back(frame); });
  rt.stage->addChild(c);
  c->gotoAndPlay(1);
  EXPECT_EQ(arrivals, (std::vector<int>{1}));
  c->gotoAndPlay(1);
  EXPECT_EQ(arrivals, (std::vector<int>{1})) << "already arrived";
  c->addFrameScript(1, [&] { arrivals.push_back(-1); });
  c->gotoAndStop(1);
  EXPECT_EQ(arrivals, (std::vector<int>{1, -1})) << "only the one added since";
  c->play();
  rt.advance(1000.0 / 30 * 20);  // round to 16, then on to frame 1 again
  EXPECT_EQ(arrivals, (std::vector<int>{1, -1, 16, 1, -1}));
}

TEST(Timeline, ScriptRemovingItsOwnClipIsSafe) {
  HeadlessBackend rt;
  auto glitter = clip("Glitter");
  glitter->setTimeline(3, {{"spark", 2, 3, [] { return box("", {0, 0, 5, 5}); }}});
  glitter->addFrameScript(3, [g = glitter.get()] { g->removeFromParent(); });
  rt.stage->addChild(glitter);
  std::weak_ptr<MovieClip> weak = glitter;
  glitter->play();
  glitter.reset();
  rt.advance(200);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(rt.stage->numChildren(), 0u);
}

// A wait over a still stage counts its frames without running them, and
// fires every other callback on its time; once a clip plays, frames run again.
TEST(Timeline, FramesOfAStillStageAreCountedNotRunUntilAClipPlays) {
  HeadlessBackend rt;
  auto c = clip("rays");
  c->setTimeline(10, {});
  rt.stage->addChild(c);
  std::vector<double> fired;
  for (double at : {5000.0, 1e9 - 766})
    rt.clock.scheduleAfter(msToUs(at), [&] { fired.push_back(rt.clock.nowMs()); });
  rt.clock.scheduleAfter(msToUs(1e9 - 766), [&] { c->play(); });
  rt.advance(1e9);  // eleven days and more
  EXPECT_EQ(fired, (std::vector<double>{5000, 1e9 - 766}));
  EXPECT_EQ(rt.stage->frameCount(), 30'000'000) << "every frame counted";
  EXPECT_EQ(c->currentFrame(), 4) << "the 23 frames after it plays ran";
}

TEST(Timeline, EnterFrameReachesOnlyObjectsOnStage) {
  HeadlessBackend rt;
  auto on = clip("on");
  auto off = clip("off");
  rt.stage->addChild(on);
  int onCount = 0, offCount = 0;
  on->addEventListener(events::kEnterFrame, [&](Event&) { ++onCount; });
  off->addEventListener(events::kEnterFrame, [&](Event&) { ++offCount; });
  rt.advance(1000);
  EXPECT_EQ(onCount, 30);
  EXPECT_EQ(offCount, 0);
}

}  // namespace
}  // namespace glimmer
