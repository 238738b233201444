/*
 * Runs a repeating countdown on the clock with one pending callback at a time. start() and
 * resume() arm it; fire() counts the tick, arms the next wait and then tells the listeners. Timers
 * come from create() because arm() needs a shared owner for its weak reference. The clock must
 * outlive the timer, whose destructor cancels on it.
 */
#include "platform/time/Timer.h"

#include <algorithm>

namespace glimmer {

std::shared_ptr<Timer> Timer::create(Clock& clock, double delayMs, int repeatCount) {
  return std::shared_ptr<Timer>(new Timer(clock, delayMs, repeatCount));
}

Timer::Timer(Clock& clock, double delayMs, int repeatCount)
    : clock_(clock), delayMs_(std::max(delayMs, 0.0)), repeatCount_(std::max(repeatCount, 0)) {}

Timer::~Timer() {
  clock_.cancel(pending_);
}

void Timer::start() {
  paused_ = false;
  if (running_) return;
  if (repeatCount_ > 0 && count_ >= repeatCount_) return;
  running_ = true;
  arm(wholeWait());
}

void Timer::stop() {
  running_ = false;
  paused_ = false;
  clock_.cancel(pending_);
  pending_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::pause() {
  if (!running_) return;
  remaining_ = std::max<TimeUs>(dueAt_ - clock_.now(), 0);
  stop();
  paused_ = true;
}

void Timer::resume() {
  if (!paused_) return;
  paused_ = false;
  running_ = true;
  arm(remaining_);
}

void Timer::setDelay(double ms) {
  delayMs_ = std::max(ms, 0.0);
  if (running_) {
    clock_.cancel(pending_);
    arm(wholeWait());
  }
}

TimeUs Timer::wholeWait() const {
  // A zero delay would spin inside one advance; a millisecond is the floor.
  return std::max<TimeUs>(msToUs(delayMs_), 1000);
}

void Timer::arm(TimeUs wait) {
  dueAt_ = clock_.now() + wait;
  std::weak_ptr<Timer> weak = weak_from_this();
  pending_ = clock_.scheduleAfter(wait, [weak] {
    if (auto self = weak.lock()) self->fire();
  });
}

void Timer::fire() {
  pending_ = 0;
  ++count_;
  bool done = repeatCount_ > 0 && count_ >= repeatCount_;
  // Armed before the listeners run, so a stop() during the tick cancels the next one. The clock
  // stands at the due time here: a 100 ms timer started at 0 and advanced by 350 ms ticks at 100,
  // 200 and 300.
  if (done)
    running_ = false;
  else
    arm(wholeWait());
  Event tick(events::kTimer);
  dispatchEvent(tick);
  if (done) {
    Event complete(events::kTimerComplete);
    dispatchEvent(complete);
  }
}

}  // namespace glimmer
