#pragma once

#include <functional>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/time/Clock.h"
#include "platform/time/Easing.h"

namespace glimmer {

namespace events {
inline constexpr const char* kMotionFinish = "motionFinish";
}

// Moves one numeric value from `from` to `to` over a duration, updating it on
// every clock advance. It starts at once, keeps itself alive while it runs and
// sends "motionFinish" once the end value is set.
class Tween : public EventDispatcher, public std::enable_shared_from_this<Tween> {
 public:
  using Setter = std::function<void(double)>;

  static std::shared_ptr<Tween> start(Clock& clock, Setter set, double from, double to,
                                      double durationMs, Easing ease = easing::linear);
  ~Tween() override;

  bool isPlaying() const { return playing_; }
  // Leaves the value where it is; no end notice.
  void stop();
  double from() const { return from_; }
  double to() const { return to_; }

 protected:
  std::shared_ptr<EventDispatcher> selfReference() override { return weak_from_this().lock(); }

 private:
  Tween(Clock& clock, Setter set, double from, double to, double durationMs, Easing ease);
  void update(TimeUs now);
  void finish();

  Clock& clock_;
  Setter set_;
  double from_, to_;
  TimeUs start_, duration_;
  Easing ease_;
  bool playing_ = false;
  Clock::Id observer_ = 0;
  Clock::Id end_ = 0;
  std::shared_ptr<Tween> keepAlive_;
};

}  // namespace glimmer
