#include "platform/time/Timer.h"

#include <algorithm>

namespace glimmer {

std::shared_ptr<Timer> Timer::create(Clock& clock, double delayMs, int repeatCount) {
  return std::shared_ptr<Timer>(new Timer(clock, delayMs, repeatCount));
}

Timer::Timer(Clock& clock, double delayMs, int repeatCount)
    : clock_(clock), delayMs_(std::max(delayMs, 0.0)), repeatCount_(std::max(repeatCount, 0)) {}

Timer::~Timer() { clock_.cancel(pending_); }

void Timer::start() {
  if (running_) return;
  if (repeatCount_ > 0 && count_ >= repeatCount_) return;
  running_ = true;
  arm();
}

void Timer::stop() {
  running_ = false;
  clock_.cancel(pending_);
  pending_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delayMs_ = std::max(ms, 0.0);
  if (running_) {
    clock_.cancel(pending_);
    arm();
  }
}

void Timer::arm() {
  // A zero delay would spin inside one advance; a millisecond is the floor.
  TimeUs wait = std::max<TimeUs>(msToUs(delayMs_), 1000);
  std::weak_ptr<Timer> weak = weak_from_this();
  pending_ = clock_.scheduleAfter(wait, [weak] {
    if (auto self = weak.lock()) self->fire();
  });
}

void Timer::fire() {
  pending_ = 0;
  ++count_;
  bool done = repeatCount_ > 0 && count_ >= repeatCount_;
  if (done)
    running_ = false;
  else
    arm();
  Event tick(events::kTimer);
  dispatchEvent(tick);
  if (done) {
    Event complete(events::kTimerComplete);
    dispatchEvent(complete);
  }
}

}  // namespace glimmer
