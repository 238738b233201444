#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "game/play/PlayHost.h"
#include "game/rules/Design.h"
#include "game/rules/NumberText.h"
#include "game/rules/PlayRules.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

// A level's start: the picture, the 3-2-1 countdown, the withholding of three
// differences and the arming of the taps; and the end of a play, which drops
// everything the play started.

namespace glimmer {

namespace {
constexpr int kCountdownTicks = 3;

// The zoom of a level's two pictures, with everything that stands on them;
// none for a picture not drawn as a level is.
std::unique_ptr<PictureZoom> zoomFor(MovieClip& bg, int level, int drawn) {
  auto ground = bg.find<Container>("level" + std::to_string(level) + "_bg");
  if (!ground) return nullptr;
  auto left = ground->findPath("picture_left"), right = ground->findPath("picture_right");
  if (!left || !right) return nullptr;
  auto zoom = std::make_unique<PictureZoom>(bg, left, right);
  // The line between the pictures stays whole over a zoomed picture's edge.
  for (const auto& part : ground->children())
    if (part != left && part != right)
      if (auto line = part->getBounds(&bg)) zoom->keepClear(*line);
  zoom->listenOn(*ground);
  for (int k = 1; k <= drawn; ++k) {
    const std::string suffix = std::to_string(level) + "_" + std::to_string(k);
    for (const std::string& name : {"difference_" + suffix, "invi_" + suffix}) {
      auto spot = bg.findPath(name);
      if (!spot) continue;
      zoom->follow(spot);
      zoom->listenOn(*spot);
    }
  }
  return zoom;
}
}  // namespace

std::shared_ptr<MovieClip> LevelPlay::levelChild(const std::string& n) const {
  return bg->get<MovieClip>(n);
}

std::shared_ptr<TextField> LevelPlay::hudText(const std::string& n) const {
  return bg->get<TextField>(n);
}

Point LevelPlay::centreInPicture(const DisplayObject& item) const {
  // The generated art puts every item's registration point at the picture's
  // origin, so the item's place is the centre of what it draws.
  auto box = item.getBounds(bg.get());
  return box ? box->center() : Point{item.x, item.y};
}

LevelPlay::LevelPlay(PlayHost& game, std::shared_ptr<MovieClip> picture)
    : bg(std::move(picture)), game_(game) {
  layer().addChild(bg);
}

LevelPlay::~LevelPlay() {
  // Dropping a timer cancels what it still had to do: a countdown that would
  // arm a picture no longer shown, a tutorial slide, the idle wait, the
  // tutorial's closing delay.
  discardClock();
  zoom.reset();  // puts the pictures back as they were, while they are still here
  TutorialTimer.reset();
  hintGlowTimer.reset();
  closingDelay.reset();
  for (auto* clip : {&countdown, &glow, &rglow, &anim5, &glowShade, &rglowShade, &hint})
    clearSlot(*clip);
  clearSlot(tutorialPanel);
  clearSlot(bg);
}

Document& LevelPlay::document() const {
  return game_.document();
}

MovieClip& LevelPlay::layer() const {
  return game_.playLayer();
}

void LevelPlay::discardClock() {
  if (timer) {
    timer->stop();
    timer->reset();
  }
  timerListener_.remove();
  timer.reset();
}

std::shared_ptr<MovieClip> LevelPlay::createEffect(const std::string& className, std::uint32_t tint,
                                                   bool recolour) {
  auto clip = document().library().create(className);
  clip->mouseEnabled = false;  // effects lie over the picture without taking its taps
  clip->mouseChildren = false;
  if (recolour) clip->colorTransform = ColorTransform::tint(tint);
  clip->visible = false;
  // An effect plays once through and rests on its last frame.
  MovieClip* raw = clip.get();
  clip->addFrameScript(clip->totalFrames(), [raw] { raw->stop(); });
  layer().addChild(clip);
  return clip;
}

void LevelPlay::playEffect(const std::shared_ptr<MovieClip>& fx,
                           const std::shared_ptr<MovieClip>& shade, Point at) {
  for (const auto& clip : {shade, fx}) {
    if (!clip) continue;
    clip->x = at.x, clip->y = at.y;
    clip->visible = true;
    clip->gotoAndPlay(1);
  }
}

void LevelPlay::readStartArt(const SymbolLibrary& library) {
  for (const char* name :
       {"countDown", "GlitterShade", "Glitter", "RedGlitterShade", "RedGlitter", "Minus5"})
    (void)library.create(name);
}

void LevelPlay::StartGame() {
  auto& doc = document();
  // The clock is made stopped; arming starts it.
  timer = Timer::create(layer().stage()->clock(), 100, 0);
  timerListener_ = timer->addEventListener(events::kTimer, [this](Event&) { timerfunction(); });
  if (run().countryNO == 1 && run().levelNO == 1 && !doc.IsTutorialComplete) {
    startTutorial();
    return;
  }
  run().AndroidStates = BackState::INGAME_SCREEN;
  countdown = doc.library().create("countDown");
  bg->get<Container>("counterMc")->addChild(countdown);
  countdown->gotoAndPlay(1);
  TutorialTimer = Timer::create(layer().stage()->clock(), 1000, kCountdownTicks);
  TutorialTimer->addEventListener(events::kTimerComplete, [this](Event&) { gameStarting(); });
  // At the countdown's first step the pause screen and its mute control are
  // made and announced to the stage, whose pixels are then made ahead: the
  // first pause draws nothing new.
  TutorialTimer->addEventListener(events::kTimer, [this](Event&) {
    if (!pauseAhead.empty()) return;
    auto& library = document().library();
    pauseAhead = {library.create("PauseScreen"), library.create("VolumeControl")};
    for (const auto& ahead : pauseAhead) layer().stage()->announce(ahead);
  });
  TutorialTimer->start();
  doc.totalScore = 0;
  time = rules::kLevelSeconds;
  const std::string level = std::to_string(run().levelNO);
  if (run().countryNO == 1) {
    doc.analytics().logEvent("Start Screen - KOLT", {});
    doc.analytics().logEvent("KOLT Start Level : " + level, {});
  } else {
    doc.analytics().logEvent("Start Screen - ZUV", {});
    doc.analytics().logEvent("ZUV Start Level :" + level, {});
  }
  const int drawn = rules::kDrawnDifferences, withheldCount = rules::kWithheldDifferences;
  HintPause = false;
  tickAdded = false;  // a new clock has not reached its last ten seconds
  differenceCOunter = 0;
  run().lastPlay = {};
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
  hudText("hint_txt")->setText(countText(doc.Hints));
  // Enabled but not yet wired: the pause button answers once the level is armed.
  bg->get<Button>("pauseMc/pause_btn")->enabled = true;
  doc.isPause = true;
  withholdDifferences(drawn, withheldCount);
  zoom.reset();  // a start over the same picture takes it as it is at 1x
  zoom = zoomFor(*bg, run().levelNO, drawn);
}

void LevelPlay::withholdDifferences(int drawn, int count) {
  // Drawing without replacement makes every set of `count` equally likely.
  std::vector<int> list;
  for (int k = 1; k <= drawn; ++k) list.push_back(k);
  withheld.clear();
  for (int i = 0; i < count; ++i) {
    int r = game_.randomRange(0, static_cast<int>(list.size()) - 1);
    int k = list[static_cast<std::size_t>(r)];
    std::string suffix = std::to_string(run().levelNO) + "_" + std::to_string(k);
    levelChild("difference_" + suffix)->visible = false;
    levelChild("invi_" + suffix)->visible = false;
    withheld.push_back(k);
    run().lastPlay.withheld.push_back(k);
    list.erase(list.begin() + r);
  }
}

void LevelPlay::armDifferences(int drawn) {
  for (int k = 1; k <= drawn; ++k) {
    std::string suffix = std::to_string(run().levelNO) + "_" + std::to_string(k);
    auto diff = levelChild("difference_" + suffix);
    if (!diff->visible) continue;
    DifferenceMCArr.push_back(diff);
    auto twin = levelChild("invi_" + suffix);
    // The clip's children own these listeners; they capture the controller,
    // which outlives every level clip, and nothing that keeps the clip alive.
    diff->addEventListener(events::kClick, [this](Event& e) { OnPictureTap(e); });
    twin->addEventListener(events::kClick, [this](Event& e) { OnPictureTap(e); });
  }
}

void LevelPlay::gameStarting() {
  auto& doc = document();
  armDifferences(rules::kDrawnDifferences);
  clearSlot(countdown);
  if (auto t = std::move(TutorialTimer)) t->reset();
  levelChild("level" + std::to_string(run().levelNO) + "_bg")
      ->addEventListener(events::kClick, [this](Event& e) { OnPictureTap(e); });
  bg->child("hint_btn")->addEventListener(events::kClick, [this](Event&) { ShowHint(); });
  bg->child("pauseMc/pause_btn")->addEventListener(events::kClick, [this](Event&) {
    game_.PauseGame();
  });
  doc.isPause = true;
  if (timer) timer->start();
  TimerPaused = false;
  startIdleWait();
}

}  // namespace glimmer
