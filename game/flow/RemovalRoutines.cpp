#include <vector>

#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/assets/VolumeControl.h"
#include "game/flow/Screen.h"
#include "game/flow/Slots.h"
#include "game/play/GameClass.h"
#include "game/play/LevelPlay.h"
#include "platform/display/TextField.h"

// What closing each overlay shows again: each routine reads the state its
// opener left and follows its row.

namespace glimmer {

namespace {

using Then = void (GameClass::*)();

// (state found, state set or null to keep it, screen to request or null,
// routine to run or null).
struct Step {
  const char* found;
  const char* set = nullptr;
  const char* request = nullptr;
  Then then = nullptr;
};

void follow(GameClass& g, const std::vector<Step>& table) {
  for (const auto& s : table) {
    if (run().AndroidStates != s.found) continue;
    if (s.set) run().AndroidStates = s.set;
    if (s.request) g.requestScreen(s.request);
    if (s.then) (g.*s.then)();
    return;
  }
}

const std::vector<Step> kHelpClose = {
    {"HELP_SCREEN_CHAPTER", "SETTING_SCREEN_CHAPTER"},
    {"HELP_SCREEN_LEVELWIN", "SETTING_SCREEN_LEVELWIN"},
    {"HELP_SCREEN_GAMEOVER", "SETTING_SCREEN_GAMEOVER"},
    {"HELP_SCREEN_LEVELSELECT", "SETTING_SCREEN_LEVELSELECT"},
    // Help over the pause screen runs in the play's state: the pause screen comes back.
    {"INGAME_SCREEN", nullptr, nullptr, &GameClass::addingPauseScreen},
};

const std::vector<Step> kBuyScreenClose = {
    {"BUY_SCREEN_CHAPTER", nullptr, "CountrySelection"},
    {"BUY_SCREEN_PAUSE", "PAUSE_SCREEN", nullptr, &GameClass::addingPauseScreen},
    {"BUY_SCREEN_LEVELSELECT", nullptr, "LevelSelection"},
};

const std::vector<Step> kHintScreenClose = {
    {"HINT_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScreen1"},
    {"HINT_BUY_PAUSESCREEN", "BUY_SCREEN_PAUSE", "BuyScreen1"},
    {"HINT_BUY_LEVELWIN", "BUY_SCREEN_LEVELWIN", "BuyScreen1"},
    {"HINT_BUY_GAMEOVER", "BUY_SCREEN_GAMEOVER", "BuyScreen1"},
    {"BUY_SCREEN_GAMEOVER", nullptr, "BuyScreen1"},
    {"COIN_BUY_PAUSESCREEN", nullptr, "BuyScreen1"},
    {"HINT_BUY_INGAME", "INGAME_SCREEN"},
    {"HINT_BUY_LEVELSELECT", "BUY_SCREEN_LEVELSELECT", "BuyScreen1"},
};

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
    {"COIN_BUY_LEVELSELECT", "BUY_SCREEN_LEVELSELECT", "BuyScreen1"},
    {"HINT_BUY_LEVELSELECT", "BUY_SCREEN_LEVELSELECT", "BuyScreen1"},
    // Coins earned meanwhile can buy the time: the offer comes back with the balance.
    {"TIMEOUT", nullptr, nullptr, &GameClass::showTimeOutOffer},
};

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
    {"FREECOIN_BUY_LEVELSELECT", "COIN_BUY_LEVELSELECT", "coinPackScreen"},
    {"HINT_BUY_LEVELSELECT", nullptr, "coinPackScreen"},
};

const std::vector<Step> kSettingScreenClose = {
    {"SETTING_SCREEN_CHAPTER", nullptr, "CountrySelection"},
    // The lost screen is built again; its loss was recorded when it first came.
    {"SETTING_SCREEN_GAMEOVER", nullptr, "LevelLose"},
    {"SETTING_SCREEN_LEVELSELECT", nullptr, "LevelSelection"},
};

}  // namespace

void GameClass::drop(std::shared_ptr<Screen>& slot) {
  if (slot && slot->parent() == this) clearSlot(slot);
}

void GameClass::removeAllScreen() {
  for (auto* slot : {&BuyScr, &coinScr, &hintScr, &pauseScr, &helpScr, &freeCoinScr})
    clearSlot(*slot);
  removeVolumeControl();
}

void GameClass::removeHelpScreen() {
  removeHelp();
}

void GameClass::removeHelp() {
  removeAllScreen();
  createVolumeControl();
  // The pause screen brings a mute control of its own.
  if (run().AndroidStates == "INGAME_SCREEN") removeVolumeControl();
  follow(*this, kHelpClose);
}

void GameClass::removeBuyScreen() {
  removeAllScreen();
  showBalance();
  follow(*this, kBuyScreenClose);
}

void GameClass::removeHintScreen() {
  removeAllScreen();
  follow(*this, kHintScreenClose);
}

void GameClass::removeCoinScreen() {
  removeAllScreen();
  follow(*this, kCoinScreenClose);
}

void GameClass::removeFreeCoinScreen() {
  removeAllScreen();
  follow(*this, kFreeCoinClose);
}

void GameClass::removeSettingScreen() {
  clearSlot(settingScr);
  follow(*this, kSettingScreenClose);
}

void GameClass::removeSettingScreenSignIn() {
  // A sign-in answer may come while help lies over the settings screen: the
  // settings screen is rebuilt beneath help, which stays on top as it was.
  const bool underHelp = helpScr && helpScr->parent() == this;
  const bool hadControl = vc && vc->parent() == this;
  removeVolumeControl();
  clearSlot(settingScr);
  requestScreen("SettingScreen");
  if (!underHelp) return;
  if (!hadControl) removeVolumeControl();
  addChild(helpScr);
}

void GameClass::removeCountrySelect() {
  drop(countryscr);
}
void GameClass::removeLevelSelect() {
  drop(levelslct);
  levelAhead.reset();
}
void GameClass::removeLevelWin() {
  drop(lvlwin);
  levelAhead.reset();
}
void GameClass::removeGameOver() {
  drop(gameovr);
}

void GameClass::removeHintMc() {
  if (!play_ || !play_->hint) return;
  auto& hint = play_->hint;
  auto holder = play_->bg->find<Container>("hintMc");
  if (!holder || hint->parent() != holder.get()) return;
  SoundManager::callBack().removeSound("hintSound");
  hint->stop();
  holder->removeChild(*hint);
}

void GameClass::createVolumeControl() {
  if (!vc) vc = std::make_shared<VolumeControl>(document().library());
  if (!vc->parent()) addChild(vc);
}

void GameClass::removeVolumeControl() {
  clearSlot(vc);
}

}  // namespace glimmer
