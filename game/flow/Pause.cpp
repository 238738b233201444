#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/rules/PlayRules.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "game/screens/VolumeControl.h"
#include "game/state/Document.h"

// The pause screen and its five ways on: resume, retry, the level screen,
// help and the store hub.

namespace glimmer {

void GameClass::PauseGame() {
  if (!document().isPause) return;
  run().AndroidStates = BackState::PAUSE_SCREEN;
  addingPauseScreen();
}

void GameClass::addingPauseScreen() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  // A hint store the hint button opened is left for the pause screen: the
  // clock it stopped is the pause's now, and only resuming starts it.
  if (play_ && play_->HintPause) {
    removeAllScreen();
    play_->HintPause = false;
  }
  doc.analytics().logEvent("Game Pause", {});
  doc.isPause = false;
  run().AndroidStates = BackState::PAUSE_SCREEN;
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  if (play_) play_->holdPlay();
  if (!slot("pauseScr")) {
    slot("pauseScr") = std::make_shared<OverlayScreen>(
        doc.library(), "PauseScreen",
        OverlayScreen::Buttons{{"resume_btn", [this] { ResumePAused(); }},
                               {"retry_btn", [this] { retry(); }},
                               {"lvl_select", [this] { GotoLevelSelect(); }},
                               {"help_btn", [this] { onHelpClicked(); }},
                               {"buy_btn", [this] { openBuyScr(); }}});
  }
  if (!slot("pauseScr")->parent()) addChild(slot("pauseScr"));
  createVolumeControl();
}

void GameClass::ResumePAused() {
  run().AndroidStates = BackState::INGAME_SCREEN;
  removeAllScreen();
  addingResumeScreen();
}

void GameClass::addingResumeScreen() {
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("inGame", true);
  document().isPause = true;
  removeVolumeControl();
  if (play_) play_->resumePlay();
}

void GameClass::retry() {
  document().analytics().logEvent(
      "Retrys",
      {{run().levelCode() + " Level", std::to_string(run().levelNO)}, {"Source", "Pause Screen"}});
  clearSlot(slot("pauseScr"));
  removeVolumeControl();
  removeLevelPicture();
  // The same level afresh: countdown, a full clock and a new withholding.
  requestScreen("GameScreen");
}

void GameClass::GotoLevelSelect() {
  document().analytics().logEvent("Level Select", {{"Source", "Pause Screen"}});
  clearSlot(slot("pauseScr"));
  removeVolumeControl();
  removeLevelPicture();
  // The menu music of the pause goes on playing on the level screen.
  requestScreen("LevelSelection");
}

void GameClass::onHelpClicked() {
  run().AndroidStates = BackState::PAUSE_HELP_SCREEN;
  requestScreen("HelpScreen");
}

void GameClass::openBuyScr() {
  document().analytics().logEvent("Open Store", {{"Source", "Game Pause Screen"}});
  run().AndroidStates = BackState::BUY_SCREEN_PAUSE;
  requestScreen("BuyScreen1");
}

void LevelPlay::holdCountdown() {
  // Paused during the 3-2-1, the countdown waits where it stood.
  if (!countdown) return;
  countdown->stop();
  if (TutorialTimer) TutorialTimer->pause();
}

void LevelPlay::releaseCountdown() {
  if (!countdown) return;
  countdown->play();
  if (TutorialTimer) TutorialTimer->resume();
}

void LevelPlay::holdPlay() {
  // A miss still waiting on a double tap counts as the clock stops, not while it stands.
  if (zoom) zoom->settleMiss();
  if (timer) timer->stop();
  TimerPaused = true;
  tickAdded = false;
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  stopIdleWait();
  freezeMarker();
  holdCountdown();
  coverPictures(true);
}

void LevelPlay::resumePlay() {
  TimerPaused = false;
  coverPictures(false);
  if (countdown) {
    // Not armed yet: the countdown goes on, and arming starts the clock.
    releaseCountdown();
    return;
  }
  if (timer) timer->start();
  if (time <= rules::kTickingFromSeconds && !tickAdded) {
    SoundManager::callBack().playSound("TickTock", true);
    tickAdded = true;
  }
  startIdleWait();
  thawMarker();
}

}  // namespace glimmer
