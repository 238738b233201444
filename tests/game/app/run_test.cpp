#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/assets/SoundManager.h"
#include "game/services/AdHelper.h"
#include "play/LevelFixture.h"

namespace glimmer::test {
namespace {

using GameRunTest = LevelTest;

// Everything a run shares belongs to the run: a second run started in the
// same process after the first has gone finds launch values, and nothing the
// first started can act in it.
TEST_F(GameRunTest, TheNextRunStartsFromLaunchValuesAndTheLastLeftNothingRunning) {
  play(2, 5);
  std::weak_ptr<Timer> clock = g().play()->timer, idle = g().play()->hintGlowTimer;
  ASSERT_FALSE(clock.expired());
  ASSERT_FALSE(idle.expired());
  ASSERT_EQ(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
  SoundManager::callBack().muteAllMusic();
  ads().checkInterstitial();
  ASSERT_TRUE(SoundManager::callBack().muteStatus);

  // A second run beside a live one is refused, and the live one goes on.
  TempDir other;
  EXPECT_THROW(HeadlessGame{gameOptions(other.path())}, std::logic_error);
  EXPECT_EQ(glimmer::run().levelNO, 5);
  EXPECT_EQ(GameClass::getInstance(), &g());

  game.reset();
  EXPECT_TRUE(clock.expired());
  EXPECT_TRUE(idle.expired());
  EXPECT_FALSE(RunStateOwner::isLive());
  EXPECT_FALSE(SoundManager::isLive());
  EXPECT_FALSE(AdHelper::isLive());
  EXPECT_EQ(GameClass::getInstance(), nullptr);

  launch();
  EXPECT_EQ(glimmer::run().countryNO, 1);
  EXPECT_EQ(glimmer::run().levelNO, 1);
  EXPECT_NE(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
  EXPECT_FALSE(SoundManager::callBack().muteStatus);
  EXPECT_EQ(ads().report().resultScreens, 0);
  EXPECT_EQ(g().play(), nullptr);
  EXPECT_EQ(GameClass::getInstance(), &g());
  // The new run plays: its level clock runs on its own clock.
  skipTutorial();
  wait(5000);
  play(1, 2);
  const int before = g().play()->time;
  wait(2000);
  EXPECT_LT(g().play()->time, before);
}

}  // namespace
}  // namespace glimmer::test
