// The won and lost screens: what their first and later showings show and
// send, their button layouts and buttons, the outcome they record, and one
// menu loop played through from the chapter screen.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/screens/GameOver.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LevelWin.h"

namespace glimmer {
namespace {

using test::ScreensTest;

// The accessor dereferences the slot without checking it, so call it after the won screen is
// built. That takes 600 ms from the request, a delay showWin already waits out and a played win
// must wait for itself.
struct WonScreen : ScreensTest {
  Screen& won() { return *g().slot("lvlwin"); }
};

TEST_F(WonScreen, APlayedWinShowsTheAwardAndTheCoinsLandAtFrame29) {
  // Both totals start above zero so that adding can be told from overwriting: 700 coins must
  // become 1000, and the running score must become 50 plus the level's own score.
  doc().finalCoins = 700;
  doc().finalScore = 50;
  play(1, 1);
  // The last of these finds wins the level, so the delay to the won screen runs from the end of
  // this loop.
  for (int k : inPlay()) find(k);
  // Drops the events of the level's start and its finds, leaving the list read further down to
  // hold what the win itself sends.
  newCalls();
  // Waiting 599 ms and then 1 ms pins the delay to the millisecond: the slot is still empty after
  // the first wait and filled after the second.
  wait(599);
  EXPECT_FALSE(g().slot("lvlwin"));
  wait(1);
  ASSERT_TRUE(g().slot("lvlwin"));
  EXPECT_EQ(screens(), std::vector<std::string>{"lvlwin"});
  EXPECT_EQ(won().x, 533);
  EXPECT_EQ(won().y, 401);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(frame(won(), "levelwin_bg/star_" + std::to_string(s)), 2);
  EXPECT_EQ(frame(won(), "levelwin_bg/levelWinTxt"), 1);
  // The award and the old balance stand side by side at first. The 300 coins are not yet in the
  // balance shown, which stays at 700 until the coin animation lands them.
  EXPECT_EQ(text(won(), "levelcoin_txt"), "300");
  EXPECT_EQ(text(won(), "coin_txt"), "700");
  // The score is read back instead of written as a number, so the sums below hold for whatever the
  // played level earned.
  const auto score = doc().totalScore;
  EXPECT_EQ(text(won(), "scoreTxt"), std::to_string(score));
  EXPECT_EQ(doc().finalScore, 50 + score);
  EXPECT_EQ(text(won(), "totalScore_txt"), std::to_string(50 + score));
  EXPECT_EQ(game->dump()["store"]["finalScore"], 50 + score);
  EXPECT_FALSE(glimmer::run().winAnimOnce);
  EXPECT_EQ(ads().interstitialChecks(), 1);

  auto calls = newCalls();
  // An ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].name, "KOLT Win Level :1");
  EXPECT_EQ(calls[0].params, (EventParams{{"Stars Achieved", "3"}}));
  // The name has two spaces here, while chapter 2 sends a dash in their place. Event names are
  // compared exactly, so neither spelling can be changed to match the other.
  EXPECT_EQ(calls[1].name, "Level_Points_Earned  Win Screen");
  EXPECT_EQ(calls[1].params, (EventParams{{"KOLT Level :", "1"}, {"Coins : ", "300"}}));
  EXPECT_EQ(calls[2].name, "End Screen - KOLT");
  EXPECT_EQ(calls[3].name, "End Screen");

  auto anim = clip(won(), "coinAnim");
  EXPECT_TRUE(anim->isPlaying());
  int seenAt = 0;
  // The two frame scripts bracket the landing: the one on 28 records the balance just before it,
  // the one on 29 proves that the frame was reached. They write to locals by reference, so they
  // have to run within the wait below, while this test body is still live.
  anim->addFrameScript(29, [&] { seenAt = anim->currentFrame(); });
  std::string before29;
  anim->addFrameScript(28, [&] { before29 = text(won(), "coin_txt"); });
  wait(1200);
  EXPECT_EQ(seenAt, 29);
  EXPECT_EQ(before29, "700");
  EXPECT_EQ(text(won(), "coin_txt"), "1000");
  // It comes back to rest on its first frame.
  EXPECT_EQ(anim->currentFrame(), 1);
  EXPECT_FALSE(anim->isPlaying());
}

// Left showing, the won screen plays in its rays and confetti for a few
// seconds, then nothing on it moves: its timeline rests and the clock has
// nothing due, so the window's loop sleeps.
TEST_F(WonScreen, RaysAndConfettiComeToRestAfterThePlayIn) {
  // The helper's own 600 ms wait ends just as the screen is built, so the waits that follow
  // measure time from the start of the play-in.
  showWin(1, 6, 3, 300, 900, 2500);
  auto rays = clip(won(), "rays"), confetti = clip(won(), "confetti");
  ASSERT_TRUE(rays && confetti);
  // Stops 100 ms short of the play-in's end, where both clips must still be running and the
  // confetti must be fully opaque.
  wait(CelebrationRest::kPlayInMs - 100);
  EXPECT_TRUE(rays->isPlaying());
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_EQ(confetti->alpha, 1);
  // The confetti fades out, the rays finish their turn.
  wait(100 + CelebrationRest::kFadeMs / 2);
  // The wait above covers the last 100 ms of the play-in and half of the fade, so alpha has to lie
  // strictly between its two ends.
  EXPECT_GT(confetti->alpha, 0);
  EXPECT_LT(confetti->alpha, 1);
  // Long enough for the second half of the fade and for the rays to run on to the end of their
  // turn. They are not cut off midway but stop on frame 1.
  wait(3000 + CelebrationRest::kFadeMs);
  EXPECT_FALSE(rays->isPlaying());
  EXPECT_EQ(rays->currentFrame(), 1);
  EXPECT_FALSE(confetti->isPlaying());
  EXPECT_FALSE(confetti->visible);
  // Both conditions are needed for the loop to sleep: no clip on the stage still playing, and no
  // timer pending, for which nextDue() gives -1.
  EXPECT_TRUE(game->rt.stage->resting());
  EXPECT_EQ(game->rt.clock.nextDue(), -1) << "something still wakes the loop";
  // The screen still works: its next-level button starts the next level.
  press("levelwin_bg/nextlvl_btn");
  wait(100);
  EXPECT_EQ(glimmer::run().levelNO, 7);
  EXPECT_TRUE(g().picture());
}

TEST_F(WonScreen, StarsChooseTheHeadlineAndTheAwardShowsBeforeItLands) {
  struct Case {
    int stars, award, headline;
  };
  // The headline frame runs against the stars, 4 minus their number: three stars show frame 1, one
  // star shows frame 3.
  for (const Case& c : {Case{3, 300, 1}, Case{2, 200, 2}, Case{1, 100, 3}}) {
    SCOPED_TRACE(c.stars);
    showWin(2, 4, c.stars, c.award, 1200, 3000);
    // Stars fill from the left, with frame 2 for an earned star and frame 1 for an empty one. With
    // two stars the frames are 2, 2, 1.
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(frame(won(), "levelwin_bg/star_" + std::to_string(s)), s <= c.stars ? 2 : 1) << s;
    EXPECT_EQ(frame(won(), "levelwin_bg/levelWinTxt"), c.headline);
    EXPECT_EQ(text(won(), "levelcoin_txt"), std::to_string(c.award));
    // The balance passed to showWin already includes the award, so the screen subtracts it until
    // the coins land. For two stars that is 1200 - 200 = 1000 first, and 1200 after the animation.
    EXPECT_EQ(text(won(), "coin_txt"), std::to_string(1200 - c.award));
    EXPECT_EQ(text(won(), "scoreTxt"), "3000");
    // Reading the events also marks them as seen, so the next case starts with its own win event
    // at index 0.
    auto names = newEvents();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "ZUV Win Level :4");
    EXPECT_EQ(names[1], "Level_Points_Earned - Win Screen");
    EXPECT_EQ(names[2], "End Screen - ZUV");
    wait(1200);
    EXPECT_EQ(text(won(), "coin_txt"), "1200");
  }
}

TEST_F(WonScreen, ALaterShowingOnlyShows) {
  showWin(1, 6, 2, 200, 900, 2500);
  // Lets the first showing land its coins, so that the totals noted next are final and a later
  // change could only come from the second showing.
  wait(1200);
  const auto total = doc().finalScore;
  const int checks = ads().interstitialChecks();
  newEvents();
  // With first set to false the same outcome is shown again. The balance stands at 900 at once,
  // not at 700 waiting for 200 coins, and the score, the events and the interstitial check are not
  // repeated.
  showWin(1, 6, 2, 200, 900, 2500, /*first=*/false);
  EXPECT_TRUE(newEvents().empty());
  EXPECT_EQ(text(won(), "coin_txt"), "900");
  EXPECT_EQ(frame(won(), "coinAnim"), 1);
  EXPECT_FALSE(clip(won(), "coinAnim")->isPlaying());
  EXPECT_EQ(doc().finalScore, total);
  EXPECT_EQ(text(won(), "totalScore_txt"), std::to_string(total));
  EXPECT_EQ(ads().interstitialChecks(), checks);
  // The chapter screen is still listed because showWin requests the route straight from it. A win
  // that was really played leaves lvlwin alone.
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "lvlwin"}));
}

