#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace glimmer {

// The won screen's rays turn and its confetti falls in loops that never end.
// Once they have played in for a few seconds they come to rest: the rays stop
// where a turn ends (they look as they did at the start), the confetti fades
// out and stops. A screen left showing then has nothing to draw.
class CelebrationRest {
 public:
  static constexpr double kPlayInMs = 5000;
  static constexpr double kFadeMs = 800;

  CelebrationRest(Clock& clock, std::shared_ptr<MovieClip> rays,
                  std::shared_ptr<MovieClip> confetti);

 private:
  std::shared_ptr<Timer> timer_;
};

}  // namespace glimmer
