#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "HeadlessGame.h"

namespace glimmer {

// Random play: taps at random points and on random visible named objects,
// waits, the back key, leaving and re-entering the foreground, the network
// going and coming, all drawn from one seed. After every event it checks what
// must hold whatever the player does; the same seed on the same save replays
// the same events.
class Monkey {
 public:
  Monkey(HeadlessGame& game, std::uint32_t seed);

  // Runs `events` more events; the first broken invariant (or exception)
  // stops it with a message naming the seed, the event's number and the event.
  std::optional<std::string> run(long events);
  long eventsDone() const { return done_; }

 private:
  // One random event, described for messages.
  std::string step();
  std::string tapSomethingVisible();
  // What is wrong with the game's state now, or nothing.
  std::optional<std::string> broken();

  HeadlessGame& game_;
  std::uint32_t seed_;
  std::mt19937 rng_;
  long done_ = 0;
  bool background_ = false;
  bool netOn_ = true;
};

}  // namespace glimmer
