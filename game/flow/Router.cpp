#include <map>
#include <vector>

#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/flow/NavigationEvent.h"
#include "game/flow/Screen.h"
#include "game/flow/Slots.h"
#include "game/play/GameClass.h"
#include "game/screens/CountrySelectScreen.h"
#include "game/screens/GameOver.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LevelWin.h"
#include "game/services/AdHelper.h"
#include "game/settings/SettingScreen.h"
#include "game/store/StoreScreens.h"
#include "platform/display/Stage.h"

// The screen router: a request names a screen id, and its row says which
// state it sets, which slot it fills with what, and what else goes with it.

namespace glimmer {

namespace {

constexpr double kCentreX = 533, kCentreY = 400;

using StateMap = std::map<std::string, std::string>;

// The state an overlay route sets, by the state its opener left.
const StateMap kHelpStates = {{"SETTING_SCREEN_GAMEOVER", "HELP_SCREEN_GAMEOVER"},
                              {"SETTING_SCREEN_LEVELWIN", "HELP_SCREEN_LEVELWIN"},
                              {"SETTING_SCREEN_CHAPTER", "HELP_SCREEN_CHAPTER"},
                              {"SETTING_SCREEN_LEVELSELECT", "HELP_SCREEN_LEVELSELECT"},
                              {"PAUSE_HELP_SCREEN", "INGAME_SCREEN"}};
const StateMap kHintPackStates = {{"BUY_SCREEN_CHAPTER", "HINT_BUY_SCREEN"},
                                  {"BUY_SCREEN_PAUSE", "HINT_BUY_PAUSESCREEN"},
                                  {"BUY_SCREEN_LEVELWIN", "HINT_BUY_LEVELWIN"},
                                  {"BUY_SCREEN_GAMEOVER", "HINT_BUY_GAMEOVER"},
                                  {"BUY_SCREEN_LEVELSELECT", "HINT_BUY_LEVELSELECT"}};
const StateMap kCoinStates = {{"BUY_SCREEN_CHAPTER", "COIN_BUY_SCREEN"},
                              {"BUY_SCREEN_PAUSE", "COIN_BUY_PAUSESCREEN"},
                              {"BUY_SCREEN_LEVELWIN", "COIN_BUY_LEVELWIN"},
                              {"BUY_SCREEN_GAMEOVER", "COIN_BUY_GAMEOVER"},
                              {"BUY_SCREEN_LEVELSELECT", "COIN_BUY_LEVELSELECT"}};
const StateMap kFreeCoinStates = {{"COIN_BUY_SCREEN", "FREECOIN_BUY_SCREEN"},
                                  {"COIN_BUY_LEVELWIN", "FREECOIN_LEVELWIN_SCREEN"},
                                  {"COIN_BUY_PAUSESCREEN", "FREECOIN_BUY_PAUSESCREEN"},
                                  {"COIN_BUY_GAMEOVER", "FREECOIN_BUY_GAMEOVER"},
                                  {"COIN_BUY_LEVELSELECT", "FREECOIN_BUY_LEVELSELECT"}};

void mapState(const StateMap& map) {
  auto it = map.find(DocumentClass::AndroidStates);
  if (it != map.end()) DocumentClass::AndroidStates = it->second;
}

using Slot = std::shared_ptr<Screen>& (*)(GameClass&);
using Factory = std::shared_ptr<Screen> (*)(GameClass&);
using Step = void (GameClass::*)();

template <class T>
std::shared_ptr<Screen> make(GameClass& g) {
  return std::make_shared<T>(g.document().library());
}

// A drawn panel whose one button closes it through its removal routine.
template <const char* Symbol, const char* Close, Step Remove>
std::shared_ptr<Screen> overlay(GameClass& g) {
  return std::make_shared<OverlayScreen>(g.document().library(), Symbol, Close,
                                         [&g] { (g.*Remove)(); });
}

constexpr char kHelp[] = "HelpScreen", kBack[] = "back_btn";

}  // namespace

// One row per screen id. Routes with logic of their own run it in `before`
// or `after`; the rest is data.
struct Route {
  const char* id;
  const StateMap* states = nullptr;  // applied to the state first
  const char* state = nullptr;       // then set, or kept when null
  Step before = nullptr;
  Slot slot = nullptr;  // the slot the route builds into, or none
  Factory factory = nullptr;
  bool centred = false;  // the router places it at the stage's centre
  bool showBanner = false;
  const char* event = nullptr;  // sent once the screen is built
  Step after = nullptr;
};

struct RouteTable {
  static const std::vector<Route>& rows() {
    static const std::vector<Route> table = {
        {.id = "CountrySelection",
         .state = "CHAPTERSELECT_SCREEN",
         .before = &GameClass::leaveLevelForMenus,
         .slot = [](GameClass&) -> std::shared_ptr<Screen>& { return GameClass::countryscr; },
         .factory = &make<CountrySelectScreen>,
         .showBanner = true},
        {.id = "LevelSelection",
         .state = "LEVELSELECT_SCREEN",
         .before = &GameClass::leaveLevelForMenus,
         .slot = [](GameClass&) -> std::shared_ptr<Screen>& { return GameClass::levelslct; },
         .factory = &make<LevelSelectScreen>,
         .after = &GameClass::announceNewestLevel},
        {.id = "GameScreen", .after = &GameClass::routeGameScreen},
        {.id = "LevelWin", .after = &GameClass::routeLevelWin},
        {.id = "LevelLose", .after = &GameClass::routeLevelLose},
        {.id = "BuyScreen1",
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.BuyScr; },
         .factory = &make<BuyScreen>,
         .after = &GameClass::stopTickingUnderTheStore},
        {.id = "HelpScreen",
         .states = &kHelpStates,
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.helpScr; },
         .factory = &overlay<kHelp, kBack, &GameClass::removeHelpScreen>,
         .centred = true},
        {.id = "SettingScreen",
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.settingScr; },
         .factory = &make<SettingScreen>},
        {.id = "hintPackScreen",
         .states = &kHintPackStates,
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.hintScr; },
         .factory = &make<HintPackScreen>,
         .event = "View Hints Pack"},
        {.id = "coinPackScreen",
         .states = &kCoinStates,
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.coinScr; },
         .factory = &make<CoinPackScreen>,
         .event = "View Coins Pack"},
        {.id = "freeCoinScreen",
         .states = &kFreeCoinStates,
         .slot = [](GameClass& g) -> std::shared_ptr<Screen>& { return g.freeCoinScr; },
         .factory = &make<FreeCoinScreen>,
         .event = "Free Coin Pack Screen"},
    };
    return table;
  }
};

