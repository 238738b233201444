#include "game/assets/SoundManager.h"
#include "game/play/LevelPlay.h"
#include "game/play/PlayHost.h"
#include "game/rules/NumberText.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "game/services/AchivementManager.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"

// The guided first level: timed slides, a hint the player taps on a slide,
// the one difference of its picture, and a closing panel that leads into the
// real level 1. It runs until it is finished once.

namespace glimmer {

namespace {
constexpr int kTutorialFrame = 2;  // of chapter 1's picture clip
constexpr double kSlideMs = 1000;
constexpr int kSlideTicks = 3;
constexpr double kClosingDelayMs = 1000;
constexpr int kClosingSlide = 6;
constexpr double kPanelX = 495, kPanelY = 482;
}  // namespace

std::optional<int> LevelPlay::tutorialSlide() const {
  if (!tutorialRunning || !bg) return std::nullopt;
  if (tutorialPanel) return kClosingSlide;
  auto slides = bg->find<MovieClip>("tutorial_mc");
  if (!slides || !slides->visible) return std::nullopt;
  return slides->currentFrame();
}

void LevelPlay::startTutorial() {
  auto& doc = document();
  tutorialRunning = true;
  run().AndroidStates = BackState::TUTORIAL_SCREEN;
  doc.analytics().logEvent("Start Screen - KOLT", {});
  doc.analytics().logEvent("KOLT Start Level - 1", {});
  time = 0;
  doc.totalScore = 0;
  bg->gotoAndStop(kTutorialFrame);
  // No pause, and leaving the foreground does not pause it: it is left instead.
  bg->get<Button>("pauseMc/pause_btn")->enabled = false;
  doc.isPause = false;
  bg->get<Button>("hint_btn")->enabled = false;
  // No wrong taps here, so no red glitter and no penalty.
  glowShade = createEffect("GlitterShade", 0, false);
  glow = createEffect("Glitter", 0xFFFFFF, true);
  // Its head-up display tells the truth: one difference to find, the
  // player's own hints, and no clock, since nothing here is timed.
  hudText("difference_txt")->setText("0");
  hudText("total_txt")->setText("/ 1");
  hudText("hint_txt")->setText(countText(doc.Hints));
  hudText("timer_txt")->visible = false;
  bg->get<MovieClip>("tutorial_mc")->gotoAndStop(1);
  doc.analytics().logEvent("Tutorial Slide 1", {});
  TutorialTimer = Timer::create(layer().stage()->clock(), kSlideMs, kSlideTicks);
  TutorialTimer->addEventListener(events::kTimerComplete, [this](Event&) { step1(); });
  TutorialTimer->start();
}

void LevelPlay::nextSlide(int frame, const char* event, void (LevelPlay::*next)()) {
  bg->get<MovieClip>("tutorial_mc")->gotoAndStop(frame);
  if (event) document().analytics().logEvent(event, {});
  TutorialTimer.reset();
  if (!next) return;
  TutorialTimer = Timer::create(layer().stage()->clock(), kSlideMs, kSlideTicks);
  TutorialTimer->addEventListener(events::kTimerComplete,
                                  [this, next](Event&) { (this->*next)(); });
  TutorialTimer->start();
}

void LevelPlay::step1() {
  nextSlide(2, nullptr, &LevelPlay::step2);
}

void LevelPlay::step2() {
  nextSlide(3, "Tutorial Slide 2", &LevelPlay::step3);
}

void LevelPlay::step3() {
  nextSlide(4, "Tutorial Slide 3", nullptr);
  // The slide's own hint button lives on frame 4 and goes with it, so it runs once.
  bg->get<MovieClip>("tutorial_mc")
      ->child("hint_btn")
      ->addEventListener(events::kClick, [this](Event&) { TutorialHint(); });
}

void LevelPlay::TutorialHint() {
  auto slides = bg->get<MovieClip>("tutorial_mc");
  if (slides->currentFrame() != 4) return;
  // A hint that costs nothing: Hints and the achievements stay as they are.
  placeMarker(levelChild("difference_2"), 2);
  slides->gotoAndStop(5);
  document().analytics().logEvent("Tutorial Slide 4", {});
  for (const char* spot : {"difference_2", "invi_2"})
    levelChild(spot)->addEventListener(events::kClick,
                                       [this](Event& e) { onTutorialDifference2(e); });
}

void LevelPlay::onTutorialDifference2(Event& e) {
  auto* item = dynamic_cast<DisplayObject*>(e.currentTarget());
  if (!item || !bg || closingDelay) return;
  playEffect(glow, glowShade, layer().globalToLocal(bg->localToGlobal(centreInPicture(*item))));
  auto& sounds = SoundManager::callBack();
  sounds.removeSound("RightTouch");
  sounds.playSound("RightTouch", false);
  levelChild("difference_2")->visible = false;
  levelChild("invi_2")->visible = false;
  hudText("difference_txt")->setText("1");
  if (hint) {
    sounds.removeSound("hintSound");
    removeMarker();
  }
  document().analytics().logEvent("Tutorial Slide 5", {});
  closingDelay = Timer::create(layer().stage()->clock(), kClosingDelayMs, 1);
  closingDelay->addEventListener(events::kTimerComplete, [this](Event&) { addTcScreen(); });
  closingDelay->start();
}

void LevelPlay::addTcScreen() {
  document().analytics().logEvent("Tutorial Slide 6", {});
  bg->get<MovieClip>("tutorial_mc")->visible = false;
  closingDelay.reset();
  tutorialPanel = std::make_shared<OverlayScreen>(
      document().library(), "TutorialComplete",
      OverlayScreen::Buttons{{"continue_btn", [this] { endTutorial(); }}});
  layer().addChild(tutorialPanel);
  tutorialPanel->x = kPanelX, tutorialPanel->y = kPanelY;
}

void LevelPlay::endTutorial() {
  auto& doc = document();
  doc.FirstTime = false;
  Document::unlockAchievements(Achievement::CompleteTutorial, Document::SaveAfter::ByCaller);
  AchivementManager::completeTutorial();
  doc.IsTutorialComplete = true;
  doc.flushSaveData();
  // Removing the picture ends this play: only the host is used after it.
  PlayHost& host = game_;
  host.removeLevelPicture();
  // Now complete, level 1 starts as an ordinary level, countdown and all.
  host.requestScreen("GameScreen");
}

void LevelPlay::leaveTutorial() {
  // Left early, the tutorial is not recorded: it starts again from its first slide.
  SoundManager::callBack().removeSound("hintSound");
  removeMarker();
  game_.removeLevelPicture();
}

}  // namespace glimmer
