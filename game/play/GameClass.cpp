/*
 * Runs the game as one controller on the display tree: it shows the opening, swaps screens and
 * plays a level. Screens change through requestScreen, whose event onChangeScreen turns into a new
 * screen in its slot; the remove routines read DocumentClass::AndroidStates to decide what follows
 * a close. A level goes from StartGame through a countdown to gameStarting, then taps and clock
 * ticks lead to levelComplete, or to timeOut and giveUp. Both endings request a result screen. The
 * level methods share bg, time and timer, so bg must be built before StartGame runs.
 */
#include "game/play/GameClass.h"

#include <algorithm>
#include <map>
#include <cmath>

#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/assets/VolumeControl.h"
#include "game/flow/NavigationEvent.h"
#include "game/flow/Screen.h"
#include "game/screens/CountrySelectScreen.h"
#include "game/screens/GameOver.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LevelWin.h"
#include "game/services/AdHelper.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"

namespace glimmer {

namespace {

constexpr double kCentreX = 533, kCentreY = 400;

// The fields of a name split at runs of underscores: "difference_12_7" gives
// "difference", "12", "7".
std::vector<std::string> splitName(const std::string& name) {
  // Empty pieces are dropped, so leading, trailing and doubled underscores add no field: "_a__b"
  // gives "a", "b".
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

// For a level, the number of differences drawn, then the number withheld. Index 0 stays {0, 0}, so
// levelNO indexes the table directly from 1 to 25.
const std::array<std::array<int, 2>, 26> GameClass::levelDiffTable = [] {
  std::array<std::array<int, 2>, 26> t{};
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = {10, 3};
  return t;
}();

// Lets go of the two screens without taking them off the display tree, so it does not replace
// drop(). The country and level numbers restart at 1 because index 0 of their tables stands for no
// country and no level.
void GameClass::resetClassState() {
  countryNO = 1;
  levelNO = 1;
  countryNameArray.clear();
  timer.reset();
  TimerPaused = false;
  winAnimOnce = false;
  LoseOnce = false;
  countryscr.reset();
  levelslct.reset();
}

GameClass::GameClass() {
  name = "game_mc";
  instance_ = this;
  addedListener_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    if (e.target() == this) onAddedTostage();
  });
}

GameClass::~GameClass() {
  // An older controller destroyed after a newer one was built must not clear the newer one's
  // registration.
  if (instance_ == this) instance_ = nullptr;
}

// The cast is unchecked: the controller must be a direct child of the DocumentClass, so nothing
// that reaches document() may run before it is attached or after it is taken off.
DocumentClass& GameClass::document() const { return *static_cast<DocumentClass*>(parent()); }

int GameClass::randomRange(int min, int max) {
  double r = document().random();
  // Both ends are included, given a draw r from 0 up to but not including 1: over 0 to 9, r = 0.57
  // gives floor(5.7) = 5. The caller must not pass an empty range.
  return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

// The controller hears its own event through a listener set in onAddedTostage, so a request made
// before then does not reach onChangeScreen.
void GameClass::requestScreen(const std::string& id) {
  NavigationEvent e(NavigationEvent::CHANGE_SCREEN, {{"id", id}}, true);
  dispatchEvent(e);
}

// Walks the children rather than the slots, so names come out in display order, back to front. A
// filled slot whose screen is off the tree is left out, and so is a child that no slot holds, such
// as an effect clip.
std::vector<std::string> GameClass::liveScreens() const {
  const std::pair<const char*, const DisplayObject*> slots[] = {
      {"teaser", teaser.get()},       {"introscr", introscr.get()},
      {"countryscr", countryscr.get()}, {"levelslct", levelslct.get()},
      {"bg", bg.get()},               {"lvlwin", lvlwin.get()},
      {"gameovr", gameovr.get()},     {"BuyScr", BuyScr.get()},
      {"coinScr", coinScr.get()},     {"hintScr", hintScr.get()},
      {"pauseScr", pauseScr.get()},   {"helpScr", helpScr.get()},
      {"freeCoinScr", freeCoinScr.get()}, {"settingScr", settingScr.get()},
      {"vc", vc.get()},               {"instantScr", instantScr.get()}};
  std::vector<std::string> out;
  for (const auto& child : children())
    for (const auto& [slotName, slot] : slots)
      if (slot && slot == child.get()) out.emplace_back(slotName);
  return out;
}

// ---- Opening sequence -------------------------------------------------------

void GameClass::onAddedTostage() {
  // The empty first entry lets countryNO, which starts at 1, be used as a direct index.
  countryNameArray = {"", "US", "UK", "FR", "IT", "ES"};
  // Five ticks of 1000 ms keep the teaser up for five seconds before addIntro.
  teaserTimer = Timer::create(stage()->clock(), 1000, 5);
  teaser = document().library().create("Teaser");
  teaser->x = kCentreX, teaser->y = kCentreY;
  addChild(teaser);
  teaserListener_ =
      teaserTimer->addEventListener(events::kTimerComplete, [this](Event&) { addIntro(); });
  teaserTimer->start();
  // Joining the tree again must not leave two routers, which would build each requested screen
  // twice.
  changeScreenListener_.remove();
  changeScreenListener_ = addEventListener(NavigationEvent::CHANGE_SCREEN, [this](Event& e) {
    if (auto* nav = dynamic_cast<NavigationEvent*>(&e)) onChangeScreen(*nav);
  });
}

void GameClass::addIntro() {
  teaserListener_.remove();
  teaserTimer->stop();
  teaserTimer->reset();
  teaserTimer.reset();
  if (teaser) removeChild(*teaser);
  teaser.reset();
  showIntro();
}

void GameClass::showIntro() {
  introscr = document().library().create("introScreen");
  introscr->x = kCentreX, introscr->y = kCentreY;
  addChild(introscr);
  SoundManager::callBack().playSound("uiSound", true);
  introscr->child("start_btn")->addEventListener(events::kClick,
                                                [this](Event&) { IntroStartClicked(); });
}

void GameClass::IntroStartClicked() {
  document().analytics().logEvent("Start Game", {});
  // The slot is emptied before the request, so the router already finds no intro in it; the local
  // keeps the clip alive until it is removed, after the chapter screen has been asked for.
  auto intro = std::move(introscr);
  requestScreen("CountrySelection");
  if (intro) removeChild(*intro);
}

void GameClass::addingIntroScreen() {
  // Screens that overlays or the back key may have left under the chapter screen.
  removeLevelWin();
  removeGameOver();
  removeLevelPicture();
  removeLevelSelect();
  showIntro();
  // Pairs with showBanner in the CountrySelection route, so the intro stands without a banner.
  AdHelper::hideBanner();
  DocumentClass::AndroidStates.clear();
}

// ---- Router -----------------------------------------------------------------

namespace {

using StateMap = std::map<std::string, std::string>;

// The state an overlay route sets, by the state its opener left.
const StateMap kHelpStates = {{"SETTING_SCREEN_GAMEOVER", "HELP_SCREEN_GAMEOVER"},
                              {"SETTING_SCREEN_LEVELWIN", "HELP_SCREEN_LEVELWIN"},
                              {"SETTING_SCREEN_CHAPTER", "HELP_SCREEN_CHAPTER"},
                              {"PAUSE_HELP_SCREEN", "INGAME_SCREEN"}};
// HINT_BUY_INGAME has no row: a hint pack opened in that state keeps it, and kHintScreenClose
// turns it into INGAME_SCREEN.
const StateMap kHintPackStates = {{"BUY_SCREEN_CHAPTER", "HINT_BUY_SCREEN"},
                                  {"BUY_SCREEN_PAUSE", "HINT_BUY_PAUSESCREEN"},
                                  {"BUY_SCREEN_LEVELWIN", "HINT_BUY_LEVELWIN"},
                                  {"BUY_SCREEN_GAMEOVER", "HINT_BUY_GAMEOVER"}};
// TIMEOUT has no row, so it outlasts the coin screen and removeCoinScreen can bring the offer
// back.
const StateMap kCoinStates = {{"BUY_SCREEN_CHAPTER", "COIN_BUY_SCREEN"},
                              {"BUY_SCREEN_PAUSE", "COIN_BUY_PAUSESCREEN"},
                              {"BUY_SCREEN_LEVELWIN", "COIN_BUY_LEVELWIN"},
                              {"BUY_SCREEN_GAMEOVER", "COIN_BUY_GAMEOVER"}};
// The keys are the states kCoinStates sets, since this screen opens from the coin screen;
// kFreeCoinClose maps them back.
const StateMap kFreeCoinStates = {{"COIN_BUY_SCREEN", "FREECOIN_BUY_SCREEN"},
                                  {"COIN_BUY_LEVELWIN", "FREECOIN_LEVELWIN_SCREEN"},
                                  {"COIN_BUY_PAUSESCREEN", "FREECOIN_BUY_PAUSESCREEN"},
                                  {"COIN_BUY_GAMEOVER", "FREECOIN_BUY_GAMEOVER"}};

// One lookup, no chaining. A state without a row is kept, so reopening a screen on the way back
// does not lose the trail.
void mapState(const StateMap& map) {
  auto it = map.find(DocumentClass::AndroidStates);
  if (it != map.end()) DocumentClass::AndroidStates = it->second;
}

}  // namespace

// Puts a screen in its slot and on top of the children, first taking the slot's earlier screen off
// so that none stays on the tree without a slot. The slot is filled before addChild, so code run
// by joining the tree finds it set. Both arguments must agree on one T, hence the casts to Screen
// at the calls.
template <class T>
std::shared_ptr<T> GameClass::build(std::shared_ptr<T>& slot, std::shared_ptr<T> screen) {
  if (slot && slot->parent()) slot->parent()->removeChild(*slot);
  slot = std::move(screen);
  addChild(slot);
  return slot;
}

// An unknown id builds nothing but still reaches the full-screen step at the end. Routes whose
// state depends on the opener call mapState before building, while the state still names that
// opener.
void GameClass::onChangeScreen(NavigationEvent& e) {
  const std::string id = e.id();
  auto& sounds = SoundManager::callBack();
  auto& lib = document().library();
  // The close action copies `this` and the member pointer: it runs long after this call's locals,
  // `overlay` among them, are gone.
  auto overlay = [&](std::shared_ptr<Screen>& slot, const char* symbol, const char* close,
                     void (GameClass::*remove)()) {
    build(slot, std::static_pointer_cast<Screen>(std::make_shared<OverlayScreen>(
                    lib, symbol, close, [this, remove] { (this->*remove)(); })));
  };
  if (id == "CountrySelection") {
    DocumentClass::AndroidStates = "CHAPTERSELECT_SCREEN";
    build(countryscr, std::static_pointer_cast<Screen>(std::make_shared<CountrySelectScreen>(lib)));
    AdHelper::showBanner();
  } else if (id == "LevelSelection") {
    // Stops the hint marker and its sound, which would otherwise carry on under the level list.
    removeHintMc();
    DocumentClass::AndroidStates = "LEVELSELECT_SCREEN";
    build(levelslct, std::static_pointer_cast<Screen>(std::make_shared<LevelSelectScreen>(lib)));
  } else if (id == "GameScreen") {
    // StartGame looks up its clips inside bg, so the picture must exist first. A fresh picture
    // also brings back the spots hidden in an earlier play.
    buildLevelPicture();
    sounds.removeAllSounds();
    sounds.playSound("inGame", true);
    StartGame();
    document().analytics().logEvent("Start Screen", {});
  } else if (id == "LevelWin") {
    sounds.removeAllSounds();
    sounds.playSound("uiSound", true);
    DocumentClass::AndroidStates = "LEVELWIN_SCREEN";
    // The outcome is recorded at once; only the screen waits the 600 ms, during which the finished
    // picture stays in view.
    LevelWin::recordOutcome(document());
    WinTimer = Timer::create(stage()->clock(), 600, 1);
    WinTimer->addEventListener(events::kTimer, [this](Event&) { addWinScreen(); });
    WinTimer->start();
  } else if (id == "LevelLose") {
    sounds.removeAllSounds();
    sounds.playSound("uiSound", true);
    // Recorded before GameOver is constructed, so the screen is made with the outcome already in
    // place.
    GameOver::recordOutcome(document());
    DocumentClass::AndroidStates = "GAMEOVER_SCREEN";
    build(gameovr, std::static_pointer_cast<Screen>(std::make_shared<GameOver>(lib)));
    if (hintMarker) {
      hintMarker->stop();
      if (bg && hintMarker->parent()) hintMarker->parent()->removeChild(*hintMarker);
      hintMarker.reset();
    }
  } else if (id == "BuyScreen1") {
    overlay(BuyScr, "buyScreen", "back_btn", &GameClass::removeBuyScreen);
    if (bg && time <= 10) {
      // The tick loop stops with the other sounds, so tickAdded is cleared to let resumeLevel
      // start it again.
      sounds.removeAllSounds();
      tickAdded = false;
    }
  } else if (id == "HelpScreen") {
    // Help opened from pause turns PAUSE_HELP_SCREEN into INGAME_SCREEN, which removeHelp takes as
    // the sign to rebuild the pause screen.
    mapState(kHelpStates);
    overlay(helpScr, "HelpScreen", "back_btn", &GameClass::removeHelpScreen);
    helpScr->x = kCentreX, helpScr->y = kCentreY;
  } else if (id == "SettingScreen") {
    overlay(settingScr, "SettingScreen", "resume_btn", &GameClass::removeSettingScreen);
  } else if (id == "hintPackScreen") {
    mapState(kHintPackStates);
    overlay(hintScr, "hintPackScreen", "back_btn", &GameClass::removeHintScreen);
    document().analytics().logEvent("View Hints Pack", {});
  } else if (id == "coinPackScreen") {
    mapState(kCoinStates);
    overlay(coinScr, "coinPackScreen", "back_btn", &GameClass::removeCoinScreen);
    document().analytics().logEvent("View Coins Pack", {});
  } else if (id == "freeCoinScreen") {
    mapState(kFreeCoinStates);
    overlay(freeCoinScr, "freeCoinScreen", "back_btn", &GameClass::removeFreeCoinScreen);
    document().analytics().logEvent("Free Coin Pack Screen", {});
  }
  // Every request ends by restoring full screen where the device is not immersive.
  auto& device = document().context().services.device;
  if (!device.immersiveMode()) device.setFullScreenInteractive();
}

// ---- Removal routines -------------------------------------------------------

void GameClass::drop(std::shared_ptr<Screen>& slot) {
  // Only this object's own children can be removed here, hence the parent test; the slot is
  // emptied either way.
  if (slot && slot->parent() == this) removeChild(*slot);
  slot.reset();
}

// Clears the overlays in the list and the volume control. settingScr, instantScr and the two
// result screens are not in it, so closing help can uncover the settings again, and closing the
// store can uncover the win or lose screen.
void GameClass::removeAllScreen() {
  for (auto* slot : {&BuyScr, &coinScr, &hintScr, &pauseScr, &helpScr, &freeCoinScr}) {
    if (*slot && (*slot)->parent()) (*slot)->parent()->removeChild(**slot);
    slot->reset();
  }
  removeVolumeControl();
}

void GameClass::removeHelpScreen() { removeHelp(); }

void GameClass::removeHelp() {
  removeAllScreen();
  // removeAllScreen has just taken the volume control away, and the states that lead back to the
  // settings get it again. The INGAME_SCREEN branch drops it once more, because help was opened
  // from pause there.
  createVolumeControl();
  auto& state = DocumentClass::AndroidStates;
  if (state == "HELP_SCREEN_CHAPTER") {
    state = "SETTING_SCREEN_CHAPTER";
  } else if (state == "HELP_SCREEN_LEVELWIN") {
    state = "SETTING_SCREEN_LEVELWIN";
  } else if (state == "HELP_SCREEN_GAMEOVER") {
    state = "SETTING_SCREEN_GAMEOVER";
  } else if (state == "INGAME_SCREEN") {
    removeVolumeControl();
    addingPauseScreen();
  }
}

// The win and lose states have no branch below: their screen is still underneath, and a fresh coin
// text is all it needs.
void GameClass::removeBuyScreen() {
  removeAllScreen();
  // Coins may have been spent on hint packs meanwhile.
  for (auto* result : {&lvlwin, &gameovr})
    if (*result)
      if (auto txt = (*result)->findPath("coin_txt"))
        if (auto field = std::dynamic_pointer_cast<TextField>(txt))
          field->setText(DocumentClass::numberText(document().finalCoins));
  const auto state = DocumentClass::AndroidStates;
  if (state == "BUY_SCREEN_CHAPTER") {
    requestScreen("CountrySelection");
  } else if (state == "BUY_SCREEN_PAUSE") {
    DocumentClass::AndroidStates = "PAUSE_SCREEN";
    addingPauseScreen();
  } else if (state == "BUY_SCREEN_LEVELSELECT") {
    requestScreen("LevelSelection");
  }
}

namespace {
// (state found, state set or null to keep it, screen to request or null).
struct Step {
  const char* found;
  const char* set;
  const char* request;
};

// Compares text, not addresses, and the first match wins. The result points into the table, which
// must outlive it; null means the state has no rule, and the closing routine then leaves it as it
// is.
const Step* findStep(const std::vector<Step>& table, const std::string& state) {
  for (const auto& s : table)
    if (state == s.found) return &s;
  return nullptr;
}

// The first four rows undo kHintPackStates. HINT_BUY_INGAME requests nothing, because the level
// still lies underneath.
const std::vector<Step> kHintScreenClose = {
    {"HINT_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScreen1"},
    {"HINT_BUY_PAUSESCREEN", "BUY_SCREEN_PAUSE", "BuyScreen1"},
    {"HINT_BUY_LEVELWIN", "BUY_SCREEN_LEVELWIN", "BuyScreen1"},
    {"HINT_BUY_GAMEOVER", "BUY_SCREEN_GAMEOVER", "BuyScreen1"},
    {"BUY_SCREEN_GAMEOVER", nullptr, "BuyScreen1"},
    {"COIN_BUY_PAUSESCREEN", nullptr, "BuyScreen1"},
    {"HINT_BUY_INGAME", "INGAME_SCREEN", nullptr},
};

// HINT_BUY_INGAME goes back to the hint pack with its state kept, so closing that screen in turn
// still finds its own row and reaches INGAME_SCREEN.
const std::vector<Step> kCoinScreenClose = {
    {"COIN_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScreen1"},
    {"HINT_BUY_INGAME", nullptr, "hintPackScreen"},
    {"COIN_BUY_PAUSESCREEN", "BUY_SCREEN_PAUSE", "BuyScreen1"},
    {"COIN_BUY_LEVELWIN", "BUY_SCREEN_LEVELWIN", "BuyScreen1"},
    {"COIN_BUY_GAMEOVER", "BUY_SCREEN_GAMEOVER", "BuyScreen1"},
    {"HINT_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScreen1"},
    {"HINT_BUY_LEVELWIN", "BUY_SCREEN_LEVELWIN", "BuyScreen1"},
    {"BUY_SCREEN_GAMEOVER", nullptr, "BuyScreen1"},
    {"HINT_BUY_PAUSESCREEN", "BUY_SCREEN_PAUSE", "BuyScreen1"},
    {"NOCOINS_CHAPTER", "CHAPTERSELECT_SCREEN", "CountrySelection"},
    {"HINT_BUY_GAMEOVER", "BUY_SCREEN_GAMEOVER", "BuyScreen1"},
};

// The rows count on what the coin route does next. HINT_BUY_INGAME is kept there for want of a row
// in kCoinStates, while HINT_BUY_PAUSESCREEN becomes BUY_SCREEN_PAUSE, which the route at once
// maps to COIN_BUY_PAUSESCREEN.
const std::vector<Step> kFreeCoinClose = {
    {"FREECOIN_BUY_SCREEN", "COIN_BUY_SCREEN", "coinPackScreen"},
    {"FREECOIN_BUY_GAMEOVER", "COIN_BUY_GAMEOVER", "coinPackScreen"},
    {"FREECOIN_LEVELWIN_SCREEN", "COIN_BUY_LEVELWIN", "coinPackScreen"},
    {"FREECOIN_BUY_PAUSESCREEN", "COIN_BUY_PAUSESCREEN", "coinPackScreen"},
    {"HINT_BUY_PAUSESCREEN", "BUY_SCREEN_PAUSE", "coinPackScreen"},
    {"HINT_BUY_INGAME", nullptr, "coinPackScreen"},
    {"BUY_SCREEN_GAMEOVER", nullptr, "coinPackScreen"},
    {"HINT_BUY_SCREEN", nullptr, "coinPackScreen"},
    {"COIN_SCREEN_LEVELSELECTION", nullptr, "coinPackScreen"},
    {"TIMEOUT", nullptr, "coinPackScreen"},
    {"COIN_SCREEN_CHAPTER", nullptr, "coinPackScreen"},
    {"NOCOINS_CHAPTER", nullptr, "coinPackScreen"},
    {"BUY_SCREEN_LEVELWIN", nullptr, "coinPackScreen"},
    {"HINT_BUY_LEVELWIN", nullptr, "coinPackScreen"},
    {"HINT_BUY_GAMEOVER", nullptr, "coinPackScreen"},
    {"COIN_BUY_PAUSESCREEN", nullptr, "coinPackScreen"},
};
}  // namespace

void GameClass::removeHintScreen() {
  removeAllScreen();
  if (const Step* s = findStep(kHintScreenClose, DocumentClass::AndroidStates)) {
    // State first, then request: the router maps the state it finds, so the other order would
    // start from the wrong one.
    if (s->set) DocumentClass::AndroidStates = s->set;
    if (s->request) requestScreen(s->request);
  }
}

void GameClass::removeCoinScreen() {
  removeAllScreen();
  if (DocumentClass::AndroidStates == "TIMEOUT") {
    // The time-out offer comes back with the current balance and its buttons.
    showTimeOutStandIn();
    return;
  }
  if (const Step* s = findStep(kCoinScreenClose, DocumentClass::AndroidStates)) {
    if (s->set) DocumentClass::AndroidStates = s->set;
    if (s->request) requestScreen(s->request);
  }
}

// Closing steps one screen back. The way in from the chapter store is BUY_SCREEN_CHAPTER,
// COIN_BUY_SCREEN, FREECOIN_BUY_SCREEN. Closing here sets COIN_BUY_SCREEN, which the coin route
// keeps, and removeCoinScreen then sets BUY_SCREEN_CHAPTER and asks for the store.
void GameClass::removeFreeCoinScreen() {
  removeAllScreen();
  if (const Step* s = findStep(kFreeCoinClose, DocumentClass::AndroidStates)) {
    if (s->set) DocumentClass::AndroidStates = s->set;
    if (s->request) requestScreen(s->request);
  }
}

// Three states ask for a screen to be built again; with another state, closing just uncovers what
// lies beneath.
void GameClass::removeSettingScreen() {
  if (settingScr && settingScr->parent()) settingScr->parent()->removeChild(*settingScr);
  settingScr.reset();
  const auto state = DocumentClass::AndroidStates;
  if (state == "SETTING_SCREEN_CHAPTER") {
    requestScreen("CountrySelection");
  } else if (state == "SETTING_SCREEN_GAMEOVER") {
    requestScreen("LevelLose");
  } else if (state == "SETTING_SCREEN_LEVELSELECT") {
    requestScreen("LevelSelection");
  }
}

// Rebuilds the settings screen from scratch. The state is untouched, so closing the new one still
// leads back to the first opener.
void GameClass::removeSettingScreenSignIn() {
  removeVolumeControl();
  if (settingScr && settingScr->parent()) settingScr->parent()->removeChild(*settingScr);
  settingScr.reset();
  requestScreen("SettingScreen");
}

void GameClass::removeCountrySelect() { drop(countryscr); }
void GameClass::removeLevelSelect() { drop(levelslct); }
void GameClass::removeLevelWin() { drop(lvlwin); }
void GameClass::removeGameOver() { drop(gameovr); }

// Takes the marker off only when it sits in the picture's own hintMc holder. hintMarker itself
// stays filled, unlike in the LevelLose route, which resets it.
void GameClass::removeHintMc() {
  if (!bg || !hintMarker) return;
  auto holder = bg->find<Container>("hintMc");
  if (!holder || hintMarker->parent() != holder.get()) return;
  SoundManager::callBack().removeSound("hintSound");
  hintMarker->stop();
  holder->removeChild(*hintMarker);
}

// Can be called repeatedly: an existing control is reused, and it is added only when it is off the
// tree.
void GameClass::createVolumeControl() {
  if (!vc) vc = std::make_shared<VolumeControl>(document().library());
  if (!vc->parent()) addChild(vc);
}

void GameClass::removeVolumeControl() {
  if (!vc) return;
  if (vc->parent()) vc->parent()->removeChild(*vc);
  vc.reset();
}

void GameClass::addingPauseScreen() {
  // The pause screen's other ways on (retry, level select, help, store) come
  // with pausing itself; for now it holds the clock and resume goes on.
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  // Only the ticking stops; time and milli keep their values, and resumeLevel starts the same
  // timer again.
  if (timer) timer->stop();
  TimerPaused = true;
  // A true isPause means that pausing is allowed. Clearing it makes the pause button's listener
  // ignore taps until resumeLevel sets it again.
  doc.isPause = false;
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  tickAdded = false;
  DocumentClass::AndroidStates = "PAUSE_SCREEN";
  build(pauseScr, std::static_pointer_cast<Screen>(std::make_shared<OverlayScreen>(
                      document().library(), "PauseScreen", "resume_btn", [this] { resumeLevel(); })));
}

void GameClass::resumeLevel() {
  auto& sounds = SoundManager::callBack();
  removeAllScreen();
  DocumentClass::AndroidStates = "INGAME_SCREEN";
  document().isPause = true;
  TimerPaused = false;
  sounds.removeAllSounds();
  sounds.playSound("inGame", true);
  // removeAllSounds has just run, so within the last ten seconds the tick loop has to be started
  // again; setting tickAdded keeps timerfunction from adding a second one.
  if (time <= 10 && !tickAdded) {
    sounds.playSound("TickTock", true);
    tickAdded = true;
  }
  if (timer) timer->start();
}

// The chapter picks the symbol, "backgroundimg1" for countryNO 1. StartGame then picks the level
// by frame, levelNO + 2, so level 1 is frame 3.
void GameClass::buildLevelPicture() {
  if (bg && bg->parent()) bg->parent()->removeChild(*bg);
  bg = document().library().create("backgroundimg" + std::to_string(countryNO));
  bg->x = kCentreX, bg->y = kCentreY;
  addChild(bg);
}

void GameClass::addWinScreen() {
  // Moving the timer out empties WinTimer at once; the local lets go of it when this method
  // returns.
  auto t = std::move(WinTimer);
  t->stop();
  t->reset();
  SoundManager::callBack().removeAllSounds();
  removeLevelPicture();
  build(lvlwin, std::static_pointer_cast<Screen>(std::make_shared<LevelWin>(document().library())));
}

// Leaves bg null, which is why showClock, OnRightTouch and giveUp test it before use.
void GameClass::removeLevelPicture() {
  if (!bg) return;
  if (bg->parent()) bg->parent()->removeChild(*bg);
  bg.reset();
  document().context().services.device.collectGarbage();
}

// ---- Level start ------------------------------------------------------------

std::shared_ptr<MovieClip> GameClass::levelChild(const std::string& n) const {
  // There is no null test here or in hudText: the caller must know that bg exists.
  return bg->get<MovieClip>(n);
}

std::shared_ptr<TextField> GameClass::hudText(const std::string& n) const {
  return bg->get<TextField>(n);
}

std::shared_ptr<MovieClip> GameClass::createEffect(const std::string& className,
                                                   std::uint32_t tint, bool recolour) {
  // The clip joins the controller, not the picture, so it is placed in the controller's
  // coordinates and outlives bg. The tint counts only when recolour is set.
  auto clip = document().library().create(className);
  clip->mouseEnabled = false;  // effects lie over the picture without taking its taps
  clip->mouseChildren = false;
  if (recolour) clip->colorTransform = ColorTransform::tint(tint);
  clip->visible = false;
  // An effect plays once through and rests on its last frame.
  MovieClip* raw = clip.get();
  // A plain pointer will do, as the clip owns this script; a shared one would make the clip keep
  // itself alive.
  clip->addFrameScript(clip->totalFrames(), [raw] { raw->stop(); });
  addChild(clip);
  return clip;
}

// Sets a level up at rest: its figures are reset and its picture shown, but the spots take no taps
// and the clock stands still until gameStarting. It needs bg built and levelNO from 1 to 25.
void GameClass::StartGame() {
  auto& doc = document();
  // 1. The level clock, stopped.
  timer = Timer::create(stage()->clock(), 100, 0);
  // The listener is kept in a member so that levelComplete and giveUp can detach it. At 100 ms a
  // tick, it drives the digit after the point.
  timerListener_ = timer->addEventListener(events::kTimer, [this](Event&) { timerfunction(); });
  // 2.
  DocumentClass::AndroidStates = "INGAME_SCREEN";
  // 3. The 3-2-1 countdown.
  countdown = doc.library().create("countDown");
  bg->get<Container>("counterMc")->addChild(countdown);
  countdown->gotoAndPlay(1);
  // Three ticks of 1000 ms, one for each number of the countdown, and then play opens.
  TutorialTimer = Timer::create(stage()->clock(), 1000, 3);
  TutorialTimer->addEventListener(events::kTimerComplete, [this](Event&) { gameStarting(); });
  TutorialTimer->start();
  // 4.
  doc.totalScore = 0;
  time = 100;
  // 5.
  if (countryNO == 1) {
    doc.analytics().logEvent("Start Screen - KOLT", {});
    doc.analytics().logEvent("KOLT Start Level : " + std::to_string(levelNO), {});
  } else {
    doc.analytics().logEvent("Start Screen - ZUV", {});
    doc.analytics().logEvent("ZUV Start Level :" + std::to_string(levelNO), {});
  }
  const auto [drawn, withheldCount] = levelDiffTable[static_cast<std::size_t>(levelNO)];
  // 6.
  HintPause = false;
  differenceCOunter = 0;
  // For {10, 3} this is 7: three of the ten differences are withheld below, and the seventh find
  // wins.
  counterlimit = drawn - withheldCount;
  DifferenceMCArr.clear();
  // 7. Effects of this play, replacing those of an earlier one.
  for (auto* old : {&glow, &rglow, &anim5})
    if (*old && (*old)->parent()) (*old)->parent()->removeChild(**old);
  // The earlier clips had to be taken off by hand above, since they hang on the controller and do
  // not go with the old picture.
  glow = createEffect("Glitter", 0xFFFFFF, true);
  rglow = createEffect("RedGlitter", 0xFF0000, true);
  anim5 = createEffect("Minus5", 0, false);
  // 8.
  bg->gotoAndStop(levelNO + 2);
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  hudText("difference_txt")->setText("0");
  hudText("hint_txt")->setText(doc.Hints > 0 ? DocumentClass::numberText(doc.Hints) : "0");
  // 9.
  bg->get<Container>("pauseMc")->get<Button>("pause_btn")->enabled = true;
  doc.isPause = true;
  // 10. Withhold three distinct differences, every set equally likely.
  std::vector<int> list;
  // A draw without replacement: each pick is erased, so no number comes twice. If r is 2 first, k
  // is 3 and the list becomes 1, 2, 4 to 10; r = 2 again then gives 4.
  for (int k = 1; k <= drawn; ++k) list.push_back(k);
  withheld.clear();
  for (int i = 0; i < withheldCount; ++i) {
    int r = randomRange(0, static_cast<int>(list.size()) - 1);
    int k = list[static_cast<std::size_t>(r)];
    std::string suffix = std::to_string(levelNO) + "_" + std::to_string(k);
    // Hiding the spot is also the mark by which gameStarting knows to give it and its twin no
    // listener.
    levelChild("difference_" + suffix)->visible = false;
    levelChild("invi_" + suffix)->visible = false;
    withheld.push_back(k);
    list.erase(list.begin() + r);
  }
}

// Opens play when the countdown ends. Targets get their listeners first and the clock starts last,
// so no time runs while a tap would go unheard.
void GameClass::gameStarting() {
  auto& doc = document();
  const int drawn = levelDiffTable[static_cast<std::size_t>(levelNO)][0];
  // 1. Arm the differences still in play.
  for (int k = 1; k <= drawn; ++k) {
    std::string suffix = std::to_string(levelNO) + "_" + std::to_string(k);
    auto diff = levelChild("difference_" + suffix);
    if (!diff->visible) continue;
    DifferenceMCArr.push_back(diff);
    auto twin = levelChild("invi_" + suffix);
    // The clip's children own these listeners; they capture the controller,
    // which outlives every level clip, and nothing that keeps the clip alive.
    diff->addEventListener(events::kClick, [this](Event& e) { OnRightTouch(e); });
    twin->addEventListener(events::kClick, [this](Event& e) { OnRightTouch(e); });
  }
  // 2.
  if (countdown && countdown->parent()) countdown->parent()->removeChild(*countdown);
  countdown.reset();
  auto t = std::move(TutorialTimer);
  t->stop();
  t->reset();
  // 3.
  levelChild("level" + std::to_string(levelNO) + "_bg")
      ->addEventListener(events::kClick, [this](Event& e) { OnWrongTouch(e); });
  // isPause is read at each tap rather than when the listener is added, so this one listener
  // follows the level through its pauses.
  bg->get<Container>("pauseMc")->child("pause_btn")->addEventListener(events::kClick, [this](Event&) {
    if (document().isPause) addingPauseScreen();
  });
  // 4.
  doc.isPause = true;
  if (timer) timer->start();
  TimerPaused = false;
}

// ---- Taps -------------------------------------------------------------------

void GameClass::OnRightTouch(Event& e) {
  auto& doc = document();
  // The current target is the spot the listener sits on, even when the tap landed on something
  // drawn inside it.
  auto* item = dynamic_cast<DisplayObject*>(e.currentTarget());
  if (!item || !bg) return;
  auto& sounds = SoundManager::callBack();
  // 2.
  sounds.removeSound("RightTouch");
  sounds.playSound("RightTouch", false);
  // 3.
  auto fields = splitName(item->name);
  // "invi_12_7" gives "7". The level part of the name is not read: the suffix below takes it from
  // levelNO.
  const std::string k = fields.size() > 2 ? fields[2] : "";
  // 4. The generated art puts every item's registration point at the
  // picture's origin, so the item's place is the centre of what it draws.
  auto box = item->getBounds(bg.get());
  // Two steps, because glow is a child of the controller and not of the picture: from picture to
  // stage, then from stage to controller. An item with no bounds falls back to its own position.
  Point at = bg->localToGlobal(box ? box->center() : Point{item->x, item->y});
  Point local = globalToLocal(at);
  glow->x = local.x, glow->y = local.y;
  glow->visible = true;
  glow->gotoAndPlay(1);
  // 6. Both spots leave play; a later tap there lands on the picture.
  const std::string suffix = std::to_string(levelNO) + "_" + k;
  // "difference" has 10 letters, so this prefix tells which half of the pair was tapped; the other
  // half's name differs in the prefix alone.
  const bool tappedDifference = item->name.compare(0, 10, "difference") == 0;
  auto counterpart = levelChild((tappedDifference ? "invi_" : "difference_") + suffix);
  item->visible = false;
  counterpart->visible = false;
  // 7.
  ++differenceCOunter;
  hudText("difference_txt")->setText(std::to_string(differenceCOunter));
  // 8.
  doc.score = 10 * time;
  // Early finds pay more: with time at 73 the find scores 730, and with time at 12 only 120.
  doc.totalScore += static_cast<std::int32_t>(doc.score);
  // 9.
  if (differenceCOunter >= counterlimit) levelComplete();
}

void GameClass::OnWrongTouch(Event& e) {
  auto* tap = dynamic_cast<PointerEvent*>(&e);
  auto& sounds = SoundManager::callBack();
  sounds.removeSound("WrongTouch");
  sounds.playSound("WrongTouch", false);
  // The penalty is taken here, but the loss is not decided here: a count at or below zero is
  // noticed on the next tick, in timerfunction.
  time -= 5;
  // Both effects are children of the controller, so the stage position is converted to its
  // coordinates. An event that is not a pointer event gives the default point.
  Point at = tap ? globalToLocal({tap->stageX, tap->stageY}) : Point{};
  for (auto& fx : {rglow, anim5}) {
    fx->x = at.x, fx->y = at.y;
    fx->visible = true;
    fx->gotoAndPlay(1);
  }
}

// ---- Clock ------------------------------------------------------------------

void GameClass::timerfunction() {
  // milli is the digit after the point. From 42.7 it runs down to 42.1; the next tick would bring
  // it to 0, so time becomes 41 and milli 9.
  milli -= 1;
  if (milli <= 0) {
    time -= 1;
    milli = 9;
  }
  // The test holds on later ticks too, so tickAdded is what keeps the loop from being started
  // again each time.
  if (time <= 10 && !tickAdded) {
    SoundManager::callBack().playSound("TickTock", true);
    tickAdded = true;
  }
  showClock();
  // Wrong taps take five at a time and can carry the count past zero, hence <= and not ==.
  if (time <= 0) timeOut();
}

// 100 shows whole, and 42 with milli 7 shows "42.7". From 1 down the text is overwritten with "0."
// and the digit, so a count pushed below zero shows no minus sign.
void GameClass::showClock() {
  if (!bg) return;
  auto txt = hudText("timer_txt");
  if (time <= 99)
    txt->setText(std::to_string(time) + "." + std::to_string(milli));
  else
    txt->setText(std::to_string(time));
  if (time <= 1) txt->setText("0." + std::to_string(milli));
}

// Settles a win. Coins, stars and locks are written and saved before LevelWin is requested, so the
// router records the outcome from finished figures.
void GameClass::levelComplete() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  // 1.
  doc.totalScore += 100;
  // 2.
  bg->get<Container>("pauseMc")->get<Button>("pause_btn")->enabled = false;
  doc.isPause = false;
  // 3.
  sounds.removeSound("TickTock");
  tickAdded = false;
  // 4.
  if (timer) timer->stop();
  TimerPaused = true;
  // 5. The award, by the whole seconds left.
  if (time >= 60) {
    // Each bound belongs to the higher award: 60 left gives 3 stars, 59 and 40 give 2, and 39
    // gives 1.
    doc.star = 3, doc.coins = 300;
  } else if (time >= 40) {
    doc.star = 2, doc.coins = 200;
  } else {
    doc.star = 1, doc.coins = 100;
  }
  // coins holds this play's award, while finalCoins is the balance that carries on between levels.
  doc.finalCoins += static_cast<std::int32_t>(doc.coins);
  // 6.
  winAnimOnce = true;
  doc.flushSaveData();
  // 7. Best stars are never lowered.
  auto& stars = doc.starLevelArray[static_cast<std::size_t>(countryNO)];
  if (stars[static_cast<std::size_t>(levelNO)] < doc.star) {
    stars[static_cast<std::size_t>(levelNO)] = doc.star;
    doc.flushSaveData();
  }
  // 8.
  if (timer) timer->reset();
  // Detached before the timer is let go, so the member does not hold on to a listener of a
  // finished level.
  timerListener_.remove();
  timer.reset();
  // 10. Unlock what this win opens.
  if (countryNO == 1 && levelNO == 25) {
    // Level 25 of the first chapter opens chapter 2; false means unlocked. In a later chapter,
    // level 25 matches neither branch and opens nothing.
    DocumentClass::CountriesArraylock[2] = false;
  } else if (levelNO >= 1 && levelNO <= 24) {
    // The chapter's name finds its lock array, and a null result is skipped. Winning level 7 opens
    // entry 8.
    if (auto* locks = DocumentClass::levelLockArray(countryNameArray[static_cast<std::size_t>(countryNO)]))
      (*locks)[static_cast<std::size_t>(levelNO) + 1] = false;
  }
  doc.flushSaveData();
  // 11.
  requestScreen("LevelWin");
  TimerPaused = false;
}

// Stops the timer but keeps it; giveUp is what frees it. TIMEOUT has to stay set while the offer
// is open, as removeCoinScreen looks for it to show the offer again.
void GameClass::timeOut() {
  auto& doc = document();
  auto& sounds = SoundManager::callBack();
  DocumentClass::AndroidStates = "TIMEOUT";
  doc.isPause = false;
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  if (timer) timer->stop();
  TimerPaused = true;
  timeOver = true;
  bg->get<MovieClip>("hint_glow")->gotoAndStop(1);
  sounds.removeSound("hintSound");
  sounds.removeSound("TickTock");
  tickAdded = false;
  showTimeOutStandIn();
}

// Runs again after a visit to the coin screen, so it first removes an earlier panel and then reads
// the balance anew.
void GameClass::showTimeOutStandIn() {
  // Until buying more time exists, the offer shows the balance and its give-up
  // button loses the level; the buy button is kept out of sight.
  if (instantScr && instantScr->parent()) instantScr->parent()->removeChild(*instantScr);
  instantScr = document().library().create("instantScreen");
  instantScr->x = kCentreX, instantScr->y = kCentreY;
  addChild(instantScr);
  if (auto coins = instantScr->find<TextField>("coin_txt"))
    coins->setText(document().finalCoins > 0 ? std::to_string(document().finalCoins) : "0");
  instantScr->child("instant_btn")->visible = false;
  instantScr->child("back_btn")->addEventListener(events::kClick, [this](Event&) { giveUp(); });
}

void GameClass::giveUp() {
  auto& doc = document();
  DocumentClass::AndroidStates = "GAMEOVER_SCREEN";
  // The slot is emptied in either case; only a panel still on the tree has to be taken off.
  if (auto panel = std::move(instantScr); panel && panel->parent())
    panel->parent()->removeChild(*panel);
  LoseOnce = true;
  timeOver = true;
  time = 0;
  SoundManager::callBack().removeSound("TickTock");
  tickAdded = false;
  // Has to come before removeLevelPicture, which takes the text field away with the picture.
  if (bg) hudText("timer_txt")->setText("0");
  if (timer) {
    timer->stop();
    timer->reset();
    timerListener_.remove();
    timer.reset();
  }
  // A lost level earns nothing. This is set before the request because the router hands the
  // document to GameOver::recordOutcome.
  doc.coins = 0;
  TimerPaused = false;
  if (bg) bg->get<Container>("pauseMc")->get<Button>("pause_btn")->enabled = false;
  doc.isPause = false;
  if (hintMarker && hintMarker->parent()) hintMarker->parent()->removeChild(*hintMarker);
  // With the marker gone here, the LevelLose route finds none and skips its own clean-up.
  hintMarker.reset();
  removeLevelPicture();
  requestScreen("LevelLose");
}

}  // namespace glimmer
