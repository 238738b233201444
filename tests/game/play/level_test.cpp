#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LevelFixture.h"

namespace glimmer {
namespace {

using test::LevelTest;

TEST_F(LevelTest, StartShowsTheLevelFrameWithholdsThreeAndSendsItsEvents) {
  play(1, 4, false);
  auto d = game->dump();
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_EQ(g().picture()->currentFrame(), 6);
  EXPECT_EQ(text("difference_txt"), "0");
  EXPECT_EQ(text("hint_txt"), "20");
  ASSERT_EQ(g().play()->withheld.size(), 3u);
  EXPECT_EQ(std::set<int>(g().play()->withheld.begin(), g().play()->withheld.end()).size(), 3u);
  for (int k : g().play()->withheld) {
    EXPECT_FALSE(g().picture()->child(item("difference", k))->visible);
    EXPECT_FALSE(g().picture()->child(item("invi", k))->visible);
  }
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"inGame"}));
  std::vector<std::string> names;
  for (auto& e : d["events"]) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Start Game", "Start Screen - KOLT",
                                             "KOLT Start Level : 4", "Start Screen"}));
  play(2, 12, false);
  names.clear();
  auto again = game->dump();
  for (auto& e : again["events"]) names.push_back(e["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Start Screen - ZUV", "ZUV Start Level :12",
                                             "Start Screen"}));
}

TEST_F(LevelTest, TapsDuringTheCountdownDoNothingAndTheClockWaits) {
  play(1, 1, false);
  int k = inPlay()[0];
  find(k);
  game->rt.tapAt(emptySpot());
  wait(2900);
  EXPECT_EQ(g().play()->differenceCOunter, 0);
  EXPECT_EQ(g().play()->time, 100);
  EXPECT_EQ(text("timer_txt"), "100");
  EXPECT_EQ(g().picture()->getChildByName(item("difference", k))->visible, true);
  wait(100 + 1000);  // armed at 3 s, then a second of ticks
  EXPECT_LT(g().play()->time, 100);
  find(k);
  EXPECT_EQ(g().play()->differenceCOunter, 1);
}

TEST_F(LevelTest, ATapOnTheTwinCountsLikeTheDifference) {
  play(1, 2);
  int k = inPlay()[0];
  auto spot = stageCentre(*g().picture()->child(item("invi", k)));
  ASSERT_TRUE(spot);
  find(k, /*twin=*/true);
  EXPECT_EQ(g().play()->differenceCOunter, 1);
  // The glitter shows on the spot that was tapped.
  EXPECT_NEAR(g().play()->glow->x, spot->x, 1e-6);
  EXPECT_NEAR(g().play()->glow->y, spot->y, 1e-6);
  EXPECT_EQ(text("difference_txt"), "1");
  EXPECT_FALSE(g().picture()->child(item("difference", k))->visible);
  EXPECT_FALSE(g().picture()->child(item("invi", k))->visible);
  EXPECT_TRUE(soundOn("RightTouch"));
  EXPECT_TRUE(g().play()->glow->visible);
  EXPECT_EQ(doc().score, 10 * g().play()->time);
}

TEST_F(LevelTest, FoundSpotsAndWithheldSpotsAreWrongTaps) {
  play(1, 3);
  int k = inPlay()[0];
  auto spot = stageCentre(*g().picture()->child(item("difference", k)));
  ASSERT_TRUE(spot);
  game->rt.tapAt(*spot);
  EXPECT_EQ(g().play()->differenceCOunter, 1);
  int before = g().play()->time;
  game->rt.tapAt(*spot);  // the same spot again: the picture takes it
  EXPECT_EQ(g().play()->differenceCOunter, 1);
  EXPECT_EQ(g().play()->time, before - 5);
  EXPECT_TRUE(g().play()->rglow->visible);
  EXPECT_TRUE(g().play()->anim5->visible);
  EXPECT_TRUE(soundOn("WrongTouch"));

  int w = g().play()->withheld[0];
  auto withheldSpot = stageCentre(*g().picture()->child(item("difference", w)));
  // A withheld difference is hidden, so its bounds are still there to aim at.
  ASSERT_TRUE(withheldSpot);
  game->rt.tapAt(*withheldSpot);
  EXPECT_EQ(g().play()->differenceCOunter, 1);
  EXPECT_EQ(g().play()->time, before - 10);
}

TEST_F(LevelTest, EffectsTakeNoTapsAndAMissOffThePictureIsNeither) {
  play(1, 5);
  Point empty = emptySpot();
  game->rt.tapAt(empty);  // the red glitter now lies over this spot
  int after = g().play()->time;
  game->rt.tapAt(empty);
  EXPECT_EQ(g().play()->time, after - 5);  // it reached the picture again, through the effects
  game->rt.tap("hint_btn");                // a head-up button is no wrong tap
  EXPECT_EQ(g().play()->time, after - 5);
}

