/*
 * Brings two looping clips to rest through a one-shot timer started in the constructor. When it
 * fires after kPlayInMs, the rays get a script that stops them on frame 1, and the confetti starts
 * a fade whose end stops and hides it.
 */
#include "game/screens/CelebrationRest.h"

#include "platform/time/Tween.h"

namespace glimmer {

// The clock is captured by reference for the later fade, so it must still exist when the timer
// fires.
CelebrationRest::CelebrationRest(Clock& clock, std::shared_ptr<MovieClip> rays,
                                 std::shared_ptr<MovieClip> confetti)
    : timer_(Timer::create(clock, kPlayInMs, 1)) {
  // Weak references let the clips go while a callback is pending; each callback locks again and
  // does nothing if its clip is gone.
  std::weak_ptr<MovieClip> weakRays = rays, weakConfetti = confetti;
  timer_->addEventListener(events::kTimer, [&clock, weakRays, weakConfetti](Event&) {
    if (auto r = weakRays.lock()) {
      // Frame 1 begins a turn: stopped there, the rays stand as they began.
      r->addFrameScript(1, [weakRays] {
        if (auto rr = weakRays.lock()) rr->stop();
      });
    }
    if (auto c = weakConfetti.lock()) {
      auto fade = Tween::start(
          clock,
          [weakConfetti](double a) {
            if (auto cc = weakConfetti.lock()) cc->alpha = a;
          },
          c->alpha, 0, kFadeMs);
      fade->addEventListener(events::kMotionFinish, [weakConfetti](Event&) {
        if (auto cc = weakConfetti.lock()) {
          cc->stop();
          cc->visible = false;
        }
      });
    }
  });
  timer_->start();
}

}  // namespace glimmer
