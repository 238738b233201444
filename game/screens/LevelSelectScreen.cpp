/*
 * Shows a chapter's levels on a sliding strip and starts the one tapped. init wires the paging
 * listeners, picks the strip's frame for the chapter, places the page holding run().levelNO and
 * then draws each level's lock and stars. Swipes and arrows meet in nextPage and previousPage,
 * which start a slide; Counter, the arrows and the page mark change when that slide ends. Leaving
 * for a level or the chapter screen first calls stopPaging, then requests the new screen and
 * removes this one.
 */
#include "game/screens/LevelSelectScreen.h"

#include "game/rules/Design.h"
#include "game/screens/Controls.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchInput.h"

namespace glimmer {

std::shared_ptr<MovieClip> LevelSelectScreen::clip(const std::string& path) const {
  return part<MovieClip>(path);
}

void LevelSelectScreen::addedtoStage() {
  init();
}

void LevelSelectScreen::init() {
  // Swipes on the strip need gesture recognition; it stays on afterwards.
  doc().context().touch.setMode(InputMode::Gesture);
  strip_ = clip("swap_mc");
  swipe_ = strip_->addEventListener(events::kGestureSwipe, [this](Event& e) {
    if (auto* g = dynamic_cast<GestureEvent*>(&e)) onSwipe(g->offsetX);
  });
  onTap("cntry_slct", [this] {
    stopPaging();
    auto& g = game();
    g.requestScreen("CountrySelection");
    g.removeLevelSelect();
  });
  // The paging listeners are kept in members so that stopPaging can remove them before the screen
  // leaves.
  right_ =
      part("right_indicator")->addEventListener(events::kClick, [this](Event&) { nextPage(); });
  left_ =
      part("left_indicator")->addEventListener(events::kClick, [this](Event&) { previousPage(); });
  onTap("coinPackBtn", [this] {
    doc().analytics().logEvent("Open Store",
                               {{"Source", run().countryNO == 1 ? "Level select screen - KOLT"
                                                                : " Level select screen - ZUV"}});
    run().AndroidStates = BackState::COIN_SCREEN_LEVELSELECTION;
    game().requestScreen("coinPackScreen");
  });
  // The store hub and the settings open over this screen; closing them
  // brings a new level screen.
  onTap("buy_btn", [this] {
    run().AndroidStates = BackState::BUY_SCREEN_LEVELSELECT;
    game().requestScreen("BuyScreen1");
  });
  onTap("settings_btn", [this] {
    run().AndroidStates = BackState::SETTING_SCREEN_LEVELSELECT;
    game().requestScreen("SettingScreen");
  });
  updateCoins();
  strip_->gotoAndStop(run().countryNO == 2 ? 2 : 1);
  x = design::kCentreX, y = design::kCentreY;
  // Needs strip_, set above, and levelNO, which the chapter screen resets to 1 so that a newly
  // chosen chapter opens on page 0.
  showEntryPage();
  drawLevels();
}

void LevelSelectScreen::updateCoins() {
  showCoins("coin_txt", doc().finalCoins);
}

void LevelSelectScreen::showEntryPage() {
  const int level = run().levelNO;
  if (level < 1 || level > 25) return;  // the strip stays as drawn
  // Nine levels to a page: level 9 gives 8 / 9 = 0, level 10 gives 1, and level 25 gives 24 / 9 =
  // 2.
  const int page = (level - 1) / 9;
  strip_->x = kPageX[static_cast<std::size_t>(page)];
  Counter = page;
  showArrows();
  showMark(page + 1, false);
}

// Lock and star lists are indexed by the level number itself, so slot 0 is not read here. A
// missing lock list or entry draws the level as locked.
void LevelSelectScreen::drawLevels() {
  const auto country = static_cast<std::size_t>(run().countryNO);
  const std::vector<bool>* locks = run().currentLevelLocks();
  const auto& stars = doc().starLevelArray;
  for (int k = 1; k <= 25; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    auto button = strip_->get<Button>("level_" + std::to_string(k));
    const bool open = locks && slot < locks->size() && !(*locks)[slot];
    if (!open) {
      button->gotoAndStop(2);
      button->enabled = false;
      button->useHandCursor = false;
      // Locked buttons get no listeners at all, besides being disabled.
      continue;
    }
    button->enabled = true;
    button->useHandCursor = true;
    button->addEventListener(events::kClick, [this, k](Event&) { chooseLevel(k); });
    // A finger rests a tenth of a second or so on a button, and a mouse
    // pointer comes over it before it clicks: time enough to draw the
    // level's picture before the tap or the click ends.
    for (const char* type : {events::kPointerDown, events::kPointerOver})
      button->addEventListener(type, [this, k](Event&) { game().announceLevelStart(k); });
    button->gotoAndStop(1);
    for (int s = 1; s <= 3; ++s)
      button->get<MovieClip>("star_" + std::to_string(s))->gotoAndStop(1);
    // A level without a star entry counts as 0; the loop below lights at most the three stars
    // drawn.
    star = country < stars.size() && slot < stars[country].size() ? stars[country][slot] : 0;
    for (int s = 1; s <= star && s <= 3; ++s)
      button->get<MovieClip>("star_" + std::to_string(s))->gotoAndStop(2);
  }
}

// Offset -1 moves forward and 1 moves back; other values, such as a swipe without a sideways part,
// are ignored.
void LevelSelectScreen::onSwipe(int direction) {
  if (direction == -1) {
    nextPage();
  } else if (direction == 1) {
    previousPage();
  }
}

void LevelSelectScreen::nextPage() {
  // The limit stops paging on the last page: from 1475 the strip goes to 195, then to -1085, which
  // is below -800. Moves during a slide are dropped, since a start from a halfway x would leave
  // the strip between pages.
  if (strip_->x > -800 && !sliding()) slide(strip_->x - kPageShift, +1);
}

void LevelSelectScreen::previousPage() {
  // The mirror of nextPage: from -1086 the strip goes to 194, then to 1474, where the limit of
  // 1000 ends it.
  if (strip_->x < 1000 && !sliding()) slide(strip_->x + kPageShift, -1);
}

// step is carried to slideEnded, so Counter keeps the old page while the strip moves.
void LevelSelectScreen::slide(double to, int step) {
  std::weak_ptr<MovieClip> strip = strip_;
  tween_ = Tween::start(
      stage()->clock(),
      [strip](double v) {
        if (auto s = strip.lock()) s->x = v;
      },
      strip_->x, to, kSlideMs, easing::quadOut);
  slideEnd_ =
      tween_->addEventListener(events::kMotionFinish, [this, step](Event&) { slideEnded(step); });
}

void LevelSelectScreen::slideEnded(int step) {
  if (tween_) tween_->stop();
  Counter += step;
  showArrows();
  // The marks exist for pages 0 to 2 only, numbered from 1.
  if (Counter >= 0 && Counter <= 2) showMark(Counter + 1, true);
}

void LevelSelectScreen::showArrows() {
  // An arrow shows only where it leads somewhere: none before the first page
  // or past the last.
  part("left_indicator")->visible = Counter > 0;
  part("right_indicator")->visible = Counter < static_cast<int>(kPageX.size()) - 1;
}

void LevelSelectScreen::showMark(int n, bool hideFourth) {
  for (int m = 1; m <= 3; ++m) part("navigator_" + std::to_string(m))->visible = m == n;
  if (hideFourth) part("navigator_4")->visible = false;
}

void LevelSelectScreen::chooseLevel(int level) {
  stopPaging();
  // The level is stored before the request, because the route runs before requestScreen returns.
  run().levelNO = level;
  auto& g = game();
  g.requestScreen("GameScreen");
  g.removeLevelSelect();
}

void LevelSelectScreen::stopPaging() {
  swipe_.remove();
  left_.remove();
  right_.remove();
}

}  // namespace glimmer