TEST_F(LevelTest, SeventhFindCompletesAwardsUnlocksSavesAndLeadsOn) {
  play(1, 24);
  auto ks = inPlay();
  for (int i = 0; i < 7; ++i) find(ks[static_cast<std::size_t>(i)]);
  EXPECT_EQ(text("difference_txt"), "7");
  auto d = game->dump();
  EXPECT_EQ(d["state"], "LEVELWIN_SCREEN");
  EXPECT_EQ(doc().star, 3);
  EXPECT_EQ(doc().coins, 300);
  EXPECT_EQ(d["coins"], 300);
  EXPECT_EQ(d["store"]["finalCoins"], 300);
  EXPECT_EQ(d["store"]["USLevelLockArray"][25], false);
  EXPECT_EQ(d["store"]["starLevelArray"][1][24], 3);
  EXPECT_TRUE(glimmer::run().winAnimOnce);
  EXPECT_EQ(GameClass::getInstance()->play()->timer, nullptr);
  EXPECT_FALSE(doc().isPause);
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"}));
  // Meanwhile a window makes the won screen's pixels, so the frame showing it has them.
  auto announcesWin = [&] {
    for (const auto& [object, at] : game->rt.stage->announced())
      if (object->name == "LevelWin") return true;
    return false;
  };
  EXPECT_TRUE(announcesWin());
  // The picture stays 600 ms with the menu music, then the won screen replaces it in silence.
  wait(599);
  EXPECT_EQ(game->dump()["screens"], nlohmann::json::array({"bg"}));
  wait(1);
  d = game->dump();
  EXPECT_EQ(d["screens"], nlohmann::json::array({"lvlwin"}));
  EXPECT_EQ(g().picture(), nullptr);
  EXPECT_FALSE(announcesWin()) << "shown, so no longer coming";
  // The next level's picture is coming now, at that level's frame, until the
  // won screen is left.
  auto nextLevel = [&]() -> const MovieClip* {
    for (const auto& [object, at] : game->rt.stage->announced())
      if (object->name == "backgroundimg1") return dynamic_cast<const MovieClip*>(object.get());
    return nullptr;
  };
  ASSERT_TRUE(nextLevel());
  EXPECT_EQ(nextLevel()->currentFrame(), 25 + 2);
  ASSERT_TRUE(game->rt.tap("levelwin_bg/nextlvl_btn"));
  EXPECT_EQ(nextLevel(), nullptr);
  EXPECT_EQ(game->dump()["levelNO"], 25);
}

struct UnlockCase {
  int country, level;
  const char* changedKey;  // what the win opens, or null
  int slot;
};

TEST_F(LevelTest, WhatAWinUnlocksByChapterAndLevel) {
  const UnlockCase cases[] = {{1, 1, "USLevelLockArray", 2},
                              {1, 25, "CountriesArraylock", 2},
                              {2, 7, "UKLevelLockArray", 8},
                              {2, 25, nullptr, 0}};
  for (const auto& c : cases) {
    auto before = game->dump()["store"];
    play(c.country, c.level);
    for (int k : inPlay()) {
      if (g().play()->differenceCOunter == 7) break;
      find(k);
    }
    auto after = game->dump()["store"];
    for (const char* key : {"USLevelLockArray", "UKLevelLockArray", "CountriesArraylock"}) {
      auto expected = before[key];
      if (c.changedKey && std::string(key) == c.changedKey) expected[c.slot] = false;
      EXPECT_EQ(after[key], expected) << c.country << "/" << c.level << " " << key;
    }
    wait(600);
  }
}

TEST_F(LevelTest, AwardFollowsTheWholeSecondsLeft) {
  const std::pair<int, int> table[] = {{60, 3}, {59, 2}, {40, 2}, {39, 1}};
  for (auto [seconds, stars] : table) {
    play(1, 6);
    auto ks = inPlay();
    for (int i = 0; i < 6; ++i) find(ks[static_cast<std::size_t>(i)]);
    g().play()->time = seconds;
    double coinsBefore = doc().finalCoins;
    find(ks[6]);
    EXPECT_EQ(doc().star, stars) << seconds;
    EXPECT_EQ(doc().coins, stars * 100) << seconds;
    EXPECT_EQ(doc().finalCoins, coinsBefore + stars * 100);
    wait(600);
  }
  // The best stars stay at the best play; each play still pays its coins.
  EXPECT_EQ(doc().starLevelArray[1][6], 3);
  EXPECT_EQ(doc().finalCoins, 300 + 200 + 200 + 100);
}