TEST_F(WonScreen, NothingLeftShowsZeros) {
  // The award passed in is 100, yet the award field reads 0 as well: with a balance of 0 there is
  // nothing to show.
  showWin(1, 2, 1, 100, 0, 0, /*first=*/false);
  EXPECT_EQ(text(won(), "coin_txt"), "0");
  EXPECT_EQ(text(won(), "levelcoin_txt"), "0");
  EXPECT_EQ(text(won(), "scoreTxt"), "0");
}

TEST_F(WonScreen, OnlyABalanceOfExactly6000EarnsTheCoinAchievement) {
  // The matching balance comes last on purpose. Reports add up over the whole test, so a 6000
  // placed earlier would leave a count of 1 where the other balances expect 0.
  for (int balance : {5999, 6001, 6000}) {
    SCOPED_TRACE(balance);
    // These are not first showings, which proves that the achievement check depends on the balance
    // alone and not on the outcome being new.
    showWin(1, 2, 1, 100, balance, 500, /*first=*/false);
    EXPECT_EQ(glimmer::run()._achievementArr[15].second, balance == 6000);
    EXPECT_EQ(reports("COINS_ACHIEVED"), balance == 6000 ? 1 : 0);
  }
}

TEST_F(WonScreen, ButtonsLeadOnAndOpenOverlays) {
  struct Case {
    const char* button;
    int country, level;
    // A null event marks the next-level rows, where the button itself sends nothing. Those rows
    // take the looser check in the loop.
    const char* event;  // first event sent, or null
    EventParams params;
    int levelAfter;
    const char* stateAfter;
    std::vector<std::string> screensAfter;
  };
  const std::vector<Case> cases = {
      {"nextlvl_btn", 1, 7, nullptr, {}, 8, "INGAME_SCREEN", {"bg"}},
      // The won screen leaves levelNO at 25; the chapter screen then sets it to 1.
      {"nextlvl_btn", 2, 25, nullptr, {}, 1, "CHAPTERSELECT_SCREEN", {"countryscr"}},
      {"replay_btn",
       1,
       7,
       "Retrys",
       {{"KOLT Level", "7"}, {"Source", "Win Screen"}},
       7,
       "INGAME_SCREEN",
       {"bg"}},
      {"replay_btn",
       2,
       3,
       "Retrys",
       {{"ZUV Level", "3"}, {"Source", "Win Screen"}},
       3,
       "INGAME_SCREEN",
       {"bg"}},
      {"lvl_select",
       1,
       14,
       "Level Select",
       {{"Source", "Win Screen"}},
       14,
       "LEVELSELECT_SCREEN",
       {"levelslct"}},
      {"buy_btn",
       1,
       7,
       "Open Store",
       {{"Source", "Win Screen"}},
       7,
       "BUY_SCREEN_LEVELWIN",
       {"lvlwin", "BuyScr"}},
      {"settings_btn",
       1,
       7,
       "Open Options",
       {{"Source", "Win Screen"}},
       7,
       "SETTING_SCREEN_LEVELWIN",
       {"lvlwin", "settingScr", "vc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at level " + std::to_string(c.level));
    // Each row gets a new run on the same save, so no screen, overlay or event left by the row
    // before can reach it.
    restart();
    showWin(c.country, c.level, 2, 200, 1000, 2000, /*first=*/false);
    g().removeCountrySelect();  // the won screen alone on the controller
    // Clears what the showing may have sent, so that index 0 below is the first event after the
    // press.
    newCalls();
    press("levelwin_bg/" + std::string(c.button));
    auto calls = newCalls();
    if (c.event) {
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls[0].name, c.event);
      EXPECT_EQ(calls[0].params, c.params);
    } else {
      // Only the next level's start speaks, if anything.
      if (!calls.empty()) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a starts-with test.
        EXPECT_EQ(calls[0].name.rfind("Start Screen", 0), 0u) << calls[0].name;
      }
    }
    EXPECT_EQ(glimmer::run().levelNO, c.levelAfter);
    EXPECT_EQ(state(), c.stateAfter);
    EXPECT_EQ(screens(), c.screensAfter);
    // Applies to the level-select row, as the other rows leave this slot empty. The cast is
    // unchecked and relies on the slot holding a LevelSelectScreen.
    if (GameClass::getInstance()->slot("levelslct")) {  // opened on the page of the level just won
      EXPECT_EQ(
          static_cast<LevelSelectScreen&>(*GameClass::getInstance()->slot("levelslct")).Counter, 1);
    }
  }
}

