/*
 * Closes the overlays and brings back what each one was opened from. A closing routine empties the
 * overlay slots first, then follow looks up AndroidStates in that overlay's table and applies a
 * single row. The state is the only record of the opener, so it must not change between opening
 * and closing. Because requests are handled at once, the next screen is already built when a
 * closing routine returns.
 */
#include <optional>
#include <vector>

#include "game/assets/SoundManager.h"
#include "game/flow/CloseSteps.h"
#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "game/screens/VolumeControl.h"
#include "game/state/Document.h"
#include "platform/display/TextField.h"

// What closing each overlay shows again: each routine reads the state its
// opener left and follows its row.

namespace glimmer {

namespace {

// The settings rows only set the state, because removeAllScreen leaves the settings screen in
// place beneath help. The pause screen is cleared along with help, so its row has to build it
// again.
const CloseSteps kHelpClose = {
    {BackState::HELP_SCREEN_CHAPTER, BackState::SETTING_SCREEN_CHAPTER},
    {BackState::HELP_SCREEN_LEVELWIN, BackState::SETTING_SCREEN_LEVELWIN},
    {BackState::HELP_SCREEN_GAMEOVER, BackState::SETTING_SCREEN_GAMEOVER},
    {BackState::HELP_SCREEN_LEVELSELECT, BackState::SETTING_SCREEN_LEVELSELECT},
    // Help over the pause screen runs in the play's state: the pause screen comes back.
    {BackState::INGAME_SCREEN, std::nullopt, nullptr, &GameClass::addingPauseScreen},
};

// The rows that request a menu keep the state, since the routes for CountrySelection and
// LevelSelection set their own. The pause row must rebuild its screen, which removeAllScreen has
// just cleared.
const CloseSteps kBuyScreenClose = {
    {BackState::BUY_SCREEN_CHAPTER, std::nullopt, "CountrySelection"},
    {BackState::BUY_SCREEN_PAUSE, BackState::PAUSE_SCREEN, nullptr, &GameClass::addingPauseScreen},
    {BackState::BUY_SCREEN_LEVELSELECT, std::nullopt, "LevelSelection"},
};

// Undoes the router's mapping for the hint pack. Opened from the store in BUY_SCREEN_PAUSE, the
// pack runs in HINT_BUY_PAUSESCREEN; closing it restores BUY_SCREEN_PAUSE and reopens the store,
// whose own closing then finds the pause row. HINT_BUY_INGAME requests nothing, as the level is
// still there underneath.
const CloseSteps kHintScreenClose = {
    {BackState::HINT_BUY_SCREEN, BackState::BUY_SCREEN_CHAPTER, "BuyScreen1"},
    {BackState::HINT_BUY_PAUSESCREEN, BackState::BUY_SCREEN_PAUSE, "BuyScreen1"},
    {BackState::HINT_BUY_LEVELWIN, BackState::BUY_SCREEN_LEVELWIN, "BuyScreen1"},
    {BackState::HINT_BUY_GAMEOVER, BackState::BUY_SCREEN_GAMEOVER, "BuyScreen1"},
    {BackState::BUY_SCREEN_GAMEOVER, std::nullopt, "BuyScreen1"},
    {BackState::COIN_BUY_PAUSESCREEN, std::nullopt, "BuyScreen1"},
    {BackState::HINT_BUY_INGAME, BackState::INGAME_SCREEN},
    {BackState::HINT_BUY_LEVELSELECT, BackState::BUY_SCREEN_LEVELSELECT, "BuyScreen1"},
};

// The HINT_BUY rows serve a coin screen opened in a hint pack's state, which the router's coin map
// leaves unchanged.
const CloseSteps kCoinScreenClose = {
    {BackState::COIN_BUY_SCREEN, BackState::BUY_SCREEN_CHAPTER, "BuyScreen1"},
    {BackState::HINT_BUY_INGAME, std::nullopt, "hintPackScreen"},
    {BackState::COIN_BUY_PAUSESCREEN, BackState::BUY_SCREEN_PAUSE, "BuyScreen1"},
    {BackState::COIN_BUY_LEVELWIN, BackState::BUY_SCREEN_LEVELWIN, "BuyScreen1"},
    {BackState::COIN_BUY_GAMEOVER, BackState::BUY_SCREEN_GAMEOVER, "BuyScreen1"},
    {BackState::HINT_BUY_SCREEN, BackState::BUY_SCREEN_CHAPTER, "BuyScreen1"},
    {BackState::HINT_BUY_LEVELWIN, BackState::BUY_SCREEN_LEVELWIN, "BuyScreen1"},
    {BackState::BUY_SCREEN_GAMEOVER, std::nullopt, "BuyScreen1"},
    {BackState::HINT_BUY_PAUSESCREEN, BackState::BUY_SCREEN_PAUSE, "BuyScreen1"},
    {BackState::NOCOINS_CHAPTER, BackState::CHAPTERSELECT_SCREEN, "CountrySelection"},
    {BackState::HINT_BUY_GAMEOVER, BackState::BUY_SCREEN_GAMEOVER, "BuyScreen1"},
    {BackState::COIN_BUY_LEVELSELECT, BackState::BUY_SCREEN_LEVELSELECT, "BuyScreen1"},
    {BackState::HINT_BUY_LEVELSELECT, BackState::BUY_SCREEN_LEVELSELECT, "BuyScreen1"},
    // Coins earned meanwhile can buy the time: the offer comes back with the balance.
    {BackState::TIMEOUT, std::nullopt, nullptr, &GameClass::showTimeOutOffer},
};

// Each row leads back to the coin screen, whose route maps the state once more.
// HINT_BUY_PAUSESCREEN is set to BUY_SCREEN_PAUSE here, and the request turns that into
// COIN_BUY_PAUSESCREEN; a COIN_BUY state set here passes through as it is.
const CloseSteps kFreeCoinClose = {
    {BackState::FREECOIN_BUY_SCREEN, BackState::COIN_BUY_SCREEN, "coinPackScreen"},
    {BackState::FREECOIN_BUY_GAMEOVER, BackState::COIN_BUY_GAMEOVER, "coinPackScreen"},
    {BackState::FREECOIN_LEVELWIN_SCREEN, BackState::COIN_BUY_LEVELWIN, "coinPackScreen"},
    {BackState::FREECOIN_BUY_PAUSESCREEN, BackState::COIN_BUY_PAUSESCREEN, "coinPackScreen"},
    {BackState::HINT_BUY_PAUSESCREEN, BackState::BUY_SCREEN_PAUSE, "coinPackScreen"},
    {BackState::HINT_BUY_INGAME, std::nullopt, "coinPackScreen"},
    {BackState::BUY_SCREEN_GAMEOVER, std::nullopt, "coinPackScreen"},
    {BackState::HINT_BUY_SCREEN, std::nullopt, "coinPackScreen"},
    {BackState::COIN_SCREEN_LEVELSELECTION, std::nullopt, "coinPackScreen"},
    {BackState::TIMEOUT, std::nullopt, "coinPackScreen"},
    {BackState::COIN_SCREEN_CHAPTER, std::nullopt, "coinPackScreen"},
    {BackState::NOCOINS_CHAPTER, std::nullopt, "coinPackScreen"},
    {BackState::BUY_SCREEN_LEVELWIN, std::nullopt, "coinPackScreen"},
    {BackState::HINT_BUY_LEVELWIN, std::nullopt, "coinPackScreen"},
    {BackState::HINT_BUY_GAMEOVER, std::nullopt, "coinPackScreen"},
    {BackState::COIN_BUY_PAUSESCREEN, std::nullopt, "coinPackScreen"},
    {BackState::FREECOIN_BUY_LEVELSELECT, BackState::COIN_BUY_LEVELSELECT, "coinPackScreen"},
    {BackState::HINT_BUY_LEVELSELECT, std::nullopt, "coinPackScreen"},
};

}  // namespace

// When no row matches, nothing is shown and the state stays as it was.
void follow(GameClass& g, const CloseSteps& steps) {
  for (const auto& s : steps) {
    if (run().AndroidStates != s.found) continue;
    // Set before the request, because the route may map the state it finds.
    if (s.set) run().AndroidStates = *s.set;
    if (s.request) g.requestScreen(s.request);
    if (s.then) (g.*s.then)();
    // One row per closing: without this return, FREECOIN_BUY_PAUSESCREEN would become
    // COIN_BUY_PAUSESCREEN, match that later row too and request the coin screen twice.
    return;
  }
}

void GameClass::drop(std::shared_ptr<Screen>& slot) {
  // A screen that is not a direct child of the controller keeps its slot.
  if (slot && slot->parent() == this) clearSlot(slot);
}

void GameClass::removeAllScreen() {
  // Only overlays are listed: settings, chapter, level, won and lost screens stay where they are
  // beneath them.
  for (auto* slot : {&slot("BuyScr"), &slot("coinScr"), &slot("hintScr"), &slot("pauseScr"),
                     &slot("helpScr"), &slot("freeCoinScr")})
    clearSlot(*slot);
  removeVolumeControl();
}

void GameClass::removeHelpScreen() {
  removeHelp();
}

void GameClass::removeHelp() {
  removeAllScreen();
  // removeAllScreen took the mute control away, so the settings screen needs it back. For the
  // pause screen it must be gone before follow runs: createVolumeControl leaves a control already
  // on display where it is, which would be beneath the new pause screen.
  createVolumeControl();
  // The pause screen brings a mute control of its own.
  if (run().AndroidStates == BackState::INGAME_SCREEN) removeVolumeControl();
  follow(*this, kHelpClose);
}

void GameClass::removeBuyScreen() {
  removeAllScreen();
  // Written once the overlays are gone and before follow, so it reaches the screens that stayed
  // beneath the store.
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
  // The rows for this closing sit in the router's table, and the other overlays are left alone.
  closeScreen("SettingScreen");
}

void GameClass::removeSettingScreenSignIn() {
  // A sign-in answer may come while help lies over the settings screen: the
  // settings screen is rebuilt beneath help, which stays on top as it was.
  const bool underHelp = slot("helpScr") && slot("helpScr")->parent() == this;
  // Read before the removal below, which empties vc.
  const bool hadControl = vc && vc->parent() == this;
  removeVolumeControl();
  // Emptied directly, because closeScreen would also follow the settings rows: in
  // SETTING_SCREEN_GAMEOVER it would bring up the lost screen.
  clearSlot(slot("settingScr"));
  requestScreen("SettingScreen");
  if (!underHelp) return;
  // If no control was on show before, one that came with the rebuild goes again.
  if (!hadControl) removeVolumeControl();
  // Must follow the request, which adds the new settings screen above help.
  addChild(slot("helpScr"));
}

void GameClass::removeCountrySelect() {
  drop(slot("countryscr"));
}
void GameClass::removeLevelSelect() {
  drop(slot("levelslct"));
  // The level and won screens share this picture, so it is let go even when the slot was already
  // empty.
  levelAhead.reset();
}
void GameClass::removeLevelWin() {
  drop(slot("lvlwin"));
  levelAhead.reset();
}
void GameClass::removeGameOver() {
  drop(slot("gameovr"));
}

// Takes the hint off display and ends its sound, but leaves the object in play_->hint. It needs
// the level's picture, so it has to run before removeLevelPicture. A repeated call stops at the
// parent test and touches no sound.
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
