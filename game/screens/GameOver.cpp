/*
 * Builds the lost screen from the run's and the document's values. recordOutcome is static and
 * touches only the streaks and their achievement; the drawing starts in addedtoStage and runs
 * through init. While run().LoseOnce is set, init calls firstShowing, which adds the level's score
 * to the running total before that total is shown. The button group is wired on frame 1 and again
 * on the frame that buttonLayout chooses.
 */
#include "game/screens/GameOver.h"

#include "game/rules/Design.h"
#include "game/rules/Saturating.h"
#include "game/screens/Controls.h"
#include "game/services/AchivementManager.h"
#include "game/services/AdHelper.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"

namespace glimmer {

namespace {
constexpr int kScoreAchieved = 5000;
}  // namespace

// A loss ends the run of wins: the list of won levels is emptied too, so a level won earlier can
// count again in the next run.
void GameOver::recordOutcome(Document& doc) {
  run().wonLevelsArr.clear();
  doc.winThreeTimes = 0;
  doc.lossThreeTimes += 1;
  // Equality reports once per losing streak: the fourth loss in a row makes the count 4 and passes
  // by. A win sets it back to 0.
  if (doc.lossThreeTimes == 3) {
    Document::unlockAchievements(Achievement::LoseThreeLevels);
    AchivementManager::loseThreeLevels();
  }
}

// Level 7 with level 8 open gives 3 after a find and 4 without one; level 12 with 13 open and a
// find gives 2. A locked next level gives 1, except on level 25, where an earlier win and a find
// give 5.
int GameOver::buttonLayout(int level, bool nextOpen, bool noneFound, bool wonBefore) {
  if (level >= 1 && level <= 24 && nextOpen) {
    if (noneFound) return 4;
    return level >= 10 ? 2 : 3;
  }
  if (level == 25 && wonBefore) return noneFound ? 1 : 5;
  return 1;
}

void GameOver::addedtoStage() {
  init();
}

void GameOver::init() {
  auto& d = doc();
  showPromo();
  x = design::kCentreX, y = design::kResultCentreY;
  // Must run before totalScore_txt is set and before the flush, as it changes finalScore.
  if (run().LoseOnce) firstShowing();
  showCoins("coin_txt", d.finalCoins);
  setText("scoreTxt", text(d.totalScore));
  // Reported without marking its slot.
  if (d.finalScore == kScoreAchieved) AchivementManager::chapterUnlockCoins();
  d.flushSaveData();
  if (d.totalScore <= 0) setText("scoreTxt", "0");
  auto buttons = part<MovieClip>("buttons_mc");
  buttons->gotoAndStop(1);
  auto wireLevelButtons = [this] {
    wire("buttons_mc/lvl_select", [this] {
      send("Level Select", {{"Source", "Lose Screen"}});
      leave("LevelSelection", &Controls::removeGameOver);
    });
    wire("buttons_mc/replay_btn", [this] {
      send("Retrys",
           {{kolt() ? "KOLT Level" : "ZUV Level", text(run().levelNO)}, {"Source", "Lose Screen"}});
      leave("GameScreen", &Controls::removeGameOver);
    });
  };
  wireLevelButtons();
  wire("rate_us_btn", [this] { doc().RateusFn(); });
  wire("buy_btn", [this] {
    send("Open Store", {{"Source", "Lose Screen"}});
    openOver(BackState::BUY_SCREEN_GAMEOVER, "BuyScreen1");
  });
  wire("settings_btn", [this] {
    send("Open Options", {{"Source", "Lose Screen"}});
    openOver(BackState::SETTING_SCREEN_GAMEOVER, "SettingScreen");
  });
  setText("totalScore_txt", text(d.finalScore));
  const int level = run().levelNO;
  const auto country = static_cast<std::size_t>(run().countryNO);
  const std::vector<bool>* locks = run().currentLevelLocks();
  const auto next = static_cast<std::size_t>(level + 1);
  // The checks run in this order so that a negative level or a null list is never used as an index
  // or read. A level without a lock entry counts as closed.
  const bool nextOpen = level >= 0 && locks && next < locks->size() && !(*locks)[next];
  const auto& stars = d.starLevelArray;
  // Both dimensions are checked before the star is read; a missing entry means not won before.
  const bool wonBefore = level >= 0 && country < stars.size() &&
                         static_cast<std::size_t>(level) < stars[country].size() &&
                         stars[country][static_cast<std::size_t>(level)] > 0;
  const int layout = buttonLayout(level, nextOpen, run().lastPlay.found == 0, wonBefore);
  buttons->gotoAndStop(layout);
  // Buttons drawn across several layouts keep their wiring; wire what this frame adds.
  wireLevelButtons();
  // Frames 2 to 4 are the layouts that offer the next level, so the button is looked up only
  // there.
  if (layout >= 2 && layout <= 4)
    wire("buttons_mc/nextlvl_btn", [this] {
      run().levelNO += 1;
      leave("GameScreen", &Controls::removeGameOver);
    });
}

void GameOver::firstShowing() {
  auto& d = doc();
  const std::string level = text(run().levelNO);
  if (kolt()) {
    send("Level_Points_Earned - Lose Screen",
         {{"KOLT Level :", level}, {"Coins : ", text(d.coins)}});
    send(" KOLT Lose Level :" + level);
    send("End Screen - KOLT");
  } else {
    send("Level_Points_Earned - Lose Screen",
         {{"ZUV Level :", level}, {"Coins : ", text(d.coins)}});
    send(" ZUV Lose Level :" + level);
    send("End Screen - ZUV");
  }
  send("End Screen");
  ads().checkInterstitial();
  // Cleared so that coming back to this screen, from the store for example, neither logs the loss
  // nor adds the score a second time.
  run().LoseOnce = false;
  d.finalScore = saturatingAdd(d.finalScore, d.totalScore);
}

}  // namespace glimmer
