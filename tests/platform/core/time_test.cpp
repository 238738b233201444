/*
 * Checks timers and tweens against the clock of a headless backend, whose time the tests move with
 * advance, so they can expect exact instants instead of tolerances. Each test makes its own
 * backend, starts timers or tweens on its clock, advances in chosen steps and then compares
 * counts, logged lines or values. Callbacks run inside advance, and one advance may fire several
 * of them in time order. The last tests use weak pointers to see when a tween is let go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/time/Timer.h"
#include "platform/time/Tween.h"

namespace glimmer {
namespace {

// Collects ticks and completions in the order they arrive, so one comparison checks count, instant
// and order together. A tick reads like "t2@12000": name, count after the tick, clock in whole
// milliseconds.
struct Log {
  std::vector<std::string> lines;
  void listen(HeadlessBackend& rt, Timer& t, const std::string& name) {
    // The timer is captured by reference, not by shared pointer: a listener owning its own timer
    // would keep it alive. Log, backend and timer must therefore outlive the ticks.
    t.addEventListener(events::kTimer, [&rt, &t, this, name](Event&) {
      lines.push_back(name + std::to_string(t.currentCount()) + "@" +
                      std::to_string(static_cast<long>(rt.clock.nowMs())));
    });
    t.addEventListener(events::kTimerComplete,
                       [this, name](Event&) { lines.push_back(name + " done"); });
  }
};

TEST(Timers, FastRepeatingBesideThreeSlowTicksFireInTimeOrder) {
  HeadlessBackend rt;
  auto clockTick = Timer::create(rt.clock, 100);
  auto countdown = Timer::create(rt.clock, 1000, 3);
  int fast = 0;
  std::vector<int> fastAtSlow;
  clockTick->addEventListener(events::kTimer, [&](Event&) { ++fast; });
  countdown->addEventListener(events::kTimer, [&](Event&) { fastAtSlow.push_back(fast); });
  bool completed = false;
  countdown->addEventListener(events::kTimerComplete, [&](Event&) { completed = true; });
  clockTick->start();
  countdown->start();
  rt.advance(3500);
  EXPECT_EQ(fast, 35);
  // Both due at the same instant: the one scheduled first fires first, and
  // the slow tick was scheduled a whole second ahead, the fast one 100 ms ahead.
  EXPECT_EQ(fastAtSlow, (std::vector<int>{9, 19, 29}));
  EXPECT_TRUE(completed);
  EXPECT_FALSE(countdown->running());
  EXPECT_EQ(countdown->currentCount(), 3);
  EXPECT_TRUE(clockTick->running());
}

TEST(Timers, StopKeepsCountResetZeroesItAndStartWaitsAWholeDelay) {
  HeadlessBackend rt;
  auto t = Timer::create(rt.clock, 1000, 10);
  Log log;
  log.listen(rt, *t, "t");
  t->start();
  // Ticks fall at 1000 and 2000. The 500 ms already waited for the third are lost by the stop,
  // which is why the restart at 7500 ticks at 8500 and not at 8000.
  rt.advance(2500);
  t->stop();
  EXPECT_EQ(t->currentCount(), 2);
  rt.advance(5000);
  EXPECT_EQ(t->currentCount(), 2);
  t->start();  // at 7500: next tick at 8500
  rt.advance(1000);
  EXPECT_EQ(log.lines.back(), "t3@8500");
  t->reset();
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 0);
  t->start();
  // Had this call scheduled a second tick, the last line below would be t2@9500 instead of
  // t1@9500.
  t->start();  // a second start of a running timer changes nothing
  rt.advance(1000);
  EXPECT_EQ(log.lines.back(), "t1@9500");
}

TEST(Timers, PauseHoldsThePlaceInTheWaitAndResumeFinishesIt) {
  HeadlessBackend rt;
  auto t = Timer::create(rt.clock, 1000, 3);
  Log log;
  log.listen(rt, *t, "t");
  t->resume();  // nothing paused: nothing starts
  EXPECT_FALSE(t->running());
  t->start();
  rt.advance(1300);
  t->pause();  // 700 ms of the second wait left
  EXPECT_TRUE(t->paused());
  EXPECT_FALSE(t->running());
  rt.advance(10000);
  EXPECT_EQ(t->currentCount(), 1);
  t->resume();  // at 11300
  rt.advance(700);
  EXPECT_EQ(log.lines.back(), "t2@12000");
  // The shortened wait applies once: after the 700 ms remainder the timer is back to its whole
  // delay, 12000 to 13000.
  rt.advance(1000);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"t1@1000", "t2@12000", "t3@13000", "t done"}));
  // A stop forgets a pause: resume then starts nothing.
  auto u = Timer::create(rt.clock, 1000, 1);
  u->start();
  u->pause();
  u->stop();
  u->resume();
  EXPECT_FALSE(u->running());
}

TEST(Timers, TimersStartedAndStoppedByOtherTimersHandlersKeepTimeOrder) {
  HeadlessBackend rt;
  auto a = Timer::create(rt.clock, 300, 1);
  auto b = Timer::create(rt.clock, 250, 2);
  auto victim = Timer::create(rt.clock, 400, 1);
  Log log;
  // These listeners are added before the one that starts b and stops victim. One shared log puts
  // the lines of all three timers in a single order.
  log.listen(rt, *a, "a"), log.listen(rt, *b, "b"), log.listen(rt, *victim, "v");
  a->addEventListener(events::kTimer, [&](Event&) {
    b->start();      // starts at 300: fires at 550 and 800
    victim->stop();  // would have fired at 400
  });
  a->start();
  victim->start();
  // The clock has to take up b's ticks, scheduled in the middle of this advance, at 300 + 250 =
  // 550 and 550 + 250 = 800, not at the end of the step.
  rt.advance(1000);  // one advance over all of it
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"a1@300", "a done", "b1@550", "b2@800", "b done"}));
}

TEST(Timers, DroppingATimerCancelsIt) {
  HeadlessBackend rt;
  int ticks = 0;
  {
    // The inner block holds the sole owner. Ticks come at 100 and 200, then the timer goes at 250,
    // so the tick due at 300 must not fire.
    auto t = Timer::create(rt.clock, 100);
    t->addEventListener(events::kTimer, [&](Event&) { ++ticks; });
    t->start();
    rt.advance(250);
  }
  rt.advance(1000);
  EXPECT_EQ(ticks, 2);
}

TEST(Timers, HandlerMayResetAndRestartItsOwnTimer) {
  HeadlessBackend rt;
  auto idle = Timer::create(rt.clock, 1000, 10);
  int completes = 0;
  // The restart happens inside the completion callback, so the timer must not overwrite the new
  // run with its own finished state once the handler returns.
  idle->addEventListener(events::kTimerComplete, [&](Event&) {
    ++completes;
    idle->reset();
    idle->start();
  });
  idle->start();
  // Ten ticks complete at 10 s and again at 20 s, which leaves five ticks of a third run by 25 s.
  rt.advance(25'000);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(idle->currentCount(), 5);
}

TEST(Tweens, MovesOverItsDurationEndsExactlyAndReportsRunning) {
  HeadlessBackend rt;
  double x = 0;
  int ends = 0;
  auto t = Tween::start(
      rt.clock, [&](double v) { x = v; }, 0, -1280, 200);
  // When the end is reported the tween must already be stopped and the final value written, so a
  // handler can start the next move from there.
  t->addEventListener(events::kMotionFinish, [&](Event&) {
    ++ends;
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(x, -1280);
  });
  EXPECT_TRUE(t->isPlaying());
  rt.advance(100);
  // Half of 200 ms gives half of -1280. A tolerance is allowed on the way, but the end value is
  // compared exactly.
  EXPECT_NEAR(x, -640, 1e-9);
  rt.advance(99);
  EXPECT_TRUE(t->isPlaying());
  rt.advance(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(x, -1280);
  rt.advance(500);
  EXPECT_EQ(ends, 1);
}

TEST(Tweens, StopLeavesTheValueAndSendsNoEnd) {
  HeadlessBackend rt;
  double x = 0;
  bool ended = false;
  auto t = Tween::start(
      rt.clock, [&](double v) { x = v; }, 0, 100, 200, easing::quadOut);
  t->addEventListener(events::kMotionFinish, [&](Event&) { ended = true; });
  rt.advance(100);
  t->stop();
  double at = x;
  rt.advance(500);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_FALSE(ended);
  EXPECT_EQ(x, at);
  // Easing out by the square gives 1 - (1 - 0.5)^2 = 0.75 of the way from 0 to 100.
  EXPECT_NEAR(at, 75, 1e-9);  // quadOut at half time
}

TEST(Tweens, RunsToTheEndWhenTheCallerDropsIt) {
  HeadlessBackend rt;
  double x = 0;
  // The returned pointer is discarded at once, so the running tween has to be kept alive from
  // elsewhere until its end. The advance overshoots the 200 ms, yet the value stops at 20.
  Tween::start(
      rt.clock, [&](double v) { x = v; }, 10, 20, 200);
  rt.advance(300);
  EXPECT_EQ(x, 20);
}

// Covers both owners at the moment the backend is destroyed: one tween held by nobody here, which
// must not leak, and one held by the test, which outlives its clock.
TEST(Tweens, OneStillRunningWhenTheClockGoesIsReleased) {
  std::weak_ptr<Tween> dropped, held;
  std::shared_ptr<Tween> keep;
  {
    HeadlessBackend rt;
    dropped = Tween::start(
        rt.clock, [](double) {}, 0, 1, 500);
    keep = Tween::start(
        rt.clock, [](double) {}, 0, 1, 500);
    held = keep;
    rt.advance(100);
  }
  EXPECT_TRUE(dropped.expired());
  keep.reset();  // its clock is gone; letting go must not touch it
  EXPECT_TRUE(held.expired());
}

TEST(Tweens, StoppedOrFinishedTweensAreReleased) {
  HeadlessBackend rt;
  std::weak_ptr<Tween> stopped, finished;
  {
    auto t = Tween::start(
        rt.clock, [](double) {}, 0, 1, 500);
    stopped = t;
    finished = Tween::start(
        rt.clock, [](double) {}, 0, 1, 200);
    // Releasing must follow from the stop itself: no time passes before the check that this tween
    // is gone, while the unfinished one beside it still lives.
    t->stop();
  }
  EXPECT_TRUE(stopped.expired());
  EXPECT_FALSE(finished.expired());
  rt.advance(200);
  EXPECT_TRUE(finished.expired());
}

}  // namespace
}  // namespace glimmer