TEST_F(LevelTest, ScoreIsTenTimesTheSecondsPerFindPlusTheBonus) {
  play(1, 8);
  auto ks = inPlay();
  const int at[] = {95, 90, 80, 70, 60, 50, 45};
  for (int i = 0; i < 7; ++i) {
    g().play()->time = at[i];
    find(ks[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(doc().totalScore, 10 * 490 + 100);
  EXPECT_EQ(doc().star, 2);
  EXPECT_EQ(doc().coins, 200);
}

TEST_F(LevelTest, EveryPlayWithholdsAFreshUniformSet) {
  // 1200 level starts: each difference is withheld in about 3 of 10 plays.
  std::map<int, int> count;
  std::set<std::vector<int>> sets;
  for (int i = 0; i < 1200; ++i) {
    play(1, 9, false);
    auto w = g().play()->withheld;
    for (int k : w) ++count[k];
    std::sort(w.begin(), w.end());
    sets.insert(w);
  }
  for (int k = 1; k <= 10; ++k) {
    EXPECT_GT(count[k], 360 - 60) << k;
    EXPECT_LT(count[k], 360 + 60) << k;
  }
  EXPECT_GT(sets.size(), 110u);  // of the 120 possible sets
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

TEST_F(LevelTest, LeavingTheForegroundPausesAndReturningKeepsThePauseUntilResume) {
  play(1, 10);
  wait(2000);
  auto clock = text("timer_txt");
  game->rt.deactivate();
  EXPECT_TRUE(SoundManager::callBack().muteStatus);
  auto d = game->dump();
  EXPECT_EQ(d["state"], "PAUSE_SCREEN");
  // The mute control sits on top of the pause screen.
  EXPECT_EQ(d["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
  wait(5000);
  game->rt.activate();
  EXPECT_FALSE(SoundManager::callBack().muteStatus);  // sound on again, the level still paused
  wait(5000);
  EXPECT_EQ(text("timer_txt"), clock);
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  EXPECT_EQ(game->dump()["state"], "INGAME_SCREEN");
  EXPECT_TRUE(soundOn("inGame"));
  wait(1000);
  EXPECT_NE(text("timer_txt"), clock);
}

TEST_F(LevelTest, AMutedPlayerStaysMutedAcrossBackgroundAndTheHudPauseButtonPauses) {
  play(1, 11);
  SoundManager::callBack().muteAllMusic();
  game->rt.deactivate();
  game->rt.activate();
  EXPECT_TRUE(SoundManager::callBack().muteStatus);
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  ASSERT_TRUE(game->rt.tap("pause_btn"));
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "PAUSE_SCREEN");
  EXPECT_FALSE(GameClass::getInstance()->play()->timer->running());
}

}  // namespace
}  // namespace glimmer

namespace glimmer {
namespace {

TEST_F(LevelTest, FoundSpotsStayRingedOnBothPicturesUntilTheLevelIsLeft) {
  play(1, 6);
  auto rings = [this] {
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const auto& c : g().picture()->children())
      if (c->name == "foundRing") out.push_back(c);
    return out;
  };
  int k = inPlay()[0];
  auto spot = stageCentre(*g().picture()->child(item("difference", k)));
  auto twin = stageCentre(*g().picture()->child(item("invi", k)));
  ASSERT_TRUE(spot && twin);
  find(k);
  // The twinkle has its dark halo beneath it, on the same spot, for light ground.
  ASSERT_TRUE(g().play()->glowShade && g().play()->glow);
  EXPECT_TRUE(g().play()->glowShade->visible);
  EXPECT_EQ(g().play()->glowShade->x, g().play()->glow->x);
  EXPECT_EQ(g().play()->glowShade->y, g().play()->glow->y);
  EXPECT_LT(g().getChildIndex(*g().play()->glowShade), g().getChildIndex(*g().play()->glow));
  auto found = rings();
  ASSERT_EQ(found.size(), 2u);
  for (const auto& [ring, at] : {std::pair{found[0], *spot}, std::pair{found[1], *twin}}) {
    const Point centre = ring->localToGlobal({0, 0});
    EXPECT_NEAR(centre.x, at.x, 1.0);
    EXPECT_NEAR(centre.y, at.y, 1.0);
    EXPECT_FALSE(ring->mouseEnabled);
  }
  wait(5000);  // long after the twinkle
  EXPECT_EQ(rings().size(), 2u);
  EXPECT_TRUE(rings()[0]->visible);
  // A ring takes no taps: the spot under it is a miss now.
  const int before = g().play()->time;
  game->rt.tapAt(*spot);
  EXPECT_EQ(g().play()->differenceCOunter, 1);
  EXPECT_LT(g().play()->time, before);
  // A retry starts with no rings.
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  ASSERT_TRUE(game->rt.tap("retry_btn"));
  EXPECT_EQ(rings().size(), 0u);
}

}  // namespace
}  // namespace glimmer
