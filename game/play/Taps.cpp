#include <algorithm>

#include "game/assets/SoundManager.h"
#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/play/PlayHost.h"
#include "game/rules/FingerTaps.h"
#include "game/rules/PlayRules.h"
#include "game/rules/Saturating.h"
#include "game/state/Document.h"
#include "game/state/GameContext.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"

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

double LevelPlay::fingerReach() const {
  // The game fills the device's screen: its size says how many of the
  // screen's pixels a stage pixel takes, its density how many make a fingertip.
  const Device& device = document().context().services.device;
  return rules::fingerSide(device.dpi(),
                           rules::stageScale(device.pixelWidth(), device.pixelHeight()));
}

void LevelPlay::OnPictureTap(Event& e) {
  auto* tap = dynamic_cast<PointerEvent*>(&e);
  auto* target = dynamic_cast<DisplayObject*>(e.currentTarget());
  if (!bg || !target) return;
  // A miss waiting on a double tap counts before whatever this tap does.
  if (zoom) zoom->settleMiss();
  // Where the tap fell on the stage; a click without a place is one at the
  // centre of what it was sent to.
  Point at{tap ? tap->stageX : 0, tap ? tap->stageY : 0};
  if (!tap)
    if (auto box = target->getBounds(target->stage())) at = box->center();
  // Both spots of every difference still to find, in stage pixels, which
  // is where a finger is measured.
  std::vector<DisplayObject*> spots;
  std::vector<Rect> boxes;
  for (const auto& diff : DifferenceMCArr) {
    if (!diff->visible) continue;
    auto fields = splitName(diff->name);
    auto twin = levelChild("invi_" + (fields.size() > 2 ? fields[1] + "_" + fields[2] : ""));
    for (DisplayObject* spot :
         {static_cast<DisplayObject*>(diff.get()), static_cast<DisplayObject*>(twin.get())}) {
      if (!spot || !spot->visible) continue;
      if (auto box = spot->getBounds(spot->stage())) spots.push_back(spot), boxes.push_back(*box);
    }
  }
  if (auto i = rules::spotTapped(boxes, at, fingerReach())) {
    OnRightTouch(*spots[*i]);
  } else if (!zoom || !zoom->holdMiss([this, at] {
               // Come due after the last find, or the clock's end, it costs nothing.
               if (differenceCOunter < counterlimit && !timeOver) missAt(at);
             })) {
    OnWrongTouch(e);
  }
}

void LevelPlay::OnRightTouch(DisplayObject& spot) {
  auto& doc = document();
  DisplayObject* item = &spot;
  if (!bg) return;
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

void LevelPlay::OnWrongTouch(Event& e) {
  auto* tap = dynamic_cast<PointerEvent*>(&e);
  missAt(tap ? std::optional<Point>(Point{tap->stageX, tap->stageY}) : std::nullopt);
}

void LevelPlay::missAt(std::optional<Point> stagePoint) {
  stopGlowHint();
  auto& sounds = SoundManager::callBack();
  sounds.removeSound("WrongTouch");
  sounds.playSound("WrongTouch", false);
  time -= rules::kMissPenaltySeconds;
  Point at = stagePoint ? layer().globalToLocal(*stagePoint) : Point{};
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
    if (auto* locks = run().currentLevelLocks())
      (*locks)[static_cast<std::size_t>(run().levelNO) + 1] = false;
  }
  doc.flushSaveData();
  game_.requestScreen("LevelWin");
  TimerPaused = false;
}

}  // namespace glimmer