template <class T>
std::shared_ptr<T> GameClass::build(std::shared_ptr<T>& slot, std::shared_ptr<T> screen) {
  clearSlot(slot);
  slot = std::move(screen);
  addChild(slot);
  return slot;
}

void GameClass::onChangeScreen(NavigationEvent& e) {
  const std::string id = e.id();
  for (const Route& r : RouteTable::rows()) {
    if (id != r.id) continue;
    if (r.before) (this->*r.before)();
    if (r.states) mapState(*r.states);
    if (r.state) DocumentClass::AndroidStates = r.state;
    if (r.slot) {
      auto screen = build(r.slot(*this), r.factory(*this));
      if (r.centred) screen->x = kCentreX, screen->y = kCentreY;
    }
    if (r.showBanner) AdHelper::showBanner();
    if (r.event) document().analytics().logEvent(r.event, {});
    if (r.after) (this->*r.after)();
    break;
  }
  // Every request ends by restoring full screen where the device is not immersive.
  auto& device = document().context().services.device;
  if (!device.immersiveMode()) device.setFullScreenInteractive();
}

void GameClass::leaveLevelForMenus() {
  // The chapter and level screens replace a level: a pending won screen and a
  // level left under them (the tutorial, or a level left during the won
  // screen's delay) must not come back to act on what follows.
  cancelWinDelay();
  if (tutorialRunning) leaveTutorial();
  removeHintMc();
  if (bg) removeLevelPicture();
  // Whatever route leads here, the menus play the menu music and nothing of
  // a level (its music, the ticking, a hint's chime) follows them.
  auto& sounds = SoundManager::callBack();
  bool menuMusic = false;
  for (const auto& id : sounds.ids()) {
    if (id == "uiSound")
      menuMusic = true;
    else
      sounds.removeSound(id);
  }
  if (!menuMusic) sounds.playSound("uiSound", true);
}

