#pragma once

#include <algorithm>

// The rules of a level play as numbers: what a find, a miss and a win are
// worth, and what time costs. Pure, so each rule reads and tests on its own.

namespace glimmer::rules {

// Seconds on a new level's clock.
constexpr int kLevelSeconds = 100;
// A tap on neither picture's difference costs this many seconds.
constexpr int kMissPenaltySeconds = 5;
// The clock starts ticking audibly at this many seconds left.
constexpr int kTickingFromSeconds = 10;
// The time-out offer: this many seconds for this many coins.
constexpr int kBoughtSeconds = 50;
constexpr int kTimePrice = 100;
// Points the last find adds on top of its own.
constexpr int kCompletionBonus = 100;

// Differences drawn in a level's pictures, and how many of them each play
// withholds at random; the same for every level of both chapters.
constexpr int kDrawnDifferences = 10;
constexpr int kWithheldDifferences = 3;

// A find is worth ten points for each whole second left.
constexpr double findScore(int secondsLeft) {
  return 10.0 * secondsLeft;
}

struct Award {
  int stars;
  int coins;
};

// The award of a won level, by the whole seconds left on its clock.
constexpr Award awardFor(int secondsLeft) {
  if (secondsLeft >= 60) return {3, 300};
  if (secondsLeft >= 40) return {2, 200};
  return {1, 100};
}

// A level's best stars are never lowered by a poorer win.
constexpr double bestStars(double kept, double won) {
  return std::max(kept, won);
}

}  // namespace glimmer::rules