TEST_F(WonScreen, ClosingTheSettingsShowsTheSameWonScreen) {
  showWin(1, 7, 2, 200, 1000, 2000);
  // Kept to compare identity: the settings button must uncover the very screen that was there, not
  // an equal one built anew.
  auto shown = g().slot("lvlwin");
  press("levelwin_bg/settings_btn");
  press("SettingScreen/resume_btn");
  EXPECT_EQ(g().slot("lvlwin"), shown);
  // Closing the settings with their own button leaves the state as it was when they opened,
  // although the won screen is on top again. The lost screen differs here: its state goes back to
  // GAMEOVER_SCREEN.
  EXPECT_EQ(state(), "SETTING_SCREEN_LEVELWIN");
  EXPECT_EQ(screens().back(), "lvlwin");
}

// ---- Recording the won outcome --------------------------------------------

struct WinRecord : ScreensTest {
  // Requests the route and does not wait. The outcome is recorded during the request, before the
  // screen appears, so callers can check counters at once and need a wait only for what the screen
  // itself does.
  void win(int country, int level) {
    glimmer::run().countryNO = country;
    glimmer::run().levelNO = level;
    glimmer::run().winAnimOnce = true;  // as the level's last find leaves it
    g().requestScreen("LevelWin");
  }
};

TEST_F(WinRecord, RunsCountNewLevelsOnlyAndReportThreeInARowOnTheThird) {
  // Starts one short of a losing run of three, so that the reset by the first win can be seen.
  doc().lossThreeTimes = 2;
  win(1, 3);
  EXPECT_EQ(doc().lossThreeTimes, 0);
  win(1, 3);
  win(2, 3);  // level 3 of either chapter is one entry
  // Three wins have left one entry, because the list is keyed by level number without the chapter.
  // The streak counter moves only when the list grows, hence the 1 below.
  EXPECT_EQ(glimmer::run().wonLevelsArr, std::vector<double>{3});
  EXPECT_EQ(doc().winThreeTimes, 1);
  win(1, 4);
  EXPECT_EQ(reports("WIN_3_LEVELS"), 0);
  win(1, 5);
  EXPECT_EQ(doc().winThreeTimes, 3);
  EXPECT_EQ(reports("WIN_3_LEVELS"), 1);
  EXPECT_TRUE(glimmer::run()._achievementArr[2].second);
  win(1, 4);  // already counted: still three, reported again
  EXPECT_EQ(reports("WIN_3_LEVELS"), 2);
  // The fourth new level takes the streak to 4 and reports nothing: the report depends on the
  // count being exactly 3, not at least 3.
  win(1, 6);
  EXPECT_EQ(doc().winThreeTimes, 4);
  EXPECT_EQ(reports("WIN_3_LEVELS"), 2);
  wait(600);  // the won screen saves
  EXPECT_EQ(game->dump()["store"]["wonLevelsArr"], nlohmann::json::array({3, 4, 5, 6}));

  // A new run starts counting at 0; levels won before do not count again.
  launch();
  wait(5000);
  // The list of won levels is saved but the streak is not. After the restart level 3 is therefore
  // still a repeat and leaves the streak at 0, while level 7 is new and makes it 1.
  EXPECT_EQ(doc().winThreeTimes, 0);
  EXPECT_EQ(glimmer::run().wonLevelsArr, (std::vector<double>{3, 4, 5, 6}));
  press("start_btn");
  win(1, 3);
  EXPECT_EQ(doc().winThreeTimes, 0);
  win(1, 7);
  EXPECT_EQ(doc().winThreeTimes, 1);
}

