#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/play/GameClass.h"

// The level clock: a tenth of a second a tick, the ticking sound in the last
// ten seconds, and what happens when it runs out.

namespace glimmer {

void GameClass::timerfunction() {
  milli -= 1;
  if (milli <= 0) {
    time -= 1;
    milli = 9;
  }
  if (time <= 10 && !tickAdded) {
    SoundManager::callBack().playSound("TickTock", true);
    tickAdded = true;
  }
  showClock();
  if (time <= 0) timeOut();
}

void GameClass::showClock() {
  if (!bg) return;
  auto txt = hudText("timer_txt");
  if (time <= 99)
    txt->setText(std::to_string(time) + "." + std::to_string(milli));
  else
    txt->setText(std::to_string(time));
  if (time <= 1) txt->setText("0." + std::to_string(milli));
}

void GameClass::timeOut() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  run().AndroidStates = "TIMEOUT";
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
  sounds.removeSound("hintSound");
  sounds.removeSound("TickTock");
  tickAdded = false;
  showTimeOutOffer();
}

}  // namespace glimmer
