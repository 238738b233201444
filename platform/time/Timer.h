#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/time/Clock.h"

namespace glimmer {

namespace events {
inline constexpr const char* kTimer = "timer";
inline constexpr const char* kTimerComplete = "timerComplete";
}  // namespace events

// A repeating timer in the manner of a classic display runtime: every `delay`
// milliseconds it sends "timer"; after `repeatCount` ticks (0 = endless) it
// stops and sends "timerComplete". stop() keeps the count, reset() stops and
// zeroes it; start() after a stop waits a whole delay again.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> create(Clock& clock, double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  void reset();
  // Holds the timer where it stands in its current wait; resume() finishes
  // that wait before the next whole ones. Pausing a timer that is not running
  // does nothing; start(), stop() and reset() forget a pause.
  void pause();
  void resume();
  bool running() const { return running_; }
  bool paused() const { return paused_; }
  int currentCount() const { return count_; }
  int repeatCount() const { return repeatCount_; }
  double delay() const { return delayMs_; }
  // Takes effect from the next tick; a running timer restarts its wait.
  void setDelay(double ms);
  void setRepeatCount(int n) { repeatCount_ = n; }

 protected:
  std::shared_ptr<EventDispatcher> selfReference() override { return weak_from_this().lock(); }

 private:
  Timer(Clock& clock, double delayMs, int repeatCount);
  void arm(TimeUs wait);
  TimeUs wholeWait() const;
  void fire();

  Clock& clock_;
  double delayMs_;
  int repeatCount_;
  int count_ = 0;
  bool running_ = false;
  bool paused_ = false;
  TimeUs dueAt_ = 0;      // when the pending tick falls
  TimeUs remaining_ = 0;  // of the wait a pause interrupted
  Clock::Id pending_ = 0;
};

}  // namespace glimmer