TEST_F(WinRecord, ChapterMilestonesReportOnEveryWinOfTheirLevel) {
  struct Case {
    // The slot is the achievement's index in _achievementArr, and the key is the name it is
    // reported under.
    int country, level, slot;
    const char* key;
  };
  // The order of the rows matters. Chapter 1's level 25 comes before chapter 2's, so both chapters
  // are finished only from the last row on, and its two wins give exactly two GAME_COMPLETE
  // reports.
  for (const Case& c :
       {Case{1, 10, 4, "COMPLETED_10_LEVELS_KOLT"}, Case{1, 20, 5, "COMPLETED_20_LEVELS_KOLT"},
        Case{1, 25, 6, "COMPLETED_25_LEVELS_KOLT"}, Case{2, 10, 7, "COMPLETED_10_LEVELS_ZUV"},
        Case{2, 20, 8, "COMPLETED_20_LEVELS_ZUV"}, Case{2, 25, 9, "COMPLETED_25_LEVELS_ZUV"}}) {
    SCOPED_TRACE(c.key);
    win(c.country, c.level);
    EXPECT_TRUE(glimmer::run()._achievementArr[static_cast<std::size_t>(c.slot)].second);
    // The second win of the same level shows that a milestone is not limited to the first time,
    // hence two reports for each key.
    win(c.country, c.level);
    EXPECT_EQ(reports(c.key), 2);
  }
  EXPECT_EQ(game->dump()["store"]["maxLevelReached"], true);
  EXPECT_EQ(game->dump()["store"]["maxLevelReachedZUV"], true);
  // Chapter 2's last level was the first win with both chapters finished.
  EXPECT_EQ(reports("GAME_COMPLETE"), 2);
  EXPECT_TRUE(glimmer::run()._achievementArr[11].second);
  win(1, 9);  // any later win reports it again
  EXPECT_EQ(reports("GAME_COMPLETE"), 3);
}

