#include <map>
#include <vector>

#include "game/assets/SoundManager.h"
#include "game/flow/CloseSteps.h"
#include "game/flow/GameClass.h"
#include "game/flow/NavigationEvent.h"
#include "game/play/LevelPlay.h"
#include "game/rules/Design.h"
#include "game/rules/PlayRules.h"
#include "game/screens/CountrySelectScreen.h"
#include "game/screens/GameOver.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/LevelWin.h"
#include "game/screens/Screen.h"
#include "game/screens/SettingScreen.h"
#include "game/screens/Slots.h"
#include "game/screens/StoreScreens.h"
#include "game/services/AdHelper.h"
#include "game/state/Document.h"
#include "platform/display/Stage.h"

// The screen router: a request names a screen id, and its row says which
// state it sets, which slot it fills with what, and what else goes with it.

namespace glimmer {

namespace {

using design::kCentreX, design::kCentreY;

using StateMap = std::map<BackState, BackState>;

// The state an overlay route sets, by the state its opener left.
const StateMap kHelpStates = {
    {BackState::SETTING_SCREEN_GAMEOVER, BackState::HELP_SCREEN_GAMEOVER},
    {BackState::SETTING_SCREEN_LEVELWIN, BackState::HELP_SCREEN_LEVELWIN},
    {BackState::SETTING_SCREEN_CHAPTER, BackState::HELP_SCREEN_CHAPTER},
    {BackState::SETTING_SCREEN_LEVELSELECT, BackState::HELP_SCREEN_LEVELSELECT},
    {BackState::PAUSE_HELP_SCREEN, BackState::INGAME_SCREEN}};
const StateMap kHintPackStates = {
    {BackState::BUY_SCREEN_CHAPTER, BackState::HINT_BUY_SCREEN},
    {BackState::BUY_SCREEN_PAUSE, BackState::HINT_BUY_PAUSESCREEN},
    {BackState::BUY_SCREEN_LEVELWIN, BackState::HINT_BUY_LEVELWIN},
    {BackState::BUY_SCREEN_GAMEOVER, BackState::HINT_BUY_GAMEOVER},
    {BackState::BUY_SCREEN_LEVELSELECT, BackState::HINT_BUY_LEVELSELECT}};
const StateMap kCoinStates = {{BackState::BUY_SCREEN_CHAPTER, BackState::COIN_BUY_SCREEN},
                              {BackState::BUY_SCREEN_PAUSE, BackState::COIN_BUY_PAUSESCREEN},
                              {BackState::BUY_SCREEN_LEVELWIN, BackState::COIN_BUY_LEVELWIN},
                              {BackState::BUY_SCREEN_GAMEOVER, BackState::COIN_BUY_GAMEOVER},
                              {BackState::BUY_SCREEN_LEVELSELECT, BackState::COIN_BUY_LEVELSELECT}};
const StateMap kFreeCoinStates = {
    {BackState::COIN_BUY_SCREEN, BackState::FREECOIN_BUY_SCREEN},
    {BackState::COIN_BUY_LEVELWIN, BackState::FREECOIN_LEVELWIN_SCREEN},
    {BackState::COIN_BUY_PAUSESCREEN, BackState::FREECOIN_BUY_PAUSESCREEN},
    {BackState::COIN_BUY_GAMEOVER, BackState::FREECOIN_BUY_GAMEOVER},
    {BackState::COIN_BUY_LEVELSELECT, BackState::FREECOIN_BUY_LEVELSELECT}};

void mapState(const StateMap& map) {
  auto it = map.find(run().AndroidStates);
  if (it != map.end()) run().AndroidStates = it->second;
}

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
  const StateMap* states = nullptr;               // applied to the state first
  std::optional<BackState> state = std::nullopt;  // then set, or kept when none
  Step before = nullptr;
  const char* slot = nullptr;  // the slot the route builds into, or none
  Factory factory = nullptr;
  bool centred = false;  // the router places it at the stage's centre
  bool showBanner = false;
  const char* event = nullptr;  // sent once the screen is built
  Step after = nullptr;
  // Closing it (closeScreen): its slot is emptied, then these steps say
  // what shows again.
  CloseSteps close = {};
};

struct RouteTable {
  static const std::vector<Route>& rows() {
    static const std::vector<Route> table = {
        {.id = "CountrySelection",
         .state = BackState::CHAPTERSELECT_SCREEN,
         .before = &GameClass::leaveLevelForMenus,
         .slot = "countryscr",
         .factory = &make<CountrySelectScreen>,
         .showBanner = true},
        {.id = "LevelSelection",
         .state = BackState::LEVELSELECT_SCREEN,
         .before = &GameClass::leaveLevelForMenus,
         .slot = "levelslct",
         .factory = &make<LevelSelectScreen>,
         .after = &GameClass::announceNewestLevel},
        {.id = "GameScreen", .after = &GameClass::routeGameScreen},
        {.id = "LevelWin", .after = &GameClass::routeLevelWin},
        {.id = "LevelLose", .after = &GameClass::routeLevelLose},
        {.id = "BuyScreen1",
         .slot = "BuyScr",
         .factory = &make<BuyScreen>,
         .after = &GameClass::stopTickingUnderTheStore},
        {.id = "HelpScreen",
         .states = &kHelpStates,
         .slot = "helpScr",
         .factory = &overlay<kHelp, kBack, &GameClass::removeHelpScreen>,
         .centred = true},
        {.id = "SettingScreen",
         .slot = "settingScr",
         .factory = &make<SettingScreen>,
         .close = {{BackState::SETTING_SCREEN_CHAPTER, std::nullopt, "CountrySelection"},
                   // The lost screen is built again; its loss was recorded when it first came.
                   {BackState::SETTING_SCREEN_GAMEOVER, std::nullopt, "LevelLose"},
                   {BackState::SETTING_SCREEN_LEVELSELECT, std::nullopt, "LevelSelection"}}},
        {.id = "hintPackScreen",
         .states = &kHintPackStates,
         .slot = "hintScr",
         .factory = &make<HintPackScreen>,
         .event = "View Hints Pack"},
        {.id = "coinPackScreen",
         .states = &kCoinStates,
         .slot = "coinScr",
         .factory = &make<CoinPackScreen>,
         .event = "View Coins Pack"},
        {.id = "freeCoinScreen",
         .states = &kFreeCoinStates,
         .slot = "freeCoinScr",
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
    if (r.state) run().AndroidStates = *r.state;
    if (r.slot) {
      auto screen = build(slot(r.slot), r.factory(*this));
      if (r.centred) screen->x = kCentreX, screen->y = kCentreY;
    }
    if (r.showBanner) ads().showBanner();
    if (r.event) document().analytics().logEvent(r.event, {});
    if (r.after) (this->*r.after)();
    break;
  }
  // Every request ends by restoring full screen where the device is not immersive.
  auto& device = document().context().services.device;
  if (!device.immersiveMode()) device.setFullScreenInteractive();
}

void GameClass::closeScreen(const std::string& id) {
  for (const Route& r : RouteTable::rows()) {
    if (id != r.id) continue;
    if (r.slot) clearSlot(slot(r.slot));
    follow(*this, r.close);
    return;
  }
}

void GameClass::leaveLevelForMenus() {
  // The chapter and level screens replace a level: a pending won screen and a
  // level left under them (the tutorial, or a level left during the won
  // screen's delay) must not come back to act on what follows.
  cancelWinDelay();
  if (play_ && play_->tutorialRunning) play_->leaveTutorial();
  removeHintMc();
  removeLevelPicture();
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
  if (!WinTimer) return;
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
  run().AndroidStates = BackState::LEVELWIN_SCREEN;
  // A won screen built again (closing its settings or its store) is the same
  // win: only the play's own request, before its first showing, records it.
  if (run().winAnimOnce) LevelWin::recordOutcome(document());
  // The delay belongs to this picture: it removes this one and no later one.
  std::weak_ptr<MovieClip> picture = this->picture();
  // No pause now: its pixels go before the won screen's are made.
  if (play_) play_->pauseAhead.clear();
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
  if (play_ && play_->bg == picture.lock()) removeLevelPicture();
  build(slot("lvlwin"),
        std::static_pointer_cast<Screen>(std::make_shared<LevelWin>(document().library())));
  winAhead.reset();
  if (run().levelNO < 25) announceLevel(run().levelNO + 1);
}

void GameClass::announceLevel(int level) {
  if (levelAhead && levelAhead->currentFrame() == level + 2) return;  // announced already
  levelAhead = levelPicture();
  levelAhead->gotoAndStop(level + 2);  // the level's frame, as its start shows it
  // With the countdown's first two steps in it (the start's frame shows the
  // second when a timeline step falls within it): each step is art of its
  // own, and made in that frame it cost the frame 2-8 ms.
  if (auto counter = levelAhead->find<Container>("counterMc"))
    for (int step = 1; step <= 2; ++step) {
      auto count = document().library().create("countDown");
      count->gotoAndStop(step);
      counter->addChild(count);
    }
  stage()->announce(levelAhead, concatenatedMatrix());
  // A frame after the first announcement, which has drawing of its own.
  if (startArtRead_) return;
  startArtRead_ = true;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  stage()->clock().scheduleAfter(msToUs(20), [this, self] {
    if (self.lock()) LevelPlay::readStartArt(document().library());
  });
}

void GameClass::announceNewestLevel() {
  const auto* locks = run().currentLevelLocks();
  if (!locks) return;
  for (int k = std::min<int>(25, static_cast<int>(locks->size()) - 1); k >= 1; --k) {
    if ((*locks)[static_cast<std::size_t>(k)]) continue;
    announceLevelStart(k);
    return;
  }
}

void GameClass::announceLevelStart(int level) {
  // The first level of the first chapter may still be the tutorial, on a frame of its own.
  if (run().countryNO != 1 || level != 1 || document().IsTutorialComplete) announceLevel(level);
}

void GameClass::routeLevelLose() {
  auto& sounds = SoundManager::callBack();
  sounds.removeAllSounds();
  sounds.playSound("uiSound", true);
  // Likewise a lost screen built again is not a second loss.
  if (run().LoseOnce) GameOver::recordOutcome(document());
  run().AndroidStates = BackState::GAMEOVER_SCREEN;
  build(slot("gameovr"),
        std::static_pointer_cast<Screen>(std::make_shared<GameOver>(document().library())));
  if (play_) play_->removeMarker();
}

void GameClass::stopTickingUnderTheStore() {
  if (play_ && play_->time <= rules::kTickingFromSeconds) {
    SoundManager::callBack().removeAllSounds();
    play_->tickAdded = false;
  }
}

}  // namespace glimmer
