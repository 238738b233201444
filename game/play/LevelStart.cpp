#include "game/app/DocumentClass.h"
#include "game/flow/Screen.h"
#include "game/flow/Slots.h"
#include "game/play/GameClass.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"

// A level's start: the picture, the 3-2-1 countdown, the withholding of three
// differences and the arming of the taps; and the end of a play, which drops
// everything the play started.

namespace glimmer {

namespace {
constexpr double kCentreX = 533, kCentreY = 400;
constexpr int kCountdownTicks = 3;
}  // namespace

std::shared_ptr<MovieClip> GameClass::levelChild(const std::string& n) const {
  return bg->get<MovieClip>(n);
}

std::shared_ptr<TextField> GameClass::hudText(const std::string& n) const {
  return bg->get<TextField>(n);
}

Point GameClass::centreInPicture(const DisplayObject& item) const {
  // The generated art puts every item's registration point at the picture's
  // origin, so the item's place is the centre of what it draws.
  auto box = item.getBounds(bg.get());
  return box ? box->center() : Point{item.x, item.y};
}

std::string GameClass::levelCode() const {
  return run().countryNO == 1 ? "KOLT" : "ZUV";
}

std::shared_ptr<MovieClip> GameClass::levelPicture() const {
  auto picture = document().library().create("backgroundimg" + std::to_string(run().countryNO));
  picture->x = kCentreX, picture->y = kCentreY;
  return picture;
}

void GameClass::buildLevelPicture() {
  if (bg) removeLevelPicture();
  bg = levelPicture();
  addChild(bg);
}

void GameClass::removeLevelPicture() {
  endPlay();
  if (!bg) return;
  clearSlot(bg);
  document().context().services.device.collectGarbage();
}

void GameClass::discardClock() {
  if (timer) {
    timer->stop();
    timer->reset();
  }
  timerListener_.remove();
  timer.reset();
}

void GameClass::endPlay() {
  // Dropping a timer cancels what it still had to do: a countdown that would
  // arm a picture no longer shown, a tutorial slide, the idle wait.
  discardClock();
  TutorialTimer.reset();
  hintGlowTimer.reset();
  if (tutorialRunning) WinTimer.reset();
  clearSlot(countdown);
  clearSlot(tutorialPanel);
  pauseAhead.clear();
  tutorialRunning = false;
  hint.reset();
  hintTarget = 0;
}

std::shared_ptr<MovieClip> GameClass::createEffect(const std::string& className, std::uint32_t tint,
                                                   bool recolour) {
  auto clip = document().library().create(className);
  clip->mouseEnabled = false;  // effects lie over the picture without taking its taps
  clip->mouseChildren = false;
  if (recolour) clip->colorTransform = ColorTransform::tint(tint);
  clip->visible = false;
  // An effect plays once through and rests on its last frame.
  MovieClip* raw = clip.get();
  clip->addFrameScript(clip->totalFrames(), [raw] { raw->stop(); });
  addChild(clip);
  return clip;
}

void GameClass::playEffect(const std::shared_ptr<MovieClip>& fx,
                           const std::shared_ptr<MovieClip>& shade, Point at) {
  for (const auto& clip : {shade, fx}) {
    if (!clip) continue;
    clip->x = at.x, clip->y = at.y;
    clip->visible = true;
    clip->gotoAndPlay(1);
  }
}

void GameClass::StartGame() {
  auto& doc = document();
  // What an earlier play of this controller left running goes first.
  endPlay();
  for (auto* old : {&glow, &rglow, &anim5, &glowShade, &rglowShade}) clearSlot(*old);
  // The clock is made stopped; arming starts it.
  timer = Timer::create(stage()->clock(), 100, 0);
  timerListener_ = timer->addEventListener(events::kTimer, [this](Event&) { timerfunction(); });
  if (run().countryNO == 1 && run().levelNO == 1 && !doc.IsTutorialComplete) {
    startTutorial();
    return;
  }
  run().AndroidStates = "INGAME_SCREEN";
  countdown = doc.library().create("countDown");
  bg->get<Container>("counterMc")->addChild(countdown);
  countdown->gotoAndPlay(1);
  TutorialTimer = Timer::create(stage()->clock(), 1000, kCountdownTicks);
  TutorialTimer->addEventListener(events::kTimerComplete, [this](Event&) { gameStarting(); });
  // At the countdown's first step the pause screen and its mute control are
  // made and announced to the stage, whose pixels are then made ahead: the
  // first pause draws nothing new.
  TutorialTimer->addEventListener(events::kTimer, [this](Event&) {
    if (!pauseAhead.empty()) return;
    auto& library = document().library();
    pauseAhead = {library.create("PauseScreen"), library.create("VolumeControl")};
    for (const auto& ahead : pauseAhead) stage()->announce(ahead);
  });
  TutorialTimer->start();
  doc.totalScore = 0;
  time = 100;
  const std::string level = std::to_string(run().levelNO);
  if (run().countryNO == 1) {
    doc.analytics().logEvent("Start Screen - KOLT", {});
    doc.analytics().logEvent("KOLT Start Level : " + level, {});
  } else {
    doc.analytics().logEvent("Start Screen - ZUV", {});
    doc.analytics().logEvent("ZUV Start Level :" + level, {});
  }
  const auto [drawn, withheldCount] = levelDiffTable[static_cast<std::size_t>(run().levelNO)];
  HintPause = false;
  tickAdded = false;  // a new clock has not reached its last ten seconds
  differenceCOunter = 0;
  counterlimit = drawn - withheldCount;
  DifferenceMCArr.clear();
  // Each twinkle has a dark halo beneath it, so it reads on snow and white
  // walls as well as on dark ground; the flat recolouring is the twinkle's only.
  glowShade = createEffect("GlitterShade", 0, false);
  glow = createEffect("Glitter", 0xFFFFFF, true);
  rglowShade = createEffect("RedGlitterShade", 0, false);
  rglow = createEffect("RedGlitter", 0xFF0000, true);
  anim5 = createEffect("Minus5", 0, false);
  bg->gotoAndStop(run().levelNO + 2);
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  hudText("difference_txt")->setText("0");
  hudText("total_txt")->setText("/ " + std::to_string(counterlimit));
  hudText("timer_txt")->visible = true;
  hudText("hint_txt")->setText(DocumentClass::countText(doc.Hints));
  // Enabled but not yet wired: the pause button answers once the level is armed.
  bg->get<Button>("pauseMc/pause_btn")->enabled = true;
  doc.isPause = true;
  withholdDifferences(drawn, withheldCount);
}

void GameClass::withholdDifferences(int drawn, int count) {
  // Drawing without replacement makes every set of `count` equally likely.
  std::vector<int> list;
  for (int k = 1; k <= drawn; ++k) list.push_back(k);
  withheld.clear();
  for (int i = 0; i < count; ++i) {
    int r = randomRange(0, static_cast<int>(list.size()) - 1);
    int k = list[static_cast<std::size_t>(r)];
    std::string suffix = std::to_string(run().levelNO) + "_" + std::to_string(k);
    levelChild("difference_" + suffix)->visible = false;
    levelChild("invi_" + suffix)->visible = false;
    withheld.push_back(k);
    list.erase(list.begin() + r);
  }
}

void GameClass::armDifferences(int drawn) {
  for (int k = 1; k <= drawn; ++k) {
    std::string suffix = std::to_string(run().levelNO) + "_" + std::to_string(k);
    auto diff = levelChild("difference_" + suffix);
    if (!diff->visible) continue;
    DifferenceMCArr.push_back(diff);
    auto twin = levelChild("invi_" + suffix);
    // The clip's children own these listeners; they capture the controller,
    // which outlives every level clip, and nothing that keeps the clip alive.
    diff->addEventListener(events::kClick, [this](Event& e) { OnRightTouch(e); });
    twin->addEventListener(events::kClick, [this](Event& e) { OnRightTouch(e); });
  }
}

void GameClass::gameStarting() {
  auto& doc = document();
  armDifferences(levelDiffTable[static_cast<std::size_t>(run().levelNO)][0]);
  clearSlot(countdown);
  if (auto t = std::move(TutorialTimer)) t->reset();
  levelChild("level" + std::to_string(run().levelNO) + "_bg")
      ->addEventListener(events::kClick, [this](Event& e) { OnWrongTouch(e); });
  bg->child("hint_btn")->addEventListener(events::kClick, [this](Event&) { ShowHint(); });
  bg->child("pauseMc/pause_btn")->addEventListener(events::kClick, [this](Event&) { PauseGame(); });
  doc.isPause = true;
  if (timer) timer->start();
  TimerPaused = false;
  startIdleWait();
}

}  // namespace glimmer
