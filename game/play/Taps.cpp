#include <algorithm>

#include "game/assets/SoundManager.h"
#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/play/PlayHost.h"
#include "game/rules/PlayRules.h"
#include "game/rules/Saturating.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"

// Taps on the pictures: a find, a miss, and the level's completion at the
// last find.

namespace glimmer {

namespace {

// The fields of a name split at runs of underscores: "difference_12_7" gives
// "difference", "12", "7".
std::vector<std::string> splitName(const std::string& name) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : name) {
    if (c == '_') {
      if (!cur.empty()) parts.push_back(cur), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

}  // namespace

void LevelPlay::OnRightTouch(Event& e) {
  auto& doc = document();
  auto* item = dynamic_cast<DisplayObject*>(e.currentTarget());
  if (!item || !bg) return;
  // Misses inside one tick can take the clock to 0 or below before the tick
  // that times the level out; a find then would win with a negative score.
  if (time <= 0 || differenceCOunter >= counterlimit) return;
  stopGlowHint();
  auto& sounds = SoundManager::callBack();
  sounds.removeSound("RightTouch");
  sounds.playSound("RightTouch", false);
  auto fields = splitName(item->name);
  const std::string k = fields.size() > 2 ? fields[2] : "";
  playEffect(glow, glowShade, layer().globalToLocal(bg->localToGlobal(centreInPicture(*item))));
  // A marker goes with any find, whichever difference it pointed at.
  if (hint) {
    sounds.removeSound("hintSound");
    removeMarker();
  }
  // Both spots leave play; a later tap there lands on the picture.
  const std::string suffix = std::to_string(run().levelNO) + "_" + k;
  const bool tappedDifference = item->name.compare(0, 10, "difference") == 0;
  auto counterpart = levelChild((tappedDifference ? "invi_" : "difference_") + suffix);
  ringFound(*item);
  ringFound(*counterpart);
  item->visible = false;
  counterpart->visible = false;
  ++differenceCOunter;
  run().lastPlay.found = differenceCOunter;
  hudText("difference_txt")->setText(std::to_string(differenceCOunter));
  doc.score = rules::findScore(time);
  doc.totalScore = saturatingAdd(doc.totalScore, static_cast<std::int64_t>(doc.score));
  if (differenceCOunter >= counterlimit) levelComplete();
}

void LevelPlay::ringFound(const DisplayObject& spot) {
  // Found spots stay ringed on both pictures for the rest of the play, so a
  // player sees what is done once the twinkle has gone. The ring lives in
  // the picture, and goes with it.
  constexpr double kRingDiameter = 100, kMinScale = 0.45, kMaxScale = 1.6;
  auto box = spot.getBounds(bg.get());
  if (!box) return;
  auto ring = document().library().create("FoundRing");
  ring->name = "foundRing";
  ring->mouseEnabled = false;
  ring->mouseChildren = false;
  const double across = std::max(box->width, box->height) + 16;
  ring->scaleX = ring->scaleY = std::clamp(across / kRingDiameter, kMinScale, kMaxScale);
  const Point at = box->center();
  ring->x = at.x, ring->y = at.y;
  MovieClip* raw = ring.get();
  ring->addFrameScript(ring->totalFrames(), [raw] { raw->stop(); });
  bg->addChild(ring);
  if (zoom) zoom->followBeside(ring, spot);
  ring->gotoAndPlay(1);
}

void LevelPlay::OnWrongTouch(Event& e) {
  stopGlowHint();
  auto* tap = dynamic_cast<PointerEvent*>(&e);
  auto& sounds = SoundManager::callBack();
  sounds.removeSound("WrongTouch");
  sounds.playSound("WrongTouch", false);
  time -= rules::kMissPenaltySeconds;
  Point at = tap ? layer().globalToLocal({tap->stageX, tap->stageY}) : Point{};
  playEffect(rglow, rglowShade, at);
  playEffect(anim5, nullptr, at);
}

void LevelPlay::levelComplete() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  doc.totalScore = saturatingAdd(doc.totalScore, rules::kCompletionBonus);
  bg->get<Button>("pauseMc/pause_btn")->enabled = false;
  doc.isPause = false;
  sounds.removeSound("TickTock");
  tickAdded = false;
  if (timer) timer->stop();
  TimerPaused = true;
  const rules::Award award = rules::awardFor(time);
  doc.star = award.stars, doc.coins = award.coins;
  doc.finalCoins = saturatingAdd(doc.finalCoins, static_cast<std::int64_t>(doc.coins));
  run().winAnimOnce = true;
  doc.flushSaveData();
  auto& best = doc.starLevelArray[static_cast<std::size_t>(run().countryNO)]
                                 [static_cast<std::size_t>(run().levelNO)];
  if (const double kept = rules::bestStars(best, doc.star); kept != best) {
    best = kept;
    doc.flushSaveData();
  }
  discardClock();
  // The glow has nothing left to prompt.
  stopIdleWait();
  hintGlowTimer.reset();
  // What this win opens: the next level, or chapter 2 after chapter 1's last.
  if (run().countryNO == 1 && run().levelNO == 25) {
    run().CountriesArraylock[2] = false;
  } else if (run().levelNO >= 1 && run().levelNO <= 24) {
    if (auto* locks =
            run().levelLockArray(run().countryNameArray[static_cast<std::size_t>(run().countryNO)]))
      (*locks)[static_cast<std::size_t>(run().levelNO) + 1] = false;
  }
  doc.flushSaveData();
  game_.requestScreen("LevelWin");
  TimerPaused = false;
}

}  // namespace glimmer