TEST_F(WinRecord, WithoutTheNetworkAchievementsAreMarkedButNotReported) {
  game->services.setNetwork(false);
  // Gives the network change a step of the clock to take effect before the win is recorded.
  wait(1);
  win(1, 10);
  EXPECT_TRUE(glimmer::run()._achievementArr[4].second);
  EXPECT_TRUE(game->services.games.reported.empty());
}

// ---- Lost screen ------------------------------------------------------------

struct LostScreen : ScreensTest {
  // Unlike the won screen, this one is there as soon as its route has been requested, so it can be
  // used straight after showLoss.
  Screen& lost() { return *g().slot("gameovr"); }
};

TEST_F(LostScreen, TheLayoutFollowsTheNextLockTheFindsAndAnEarlierWin) {
  struct Case {
    int level;
    bool nextOpen;
    int found;
    bool wonBefore;
    int layout;
  };
  // Read the layouts so: with the next level open, no finds give 4, and finds give 3 on levels 5
  // and 9 but 2 on levels 10 and 24. With it locked the layout is 1. Level 25 has no next level
  // and gets 5 if it was won before and something was found now, otherwise 1.
  for (const Case& c :
       {Case{5, true, 1, true, 3}, Case{5, true, 0, true, 4}, Case{12, false, 1, false, 1},
        Case{24, true, 1, true, 2}, Case{10, true, 3, true, 2}, Case{9, true, 3, true, 3},
        Case{1, true, 0, true, 4}, Case{25, false, 1, false, 1}, Case{25, false, 1, true, 5},
        Case{25, false, 0, true, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " found " + std::to_string(c.found));
    // There are 26 entries so that levels 1 to 25 index the array directly. True means locked, and
    // level 1 is opened again right after.
    glimmer::run().USLevelLockArray.assign(26, true);
    glimmer::run().USLevelLockArray[1] = false;
    // Level 25 would write to index 26, one past the end of the array.
    if (c.level < 25)
      glimmer::run().USLevelLockArray[static_cast<std::size_t>(c.level) + 1] = !c.nextOpen;
    doc().starLevelArray[1].assign(26, 0);
    // An earlier win is recognised by stored stars: any number above zero would serve here, and 0
    // means not yet won.
    doc().starLevelArray[1][static_cast<std::size_t>(c.level)] = c.wonBefore ? 2 : 0;
    showLoss(1, c.level, c.found);
    EXPECT_EQ(frame(lost(), "buttons_mc"), c.layout);
    EXPECT_EQ(visible(lost(), "buttons_mc/nextlvl_btn"), c.layout >= 2 && c.layout <= 4);
    // A locked next level is shown greyed out, so it does not look like a button.
    if (c.layout == 1) {
      auto locked = lost().findPath("buttons_mc/nextlvl_locked");
      ASSERT_TRUE(locked);
      EXPECT_LE(locked->alpha, 0.5);
    }
    EXPECT_TRUE(visible(lost(), "buttons_mc/replay_btn"));
    EXPECT_TRUE(visible(lost(), "buttons_mc/lvl_select"));
  }
  // The last case's next level, when open: level 24 lost with 25 open goes on to 25.
  glimmer::run().USLevelLockArray[25] = false;
  // The last row of the table locked everything above level 1, so level 25 had to be opened first.
  // With a find on level 24 this gives layout 2, which has the button pressed next.
  showLoss(1, 24, 1);
  press("buttons_mc/nextlvl_btn");
  EXPECT_EQ(glimmer::run().levelNO, 25);
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "bg"}));
  EXPECT_EQ(state(), "INGAME_SCREEN");
}

TEST_F(LostScreen, TheFirstShowingReportsTheLossOnceAndAddsTheScore) {
  doc().finalCoins = 340;
  doc().finalScore = 1000;
  showLoss(1, 5, 2, 1500);
  EXPECT_EQ(lost().x, 533);
  EXPECT_EQ(lost().y, 401);
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].name, "Level_Points_Earned - Lose Screen");
  // The coins are 0 because a loss earns none, while the balance of 340 is shown unchanged further
  // down.
  EXPECT_EQ(calls[0].params, (EventParams{{"KOLT Level :", "5"}, {"Coins : ", "0"}}));
  // The leading space is part of the name and is compared as such.
  EXPECT_EQ(calls[1].name, " KOLT Lose Level :5");
  EXPECT_EQ(calls[2].name, "End Screen - KOLT");
  EXPECT_EQ(calls[3].name, "End Screen");
  // The level's score is added even though it was lost: 1000 + 1500 = 2500.
  EXPECT_EQ(doc().finalScore, 2500);
  EXPECT_EQ(game->dump()["store"]["finalScore"], 2500);
  EXPECT_EQ(text(lost(), "scoreTxt"), "1500");
  EXPECT_EQ(text(lost(), "totalScore_txt"), "2500");
  EXPECT_EQ(text(lost(), "coin_txt"), "340");
  EXPECT_EQ(ads().interstitialChecks(), 1);
  EXPECT_FALSE(glimmer::run().LoseOnce);

  // The first showing cleared LoseOnce, and it stays cleared here, so the total remains 2500
  // instead of growing to 4000.
  showLoss(1, 5, 2, 1500, /*first=*/false);
  EXPECT_TRUE(newEvents().empty());
  EXPECT_EQ(doc().finalScore, 2500);
  EXPECT_EQ(ads().interstitialChecks(), 1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "gameovr"}));

  showLoss(2, 8, 0, 0);
  auto zuv = newEvents();
  ASSERT_EQ(zuv.size(), 4u);
  EXPECT_EQ(zuv[1], " ZUV Lose Level :8");
  EXPECT_EQ(zuv[2], "End Screen - ZUV");
  EXPECT_EQ(text(lost(), "scoreTxt"), "0");
}

