#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/rules/BackState.h"
#include "game/rules/PlayRules.h"

namespace glimmer::rules {
namespace {

// The award steps at 60 and 40 seconds left, each boundary on the higher side.
TEST(PlayRules, TheAwardFollowsTheSecondsLeft) {
  const struct {
    int secondsLeft, stars, coins;
  } cases[] = {{100, 3, 300}, {60, 3, 300}, {59, 2, 200}, {40, 2, 200},
               {39, 1, 100},  {1, 1, 100},  {0, 1, 100}};
  for (const auto& c : cases) {
    const Award a = awardFor(c.secondsLeft);
    EXPECT_EQ(a.stars, c.stars) << c.secondsLeft << " s left";
    EXPECT_EQ(a.coins, c.coins) << c.secondsLeft << " s left";
  }
}

TEST(PlayRules, AFindScoresTenASecondAndBestStarsNeverFall) {
  EXPECT_EQ(findScore(100), 1000);
  EXPECT_EQ(findScore(7), 70);
  EXPECT_EQ(findScore(0), 0);
  EXPECT_EQ(bestStars(3, 1), 3);
  EXPECT_EQ(bestStars(1, 2), 2);
  EXPECT_EQ(bestStars(0, 0), 0);
}

// The texts are what the runner reports and scripts set: each names exactly
// one state, and an unknown text none.
TEST(BackStates, EachTextNamesOneStateAndComesBack) {
  std::set<std::string_view> texts;
  for (int i = 0; i < kBackStateCount; ++i) {
    const auto state = static_cast<BackState>(i);
    const auto text = stateText(state);
    EXPECT_TRUE(texts.insert(text).second) << "two states read " << text;
    EXPECT_EQ(stateOf(text), state) << text;
  }
  EXPECT_EQ(stateText(BackState::None), "");
  EXPECT_EQ(stateText(BackState::HINT_BUY_INGAME), "HINT_BUY_INGAME");
  EXPECT_EQ(stateOf("INGAME"), std::nullopt);
  EXPECT_EQ(stateOf("ingame_screen"), std::nullopt);
}

}  // namespace
}  // namespace glimmer::rules
