#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/rules/NumberText.h"
#include "game/rules/PlayRules.h"
#include "game/rules/Saturating.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "game/state/Document.h"
#include "platform/display/Button.h"

// The time-out offer: 50 more seconds for 100 coins, the coin screen for a
// player who has too few, or giving up, which loses the level.

namespace glimmer {

namespace {

// The balance as the offer and its pop-up show it.
void showOfferBalance(Screen& panel, std::int32_t coins) {
  panel.get<TextField>("coin_txt")->setText(countText(coins));
}
}  // namespace

void GameClass::showTimeOutOffer() {
  clearSlot(slot("instantScr"));
  slot("instantScr") = std::make_shared<OverlayScreen>(
      document().library(), "instantScreen",
      OverlayScreen::Buttons{{"back_btn", [this] { giveUpBtn(); }},
                             {"instant_btn", [this] { instantRetry(); }}});
  addChild(slot("instantScr"));
  showOfferBalance(*slot("instantScr"), document().finalCoins);
}

void GameClass::instantRetry() {
  if (document().finalCoins >= rules::kTimePrice) {
    closeHandler();
    clearSlot(slot("instantScr"));
    return;
  }
  clearSlot(slot("instantScr"));
  clearSlot(slot("timeoutpop"));
  slot("timeoutpop") = std::make_shared<OverlayScreen>(
      document().library(), "timeOutPop",
      OverlayScreen::Buttons{{"confirmBtn", [this] { callCoinPackScreen(); }},
                             {"cancelBtn", [this] { giveUpBtn(); }}});
  addChild(slot("timeoutpop"));
  showOfferBalance(*slot("timeoutpop"), document().finalCoins);
}

void GameClass::closeHandler() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("inGame", true);
  doc.analytics().logEvent("Instant - Retry - 100 Coins", {});
  doc.finalCoins = saturatingAdd(doc.finalCoins, -rules::kTimePrice);
  doc.flushSaveData();
  run().AndroidStates = BackState::INGAME_SCREEN;
  removeAllScreen();
  clearSlot(slot("timeoutpop"));
  doc.isPause = true;
  if (play_) play_->buyTime(rules::kBoughtSeconds);
}

void GameClass::callCoinPackScreen() {
  // The state stays BackState::TIMEOUT: closing the coin screen brings the offer back.
  clearSlot(slot("timeoutpop"));
  requestScreen("coinPackScreen");
}

void GameClass::removeTimeOutPanels() {
  clearSlot(slot("instantScr"));
  clearSlot(slot("timeoutpop"));
}

void GameClass::giveUpBtn() {
  auto& doc = document();
  run().AndroidStates = BackState::GAMEOVER_SCREEN;
  removeTimeOutPanels();
  run().LoseOnce = true;
  doc.analytics().logEvent(run().levelCode() + " Time Lost :" + std::to_string(run().levelNO), {});
  if (play_) play_->giveUp();
  doc.coins = 0;
  doc.isPause = false;
  removeLevelPicture();
  requestScreen("LevelLose");
}

void LevelPlay::buyTime(int seconds) {
  if (timer) {
    // The tenths go on from where they stood: the clock reads 50 and a fraction.
    timer->reset();
    time = seconds;
    timer->start();
  }
  TimerPaused = false;
  coverPictures(false);
  startIdleWait();
  thawMarker();
}

void LevelPlay::giveUp() {
  timeOver = true;
  time = 0;
  SoundManager::callBack().removeSound("TickTock");
  tickAdded = false;
  hudText("timer_txt")->setText("0");
  discardClock();
  hintGlowTimer.reset();
  TimerPaused = false;
  bg->get<Button>("pauseMc/pause_btn")->enabled = false;
  removeMarker();
}

}  // namespace glimmer