TEST_F(LostScreen, ARunningTotalOfExactly5000ReportsTheCoinAchievementWithoutMarkingIt) {
  doc().finalScore = 4000;
  showLoss(1, 3, 1, 999);
  EXPECT_EQ(reports("COINS_ACHIEVED"), 0);
  // The first loss raised the total to 4999, so it is set back for the second to reach 4000 + 1000
  // = 5000 exactly.
  doc().finalScore = 4000;
  showLoss(1, 3, 1, 1000);
  EXPECT_EQ(reports("COINS_ACHIEVED"), 1);
  // This is the slot the won screen marks for a balance of 6000. Here the same key is reported
  // from the score total, and the slot stays unset.
  EXPECT_FALSE(glimmer::run()._achievementArr[15].second);
}

TEST_F(LostScreen, ButtonsLeadOnAndOpenOverlays) {
  struct Case {
    const char* button;
    const char* event;
    EventParams params;
    const char* stateAfter;
    std::vector<std::string> screensAfter;
  };
  const std::vector<Case> cases = {
      {"buttons_mc/replay_btn",
       "Retrys",
       {{"KOLT Level", "14"}, {"Source", "Lose Screen"}},
       "INGAME_SCREEN",
       {"bg"}},
      {"buttons_mc/lvl_select",
       "Level Select",
       {{"Source", "Lose Screen"}},
       "LEVELSELECT_SCREEN",
       {"levelslct"}},
      {"buy_btn",
       "Open Store",
       {{"Source", "Lose Screen"}},
       "BUY_SCREEN_GAMEOVER",
       {"gameovr", "BuyScr"}},
      {"settings_btn",
       "Open Options",
       {{"Source", "Lose Screen"}},
       "SETTING_SCREEN_GAMEOVER",
       {"gameovr", "settingScr", "vc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    // Not a first showing, so the loss sends no events of its own and the finds and score merely
    // fill the screen.
    showLoss(1, 14, 1, 700, /*first=*/false);
    g().removeCountrySelect();  // the lost screen alone on the controller
    newCalls();
    press(c.button);
    auto calls = newCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, c.event);
    EXPECT_EQ(calls[0].params, c.params);
    EXPECT_EQ(state(), c.stateAfter);
    EXPECT_EQ(screens(), c.screensAfter);
    // None of these buttons moves on to another level, so the lost level stays current for a retry
    // or for choosing the page below.
    EXPECT_EQ(glimmer::run().levelNO, 14);
    if (GameClass::getInstance()->slot("levelslct")) {  // opened on the page of the level just lost
      EXPECT_EQ(
          static_cast<LevelSelectScreen&>(*GameClass::getInstance()->slot("levelslct")).Counter, 1);
    }
  }
}

TEST_F(LostScreen, RateButtonOpensTheRatingPageOnlyWithTheNetwork) {
  showLoss(1, 2, 1);
  newEvents();
  press("rate_us_btn");
  EXPECT_EQ(newEvents(), std::vector<std::string>{"RateThisApp"});
  EXPECT_EQ(
      game->services.links.opened,
      std::vector<std::string>{"market://details?id=" + game->options.settings.storePackageId});
  EXPECT_TRUE(glimmer::run()._achievementArr[14].second);
  EXPECT_EQ(reports("RATEUS_SHARE"), 1);
  EXPECT_EQ(screens().back(), "gameovr");

  game->services.setNetwork(false);
  wait(1);
  // Without the network the press is dropped completely: no event is sent, and the count of opened
  // links stays at the one from before.
  press("rate_us_btn");
  EXPECT_TRUE(newEvents().empty());
  EXPECT_EQ(game->services.links.opened.size(), 1u);
}

// The promo's address comes from the advert server: only a web page opens;
// a mail, a store page, a message or a script is refused like a bad address.
TEST_F(LostScreen, APromoOpensOnlyAWebAddress) {
  auto& lib = game->library;
  // The second row shows that the scheme is matched without regard to case. The refused rows cover
  // schemes that other apps or a script engine would handle.
  const std::pair<const char*, bool> links[] = {
      {"https://promo.example/spring", true},  {"HTTP://promo.example/", true},
      {"mailto:someone@promo.example", false}, {"market://details?id=x", false},
      {"whatsapp://send?text=hi", false},      {"javascript:alert(1)", false},
  };
  for (const auto& [link, opens] : links) {
    SCOPED_TRACE(link);
    // Both lists grow over the whole run, so they are emptied for each row to see its own press
    // alone.
    game->services.links.opened.clear();
    game->services.links.refused.clear();
    ads().setPromo([&lib] { return lib.create("Coin"); }, link, "spring");
    showLoss(1, 2, 1);
    press("StickerLoader");
    EXPECT_EQ(game->services.links.opened,
              opens ? std::vector<std::string>{link} : std::vector<std::string>{});
    // The check comes before the link service: an address that fails it never gets there, so the
    // service has nothing to refuse.
    EXPECT_TRUE(game->services.links.refused.empty()) << "never handed on";
    // Takes the screen down so that the next row builds a new one around its own promo.
    g().removeGameOver();
  }
}

TEST_F(LostScreen, ThePromoPictureShowsWithTheNetworkAndItsPressOpensTheLink) {
  auto& lib = game->library;
  ads().setPromo([&lib] { return lib.create("Coin"); }, "https://promo.example/spring", "spring");
  showLoss(1, 2, 1);
  auto holder = std::dynamic_pointer_cast<Container>(lost().findPath("StickerLoader"));
  ASSERT_EQ(holder->numChildren(), 1u);
  EXPECT_EQ(holder->x, -520);
  newCalls();
  press("StickerLoader");
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "Promo Clicked");
  EXPECT_EQ(calls[0].params, (EventParams{{"Source", "spring"}}));
  EXPECT_EQ(game->services.links.opened, std::vector<std::string>{"https://promo.example/spring"});

  // The promo set above is still in place, and the won screen picks it up in a holder of the same
  // name.
  showWin(1, 2, 1, 100, 500, 300, /*first=*/false);
  auto wonHolder =
      std::dynamic_pointer_cast<Container>(g().slot("lvlwin")->findPath("StickerLoader"));
  EXPECT_EQ(wonHolder->numChildren(), 1u);

  game->services.setNetwork(false);
  wait(1);
  showLoss(1, 2, 1);
  // The holder has to be looked up again, because the request built a new screen. The promo is
  // still set, but without the network the new holder stays empty.
  holder = std::dynamic_pointer_cast<Container>(lost().findPath("StickerLoader"));
  EXPECT_EQ(holder->numChildren(), 0u);
}