void GameClass::cancelWinDelay() {
  if (!WinTimer || tutorialRunning) return;
  WinTimer->stop();
  WinTimer.reset();
  winAhead.reset();
}

void GameClass::routeGameScreen() {
  cancelWinDelay();
  buildLevelPicture();
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("inGame", true);
  StartGame();
  document().analytics().logEvent("Start Screen", {});
}

void GameClass::routeLevelWin() {
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  DocumentClass::AndroidStates = "LEVELWIN_SCREEN";
  // A won screen built again (closing its settings or its store) is the same
  // win: only the play's own request, before its first showing, records it.
  if (winAnimOnce) LevelWin::recordOutcome(document());
  // The delay belongs to this picture: it removes this one and no later one.
  std::weak_ptr<MovieClip> picture = bg;
  pauseAhead.clear();  // no pause now: its pixels go before the won screen's are made
  winAhead = document().library().create("LevelWin");
  stage()->announce(winAhead);
  WinTimer = Timer::create(stage()->clock(), 600, 1);
  WinTimer->addEventListener(events::kTimer, [this, picture](Event&) { addWinScreen(picture); });
  WinTimer->start();
}

void GameClass::addWinScreen(const std::weak_ptr<MovieClip>& picture) {
  auto t = std::move(WinTimer);
  t->stop();
  t->reset();
  SoundManager::callBack().removeAllSounds();
  if (bg && bg == picture.lock()) removeLevelPicture();
  build(lvlwin, std::static_pointer_cast<Screen>(std::make_shared<LevelWin>(document().library())));
  winAhead.reset();
  if (levelNO < 25) announceLevel(levelNO + 1);
}

void GameClass::announceLevel(int level) {
  if (levelAhead && levelAhead->currentFrame() == level + 2) return;  // announced already
  levelAhead = levelPicture();
  levelAhead->gotoAndStop(level + 2);  // the level's frame, as its start shows it
  stage()->announce(levelAhead, concatenatedMatrix());
}

void GameClass::announceNewestLevel() {
  const auto* locks =
      DocumentClass::levelLockArray(countryNameArray[static_cast<std::size_t>(countryNO)]);
  if (!locks) return;
  for (int k = std::min<int>(25, static_cast<int>(locks->size()) - 1); k >= 1; --k) {
    if ((*locks)[static_cast<std::size_t>(k)]) continue;
    announceLevelStart(k);
    return;
  }
}

void GameClass::announceLevelStart(int level) {
  // The first level of the first chapter may still be the tutorial, on a frame of its own.
  if (countryNO != 1 || level != 1 || document().IsTutorialComplete) announceLevel(level);
}

void GameClass::routeLevelLose() {
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  // Likewise a lost screen built again is not a second loss.
  if (LoseOnce) GameOver::recordOutcome(document());
  DocumentClass::AndroidStates = "GAMEOVER_SCREEN";
  build(gameovr,
        std::static_pointer_cast<Screen>(std::make_shared<GameOver>(document().library())));
  if (hint) {
    hint->stop();
    if (bg) removeMarker();
    hint.reset();
    hintTarget = 0;
  }
}

void GameClass::stopTickingUnderTheStore() {
  if (bg && time <= 10) {
    SoundManager::callBack().removeAllSounds();
    tickAdded = false;
  }
}

}  // namespace glimmer
