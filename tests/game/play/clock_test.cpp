#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"

namespace glimmer {
namespace {

using test::LevelTest;

// The readings of the clock, one per 100 ms tick, until the level times out.
std::vector<std::string> readings(LevelTest& t) {
  std::vector<std::string> seen;
  while (stateText(glimmer::run().AndroidStates) == "INGAME_SCREEN" && seen.size() < 2000) {
    t.wait(100);
    if (t.g().picture()) seen.push_back(t.text("timer_txt"));
  }
  return seen;
}

TEST_F(LevelTest, FirstLevelClockReadsAFullSecondOf100ThenTenthsAndTimesOutAfter901Ticks) {
  play(1, 1);
  auto seen = readings(*this);
  ASSERT_EQ(seen.size(), 901u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], "100") << i;
  EXPECT_EQ(seen[9], "99.9");
  EXPECT_EQ(seen[17], "99.1");
  EXPECT_EQ(seen[18], "98.9");  // a tenths digit of 0 is never shown
  // The last second reads 0.9 to 0.1, then 0.0 as the time runs out.
  const std::vector<std::string> tail = {"2.1", "0.9", "0.8", "0.7", "0.6", "0.5",
                                         "0.4", "0.3", "0.2", "0.1", "0.0"};
  EXPECT_EQ(std::vector<std::string>(seen.end() - 11, seen.end()), tail);
  for (const auto& r : seen) EXPECT_EQ(r.rfind("1.", 0), std::string::npos) << r;
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "TIMEOUT");
  EXPECT_TRUE(g().play()->timeOver);
  EXPECT_TRUE(GameClass::getInstance()->play()->TimerPaused);
  EXPECT_EQ(SoundManager::callBack().ids(), std::vector<std::string>{"uiSound"});
  EXPECT_NE(game->rt.stage->hitTest({533, 400}), nullptr);
  EXPECT_EQ(game->dump()["screens"], nlohmann::json::array({"bg", "instantScr"}));
}

TEST_F(LevelTest, LaterLevelsKeepTheTenthsWhereTheLastLevelLeftThem) {
  play(1, 1);
  wait(1150);  // 11 ticks: 99.8 shown, tenths at 8
  EXPECT_EQ(text("timer_txt"), "99.8");
  play(1, 2);
  wait(100);
  EXPECT_EQ(text("timer_txt"), "100");  // 100 again, tenths run on from 8
  wait(700);
  EXPECT_EQ(text("timer_txt"), "99.9");
}

TEST_F(LevelTest, PenaltyShowsAtTheNextTickAndStartsTheTicking) {
  play(1, 3);
  g().play()->time = 12;
  game->rt.tapAt(emptySpot());
  EXPECT_EQ(g().play()->time, 7);
  EXPECT_FALSE(soundOn("TickTock"));
  wait(100);
  EXPECT_EQ(text("timer_txt").substr(0, 2), "7.");
  EXPECT_TRUE(soundOn("TickTock"));
  EXPECT_TRUE(g().play()->tickAdded);
}

TEST_F(LevelTest, PenaltyBelowZeroTimesOutAtTheNextTickWithoutANegativeReading) {
  play(1, 3);
  g().play()->time = 4;
  game->rt.tapAt(emptySpot());
  EXPECT_EQ(g().play()->time, -1);
  wait(100);
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "TIMEOUT");
  EXPECT_EQ(text("timer_txt").find('-'), std::string::npos);
}

TEST_F(LevelTest, GivingUpAtTheTimeOutLosesTheLevelWithNoCoins) {
  play(1, 3);
  find(inPlay()[0]);
  g().play()->time = 1;
  wait(1000);
  ASSERT_EQ(stateText(glimmer::run().AndroidStates), "TIMEOUT");
  ASSERT_TRUE(game->rt.tap("instantScreen/back_btn"));
  auto d = game->dump();
  EXPECT_EQ(d["state"], "GAMEOVER_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"gameovr"}));
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"}));
  EXPECT_EQ(doc().coins, 0);
  EXPECT_EQ(d["found"], 1);
  // The play given up is over: nothing of it, its clock least of all, is left.
  EXPECT_EQ(g().play(), nullptr);
}

}  // namespace
}  // namespace glimmer