// ---- Recording the lost outcome -------------------------------------------

TEST_F(LostScreen, TheThirdLossInARowReportsOnceAndAWinStartsTheCountAgain) {
  // Starts with a winning run of two, to show that a single loss clears both the list and the
  // streak.
  glimmer::run().wonLevelsArr = {1, 2};
  doc().winThreeTimes = 2;
  showLoss(1, 4, 1);
  EXPECT_TRUE(glimmer::run().wonLevelsArr.empty());
  EXPECT_EQ(doc().winThreeTimes, 0);
  showLoss(1, 4, 1);
  EXPECT_EQ(reports("LOSE_3_LEVELS"), 0);
  showLoss(1, 4, 1);
  EXPECT_EQ(reports("LOSE_3_LEVELS"), 1);
  EXPECT_TRUE(glimmer::run()._achievementArr[3].second);
  // The fourth loss in a row adds no report, since the count has passed three.
  showLoss(1, 4, 1);
  EXPECT_EQ(reports("LOSE_3_LEVELS"), 1);
  glimmer::run().winAnimOnce = true;
  // No wait is needed before the check: the losing run ends when the win is recorded, not when its
  // screen appears.
  g().requestScreen("LevelWin");
  EXPECT_EQ(doc().lossThreeTimes, 0);
}

