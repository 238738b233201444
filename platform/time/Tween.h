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
// every clock advance. It starts at once, is kept alive by its clock while it
// runs (so it is released when the clock goes, even unfinished) and sends
// "motionFinish" once the end value is set.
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
  std::weak_ptr<const void> clockAlive_;
  Setter set_;
  double from_, to_;
  TimeUs start_, duration_;
  Easing ease_;
  bool playing_ = false;
  Clock::Id observer_ = 0;
  Clock::Id end_ = 0;
};

}  // namespace glimmer
