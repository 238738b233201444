#include "game/assets/SoundManager.h"
#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/play/PlayHost.h"
#include "game/rules/NumberText.h"
#include "game/screens/Slots.h"
#include "game/services/AchivementManager.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Stage.h"

// Hints: the hint button, the marker it places on an unfound difference, and
// the glow that prompts a player who has not tapped the pictures for a while.

namespace glimmer {

namespace {
constexpr double kIdleTickMs = 1000;
constexpr int kIdleTicks = 10;
// The marker's animation: it sounds at these frames, and a marker thawed past
// kLastPlayFrame rests on kRestFrame instead of playing on.
constexpr int kSoundFrames[] = {1, 16};
constexpr int kLastPlayFrame = 110, kRestFrame = 120;
}  // namespace

void LevelPlay::ShowHint() {
  auto& doc = document();
  // After the last find the won screen is on its way: nothing is left to mark.
  if (!bg || differenceCOunter >= counterlimit || DifferenceMCArr.empty()) return;
  const std::string level = std::to_string(run().levelNO);
  doc.analytics().logEvent("USE Hints", {{run().levelCode() + " Level ", level}});
  if (doc.Hints > 0) {
    HintFn();
    Document::unlockAchievements(Achievement::UseHints, Document::SaveAfter::ByCaller);
    AchivementManager::useHints();
    doc.Hints = std::max(0.0, doc.Hints - 1);
    doc.flushSaveData();
    hudText("hint_txt")->setText(numberText(doc.Hints));
    if (doc.Hints <= 0)
      doc.analytics().logEvent("Hint Consumption", {{run().levelCode() + " Level :", level}});
    return;
  }
  if (hint) removeMarker();
  HintPause = true;
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  stopIdleWait();
  hudText("hint_txt")->setText("0");
  if (zoom) zoom->settleMiss();  // as at a pause: before the clock stops
  if (timer) timer->stop();
  TimerPaused = true;
  coverPictures(true);
  // The ticking belongs to a running clock; the next tick after play goes on brings it back.
  SoundManager::callBack().removeSound("TickTock");
  tickAdded = false;
  run().AndroidStates = BackState::HINT_BUY_INGAME;
  doc.analytics().logEvent("Open Store", {{"Source", "Hint Button (in game play screen)"}});
  game_.requestScreen("hintPackScreen");
}

void LevelPlay::returnFromHintStore() {
  // Only the hint store the hint button opened goes back into play; any other
  // way off it (the back key, the background) paused the level and cleared this.
  if (timer && HintPause) {
    timer->start();
    TimerPaused = false;
    coverPictures(false);
  }
  HintPause = false;
  if (auto count = bg->find<TextField>("hint_txt")) count->setText(numberText(document().Hints));
}

void LevelPlay::HintFn() {
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  stopIdleWait();
  // Drawing again until an unfound difference comes up makes each equally
  // likely; the caller has made sure one is left.
  for (;;) {
    int r = game_.randomRange(0, static_cast<int>(DifferenceMCArr.size()) - 1);
    auto& entry = DifferenceMCArr[static_cast<std::size_t>(r)];
    if (!entry->visible) continue;
    int k = 0;
    const std::string prefix = "difference_" + std::to_string(run().levelNO) + "_";
    if (entry->name.compare(0, prefix.size(), prefix) == 0)
      k = std::stoi(entry->name.substr(prefix.size()));
    placeMarker(entry, k);
    return;
  }
}

void LevelPlay::placeMarker(const std::shared_ptr<MovieClip>& difference, int k) {
  if (hint) removeMarker();
  auto holder = bg->get<Container>("hintMc");
  auto marker = document().library().create("Hint");
  marker->mouseEnabled = false;  // it points at the spot; the tap belongs to the difference
  marker->mouseChildren = false;
  Point at = holder->globalToLocal(bg->localToGlobal(centreInPicture(*difference)));
  marker->x = at.x, marker->y = at.y;
  for (int frame : kSoundFrames)
    marker->addFrameScript(frame, [] {
      auto& sounds = SoundManager::callBack();
      sounds.removeSound("hintSound");
      sounds.playSound("hintSound", false);
    });
  holder->addChild(marker);
  if (zoom) zoom->followBeside(marker, *difference);
  marker->gotoAndPlay(1);
  hint = marker;
  hintTarget = k;
}

void LevelPlay::removeMarker() {
  if (!hint) return;
  hint->stop();
  clearSlot(hint);
  hintTarget = 0;
}

void LevelPlay::freezeMarker() {
  if (hint) hint->stop();
}

void LevelPlay::thawMarker() {
  if (!hint) return;
  if (hint->currentFrame() <= kLastPlayFrame)
    hint->play();
  else
    hint->gotoAndStop(kRestFrame);
}

void LevelPlay::startIdleWait() {
  hintGlowTimer = Timer::create(layer().stage()->clock(), kIdleTickMs, kIdleTicks);
  hintGlowTimer->addEventListener(events::kTimerComplete, [this](Event&) { glowHint(); });
  hintGlowTimer->start();
}

void LevelPlay::stopIdleWait() {
  if (hintGlowTimer) hintGlowTimer->stop();
}

void LevelPlay::glowHint() {
  if (!bg) return;
  bg->get<MovieClip>("hint_glow")->gotoAndPlay(1);
  stopIdleWait();
}

void LevelPlay::stopGlowHint() {
  if (!bg) return;
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  if (hintGlowTimer) {
    hintGlowTimer->reset();
    hintGlowTimer->start();
  }
}

void LevelPlay::restartIdleWait() {
  if (!hintGlowTimer) return;
  hintGlowTimer->reset();
  hintGlowTimer->start();
}

}  // namespace glimmer