// A result screen built again, by closing its settings or its store, is the
// same outcome: one lost level and two visits to the settings are one loss.
TEST_F(LostScreen, AResultScreenBuiltAgainIsNotASecondOutcome) {
  showLoss(1, 4, 1);
  // Two visits are enough to expose double counting: with the real loss they would make three and
  // send the report checked below.
  for (int i = 0; i < 2; ++i) {
    press("settings_btn");
    press("SettingScreen/resume_btn");
    EXPECT_EQ(state(), "GAMEOVER_SCREEN");
  }
  press("buy_btn");
  game->rt.back();  // the hub over the lost screen: the lost screen again
  EXPECT_EQ(state(), "GAMEOVER_SCREEN");
  EXPECT_EQ(doc().lossThreeTimes, 1);
  EXPECT_EQ(reports("LOSE_3_LEVELS"), 0);
  EXPECT_FALSE(glimmer::run()._achievementArr[3].second);
  EXPECT_EQ(screens(), (std::vector<std::string>{"countryscr", "gameovr"}));

  // The tenth level's milestone goes out for the win, not for each rebuilding.
  showWin(1, 10, 3, 300, 300, 500);
  EXPECT_EQ(reports("COMPLETED_10_LEVELS_KOLT"), 1);
  for (int i = 0; i < 2; ++i) {
    press("levelwin_bg/settings_btn");
    game->rt.back();  // the won screen is built again
    // The rebuilt won screen goes through the same 600 ms delay as a new one.
    wait(600);
    EXPECT_EQ(screens().back(), "lvlwin");
  }
  EXPECT_EQ(reports("COMPLETED_10_LEVELS_KOLT"), 1);
  // The loss at the start set the streak to 0, so the 1 is the single win, with nothing added by
  // the two rebuildings.
  EXPECT_EQ(doc().winThreeTimes, 1);
}

// ---- The menu loop ------------------------------------------------------------

TEST_F(ScreensTest, ChapterToLevelsToAWinToTheNextLevelToALossAndBack) {
  doc().finalCoins = 40;
  press("country_1");
  EXPECT_EQ(screens(), std::vector<std::string>{"levelslct"});
  press("level_1");
  EXPECT_EQ(screens(), std::vector<std::string>{"bg"});
  wait(3000);
  for (int k : inPlay()) find(k);
  EXPECT_EQ(state(), "LEVELWIN_SCREEN");
  // The state and the menu music change with the last find, while the screen follows 600 ms later.
  // By then the music has stopped, as the empty list below shows.
  EXPECT_EQ(game->dump()["sounds"], nlohmann::json::array({"uiSound"}));
  wait(600);
  auto d = game->dump();
  EXPECT_EQ(d["screens"], nlohmann::json::array({"lvlwin"}));
  EXPECT_EQ(d["sounds"], nlohmann::json::array());
  // The 40 coins from the start plus the 300 for three stars. Level 2 is now open, which the lock
  // array stores as false.
  EXPECT_EQ(d["store"]["finalCoins"], 340);
  EXPECT_EQ(d["store"]["USLevelLockArray"][2], false);
  EXPECT_EQ(d["store"]["wonLevelsArr"], nlohmann::json::array({1}));

  press("levelwin_bg/nextlvl_btn");
  EXPECT_EQ(glimmer::run().levelNO, 2);
  EXPECT_EQ(screens(), std::vector<std::string>{"bg"});
  EXPECT_EQ(game->dump()["sounds"], nlohmann::json::array({"inGame"}));
  // Lets the level's clock run out in steps of a second and stops as soon as the offer appears.
  // The bound of 120 steps makes a missing offer fail the ASSERT instead of looping for ever.
  for (int s = 0; s < 120 && !g().slot("instantScr"); ++s) wait(1000);
  ASSERT_TRUE(g().slot("instantScr"));
  // Turning the offer down is what makes this a loss, and that loss empties the list of won levels
  // checked below.
  press("instantScreen/back_btn");
  d = game->dump();
  EXPECT_EQ(d["state"], "GAMEOVER_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"gameovr"}));
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"}));
  EXPECT_EQ(d["store"]["wonLevelsArr"], nlohmann::json::array());
  EXPECT_EQ(frame(*g().slot("gameovr"), "buttons_mc"), 1);  // level 3 is still locked
  EXPECT_EQ(doc().lossThreeTimes, 1);

  press("buttons_mc/lvl_select");
  EXPECT_EQ(state(), "LEVELSELECT_SCREEN");
  // The reference outlives the pointer returned by clip() and is valid only as long as the level
  // screen keeps the strip, so it must not be used after the press that leaves the screen.
  auto& strip = *clip(*GameClass::getInstance()->slot("levelslct"), "swap_mc");
  // Frame 1 is an open level and frame 2 a locked one, while for a star frame 2 means earned.
  // Losing level 2 has neither locked it again nor taken the stars of level 1.
  EXPECT_EQ(frame(strip, "level_2"), 1);
  EXPECT_EQ(frame(strip, "level_3"), 2);
  EXPECT_EQ(frame(strip, "level_1/star_3"), 2);
  press("cntry_slct");
  d = game->dump();
  EXPECT_EQ(d["state"], "CHAPTERSELECT_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"countryscr"}));
  EXPECT_EQ(d["banner"], true);
  EXPECT_EQ(d["coins"], 340);
}

}  // namespace
}  // namespace glimmer
