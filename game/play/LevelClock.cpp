#include "game/assets/SoundManager.h"
#include "game/play/LevelPlay.h"
#include "game/play/PlayHost.h"
#include "game/rules/PlayRules.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"

// The level clock: a tenth of a second a tick, the ticking sound in the last
// ten seconds, and what happens when it runs out.

namespace glimmer {

void LevelPlay::timerfunction() {
  run().milli -= 1;
  if (run().milli <= 0) {
    time -= 1;
    run().milli = 9;
  }
  if (time <= rules::kTickingFromSeconds && !tickAdded) {
    SoundManager::callBack().playSound("TickTock", true);
    tickAdded = true;
  }
  showClock();
  if (time <= 0) timeOut();
}

void LevelPlay::showClock() {
  if (!bg) return;
  auto txt = hudText("timer_txt");
  if (time <= 99)
    txt->setText(std::to_string(time) + "." + std::to_string(run().milli));
  else
    txt->setText(std::to_string(time));
  if (time <= 1) txt->setText("0." + std::to_string(run().milli));
  // The tick that ends the time has already wound the tenths back to 9; the
  // time-out offer over the clock must not read as if time were left.
  if (time <= 0) txt->setText("0.0");
}

void LevelPlay::timeOut() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  run().AndroidStates = BackState::TIMEOUT;
  doc.isPause = false;
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  // Stopped, not discarded: buying time starts this clock again.
  if (timer) timer->stop();
  TimerPaused = true;
  timeOver = true;
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  stopIdleWait();
  freezeMarker();
  coverPictures(true);
  sounds.removeSound("hintSound");
  sounds.removeSound("TickTock");
  tickAdded = false;
  game_.showTimeOutOffer();
}

void LevelPlay::standStill() {
  if (timer) timer->stop();
  if (hintGlowTimer) hintGlowTimer->stop();
}

}  // namespace glimmer
