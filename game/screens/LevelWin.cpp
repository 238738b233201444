/*
 * Records a win and builds the won screen. recordOutcome is static and updates the streaks,
 * chapter flags and achievements; the screen itself is filled by init when it joins the stage.
 * While run().winAnimOnce is set, init calls firstShowing, which shows the balance before the
 * award, plays the coin animation and adds the level's score to the running total. The animation's
 * script on frame 29 then writes the new balance to whichever won screen is live.
 */
#include "game/screens/LevelWin.h"

#include <algorithm>

#include "game/rules/Design.h"
#include "game/rules/NumberText.h"
#include "game/rules/Saturating.h"
#include "game/screens/Controls.h"
#include "game/services/AchivementManager.h"
#include "game/services/AdHelper.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/TextField.h"

namespace glimmer {

namespace {
constexpr int kCoinsAchieved = 6000;
}  // namespace

void LevelWin::markAndReport(Achievement a) {
  Document::unlockAchievements(a);
  AchivementManager::send(a);
}

void LevelWin::recordOutcome(Document& doc) {
  const int level = run().levelNO;
  // Bare level numbers: level k of either chapter is one entry.
  auto& won = run().wonLevelsArr;
  // The streak counts different level numbers: winning 4, 4 and 5 makes 2, not 3. A loss empties
  // the list and the count.
  if (std::find(won.begin(), won.end(), level) == won.end()) {
    doc.winThreeTimes += 1;
    won.push_back(level);
  }
  doc.lossThreeTimes = 0;
  if (doc.winThreeTimes == 3) markAndReport(Achievement::WinThreeLevels);
  // Chapter milestones, replays included.
  if (level == 25) {
    (run().countryNO == 1 ? doc.maxLevelReached : doc.maxLevelReachedZUV) = true;
    doc.flushSaveData();
  }
  if (auto milestone = milestoneOf(run().countryNO, level)) markAndReport(*milestone);
  // Needs level 25 won in both chapters; once both flags are set, each later win reports it again.
  if (doc.maxLevelReached && doc.maxLevelReachedZUV) markAndReport(Achievement::GameComplete);
}

void LevelWin::addedtoStage() {
  init();
}

void LevelWin::init() {
  auto& d = doc();
  showPromo();
  x = design::kCentreX, y = design::kResultCentreY;
  setText("levelcoin_txt", text(d.coins));
  // The scripts must be in place before firstShowing plays the clip, or it would run past frame 1
  // and the balance would not step up.
  wireCoinAnimation();
  // Made once per screen object, so being added to the stage again does not start a second timer.
  if (!rest_)
    rest_ = std::make_unique<CelebrationRest>(stage()->clock(), part<MovieClip>("rays"),
                                              part<MovieClip>("confetti"));
  if (run().winAnimOnce) {
    firstShowing();
  } else {
    setText("coin_txt", text(d.finalCoins));
  }
  // Exactly this balance, not any balance above it.
  if (d.finalCoins == kCoinsAchieved) markAndReport(Achievement::CoinsAchieved);
  // Comes after the showing above so that an empty or negative balance overrides both coin texts
  // with "0".
  if (d.finalCoins <= 0) {
    setText("coin_txt", "0");
    setText("levelcoin_txt", "0");
  }
  setText("scoreTxt", text(d.totalScore));
  d.flushSaveData();
  if (d.totalScore <= 0) setText("scoreTxt", "0");
  auto panel = part<MovieClip>("levelwin_bg");
  for (int s = 1; s <= 3; ++s) {
    auto slot = panel->get<MovieClip>("star_" + std::to_string(s));
    // Slots up to the star count go to frame 2, the rest to frame 1: with 2 stars the frames are
    // 2, 2, 1.
    slot->gotoAndStop(s <= d.star ? 2 : 1);
  }
  // 3 stars: frame 1, 2 stars: frame 2, 1 star: frame 3.
  const int headline = d.star >= 3 ? 1 : d.star >= 2 ? 2 : 3;
  panel->get<MovieClip>("levelWinTxt")->gotoAndStop(headline);
  panel->gotoAndStop(1);
  // Level 25 is the last of a chapter, so its next button leads to the chapter screen instead of
  // raising levelNO to 26.
  if (run().levelNO >= 25) {
    wire("levelwin_bg/nextlvl_btn",
         [this] { leave("CountrySelection", &Controls::removeLevelWin); });
  } else {
    wire("levelwin_bg/nextlvl_btn", [this] {
      run().levelNO += 1;
      leave("GameScreen", &Controls::removeLevelWin);
    });
  }
  // Read after firstShowing, so the total already holds this level's score.
  setText("totalScore_txt", text(d.finalScore));
  wire("levelwin_bg/lvl_select", [this] {
    send("Level Select", {{"Source", "Win Screen"}});
    leave("LevelSelection", &Controls::removeLevelWin);
  });
  wire("levelwin_bg/replay_btn", [this] {
    send("Retrys",
         {{kolt() ? "KOLT Level" : "ZUV Level", text(run().levelNO)}, {"Source", "Win Screen"}});
    leave("GameScreen", &Controls::removeLevelWin);
  });
  wire("levelwin_bg/buy_btn", [this] {
    send("Open Store", {{"Source", "Win Screen"}});
    openOver(BackState::BUY_SCREEN_LEVELWIN, "BuyScreen1");
  });
  wire("levelwin_bg/settings_btn", [this] {
    send("Open Options", {{"Source", "Win Screen"}});
    openOver(BackState::SETTING_SCREEN_LEVELWIN, "SettingScreen");
  });
}

void LevelWin::firstShowing() {
  auto& d = doc();
  const std::string level = text(run().levelNO);
  // The balance before the award; the animation brings the new one.
  setText("coin_txt", text(d.finalCoins - d.coins));
  if (kolt()) {
    send("KOLT Win Level :" + level, {{"Stars Achieved", text(d.star)}});
    send("Level_Points_Earned  Win Screen", {{"KOLT Level :", level}, {"Coins : ", text(d.coins)}});
    send("End Screen - KOLT");
  } else {
    send("ZUV Win Level :" + level, {{"Stars Achieved", text(d.star)}});
    send("Level_Points_Earned - Win Screen", {{"ZUV Level :", level}, {"Coins : ", text(d.coins)}});
    send("End Screen - ZUV");
  }
  send("End Screen");
  part<MovieClip>("coinAnim")->gotoAndPlay(2);
  ads().checkInterstitial();
  // Cleared so that a later showing of the same win does not replay the coins or add the score
  // again.
  run().winAnimOnce = false;
  d.finalScore = saturatingAdd(d.finalScore, d.totalScore);
}

void LevelWin::wireCoinAnimation() {
  auto anim = part<MovieClip>("coinAnim");
  // The clip holds this script, so a shared pointer captured in it would keep the clip alive
  // through itself.
  MovieClip* raw = anim.get();
  // It rests on frame 1: played from frame 2, it comes back there and stops.
  anim->addFrameScript(1, [raw] { raw->stop(); });
  // Captures nothing and looks the screen up when the frame is reached, as the won screen may have
  // been replaced or closed by then.
  anim->addFrameScript(29, [] {
    // The last coin lands: the balance steps to the new one on the won screen shown now.
    if (!Controls::isLive() || !Document::isLive()) return;
    auto shown = Controls::live().liveScreen("lvlwin");
    if (!shown) return;
    auto field = shown->find<TextField>("coin_txt");
    const auto coins = Document::live().finalCoins;
    // A balance of 0 or less is left alone, since init has already written "0".
    if (field && coins > 0) field->setText(numberText(coins));
  });
}

}  // namespace glimmer
