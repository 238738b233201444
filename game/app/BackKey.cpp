#include <vector>

#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/screens/Screen.h"
#include "game/screens/Slots.h"
#include "platform/input/Application.h"

// The hardware back key. What one press does depends only on AndroidStates,
// which names what shows and what it was opened over; every value the game
// can leave in force has exactly one row here. Every press is consumed: the
// only way out of the game is the exit question's yes.

namespace glimmer {

namespace {

using Action = void (*)(DocumentClass&, GameClass&);

// A row runs, in this order: close every overlay (when asked), set the new
// state, run its action, raise its request.
struct BackRow {
  BackState state;
  bool closeOverlays = false;
  std::optional<BackState> set = std::nullopt;
  Action action = nullptr;
  const char* request = nullptr;
};

void closeExitQuestion(DocumentClass& d, GameClass&) {
  clearSlot(d.exitpopup);
}
void backToIntro(DocumentClass&, GameClass& g) {
  g.removeCountrySelect();
  g.addingIntroScreen();
}
void dropVolumeAndSettings(DocumentClass&, GameClass& g) {
  g.removeVolumeControl();
  // The settings screen is not an overlay removeAllScreen knows; the screen
  // that the request builds replaces it.
  clearSlot(g.slot("settingScr"));
}
void removeHelp(DocumentClass&, GameClass& g) {
  g.removeHelp();
}
void pause(DocumentClass&, GameClass& g) {
  g.addingPauseScreen();
}
void resume(DocumentClass&, GameClass& g) {
  g.ResumePAused();
}
void silenceHint(DocumentClass&, GameClass&) {
  SoundManager::callBack().removeSound("hintSound");
}
void removeLevelWin(DocumentClass&, GameClass& g) {
  g.removeLevelWin();
}
void removeGameOver(DocumentClass&, GameClass& g) {
  g.removeGameOver();
}
// On the time-out offer (and its pop-up) back gives up, as the give-up button
// does; the coin and free-coin screens reached from the pop-up close as their
// own close buttons do, so the offer comes back.
void backFromTimeOut(DocumentClass&, GameClass& g) {
  if (g.slot("freeCoinScr"))
    g.removeFreeCoinScreen();
  else if (g.slot("coinScr"))
    g.removeCoinScreen();
  else
    g.giveUpBtn();
}

const std::vector<BackRow>& backRows() {
  static const std::vector<BackRow> rows = {
      // Menus.
      {.state = BackState::BACK_ALERT, .set = BackState::None, .action = closeExitQuestion},
      {.state = BackState::CHAPTERSELECT_SCREEN, .action = backToIntro},
      {.state = BackState::NOCOINS_CHAPTER,
       .closeOverlays = true,
       .set = BackState::CHAPTERSELECT_SCREEN,
       .request = "CountrySelection"},
      {.state = BackState::LEVELSELECT_SCREEN,
       .closeOverlays = true,
       .request = "CountrySelection"},
      {.state = BackState::SETTING_SCREEN_CHAPTER,
       .closeOverlays = true,
       .action = dropVolumeAndSettings,
       .request = "CountrySelection"},
      {.state = BackState::HELP_SCREEN_CHAPTER,
       .closeOverlays = true,
       .set = BackState::SETTING_SCREEN_CHAPTER,
       .action = removeHelp},
      {.state = BackState::COIN_SCREEN_CHAPTER,
       .closeOverlays = true,
       .request = "CountrySelection"},
      {.state = BackState::COIN_SCREEN_LEVELSELECTION,
       .closeOverlays = true,
       .request = "LevelSelection"},
      {.state = BackState::BUY_SCREEN_CHAPTER,
       .closeOverlays = true,
       .request = "CountrySelection"},
      {.state = BackState::HINT_BUY_SCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_CHAPTER,
       .request = "BuyScreen1"},
      {.state = BackState::COIN_BUY_SCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_CHAPTER,
       .request = "BuyScreen1"},
      {.state = BackState::FREECOIN_BUY_SCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_CHAPTER,
       .request = "BuyScreen1"},
      // The level screen's own store hub and settings, in the manner of the chapter screen's.
      {.state = BackState::SETTING_SCREEN_LEVELSELECT,
       .closeOverlays = true,
       .action = dropVolumeAndSettings,
       .request = "LevelSelection"},
      {.state = BackState::HELP_SCREEN_LEVELSELECT,
       .closeOverlays = true,
       .set = BackState::SETTING_SCREEN_LEVELSELECT,
       .action = removeHelp},
      {.state = BackState::BUY_SCREEN_LEVELSELECT,
       .closeOverlays = true,
       .request = "LevelSelection"},
      {.state = BackState::HINT_BUY_LEVELSELECT,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELSELECT,
       .request = "BuyScreen1"},
      {.state = BackState::COIN_BUY_LEVELSELECT,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELSELECT,
       .request = "BuyScreen1"},
      {.state = BackState::FREECOIN_BUY_LEVELSELECT,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELSELECT,
       .request = "BuyScreen1"},
      // A level in play.
      {.state = BackState::TUTORIAL_SCREEN,
       .closeOverlays = true,
       .action = silenceHint,
       .request = "LevelSelection"},
      {.state = BackState::INGAME_SCREEN,
       .closeOverlays = true,
       .set = BackState::PAUSE_SCREEN,
       .action = pause},
      {.state = BackState::PAUSE_SCREEN,
       .closeOverlays = true,
       .set = BackState::INGAME_SCREEN,
       .action = resume},
      {.state = BackState::HINT_BUY_INGAME,
       .closeOverlays = true,
       .set = BackState::PAUSE_SCREEN,
       .action = pause},
      {.state = BackState::BUY_SCREEN_PAUSE,
       .closeOverlays = true,
       .set = BackState::PAUSE_SCREEN,
       .action = pause},
      {.state = BackState::HINT_BUY_PAUSESCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_PAUSE,
       .request = "BuyScreen1"},
      {.state = BackState::COIN_BUY_PAUSESCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_PAUSE,
       .request = "BuyScreen1"},
      {.state = BackState::FREECOIN_BUY_PAUSESCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_PAUSE,
       .request = "BuyScreen1"},
      {.state = BackState::TIMEOUT, .action = backFromTimeOut},
      // The won screen.
      {.state = BackState::LEVELWIN_SCREEN,
       .closeOverlays = true,
       .action = removeLevelWin,
       .request = "LevelSelection"},
      {.state = BackState::SETTING_SCREEN_LEVELWIN,
       .closeOverlays = true,
       .action = dropVolumeAndSettings,
       .request = "LevelWin"},
      {.state = BackState::HELP_SCREEN_LEVELWIN,
       .closeOverlays = true,
       .set = BackState::SETTING_SCREEN_LEVELWIN,
       .action = removeHelp},
      {.state = BackState::BUY_SCREEN_LEVELWIN, .closeOverlays = true, .request = "LevelWin"},
      {.state = BackState::HINT_BUY_LEVELWIN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELWIN,
       .request = "BuyScreen1"},
      {.state = BackState::COIN_BUY_LEVELWIN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELWIN,
       .request = "BuyScreen1"},
      {.state = BackState::FREECOIN_LEVELWIN_SCREEN,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_LEVELWIN,
       .request = "BuyScreen1"},
      // The lost screen.
      {.state = BackState::GAMEOVER_SCREEN,
       .closeOverlays = true,
       .action = removeGameOver,
       .request = "LevelSelection"},
      {.state = BackState::SETTING_SCREEN_GAMEOVER,
       .closeOverlays = true,
       .action = dropVolumeAndSettings,
       .request = "LevelLose"},
      {.state = BackState::HELP_SCREEN_GAMEOVER,
       .closeOverlays = true,
       .set = BackState::SETTING_SCREEN_GAMEOVER,
       .action = removeHelp},
      {.state = BackState::BUY_SCREEN_GAMEOVER, .closeOverlays = true, .request = "LevelLose"},
      {.state = BackState::HINT_BUY_GAMEOVER,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_GAMEOVER,
       .request = "BuyScreen1"},
      {.state = BackState::COIN_BUY_GAMEOVER,
       .closeOverlays = true,
       .set = BackState::BUY_SCREEN_GAMEOVER,
       .request = "BuyScreen1"},
      {.state = BackState::FREECOIN_BUY_GAMEOVER,
       .closeOverlays = true,
       .set = BackState::GAMEOVER_BUY_SCREEN,
       .request = "BuyScreen1"},
      {.state = BackState::GAMEOVER_BUY_SCREEN,
       .closeOverlays = true,
       .set = BackState::GAMEOVER_SCREEN,
       .request = "LevelLose"},
  };
  return rows;
}

}  // namespace

std::vector<BackState> DocumentClass::backKeyStates() {
  std::vector<BackState> out;
  for (const auto& r : backRows()) out.emplace_back(r.state);
  return out;
}

void DocumentClass::handleKeys(Event& e) {
  auto* key = dynamic_cast<KeyboardEvent*>(&e);
  if (!key || key->keyCode != keys::kBack) return;
  // The system never sees the back key, whatever shows.
  e.preventDefault();
  e.stopImmediatePropagation();
  // A no-network alert is answered first: back closes the top one and
  // leaves what it was raised over as it is.
  for (auto it = children().rbegin(); it != children().rend(); ++it)
    if ((*it)->name == "netAlert")
      if (auto alert = std::dynamic_pointer_cast<MovieClip>(*it)) {
        OkFunc(alert);
        return;
      }
  auto& g = *game_mc;
  for (const auto& row : backRows()) {
    if (run().AndroidStates != row.state) continue;
    if (row.closeOverlays) g.removeAllScreen();
    if (row.set) run().AndroidStates = *row.set;
    if (row.action) row.action(*this, g);
    if (row.request) g.requestScreen(row.request);
    return;
  }
  // No row: the teaser or the intro, where the back key asks whether to leave.
  showBackAlert();
}

}  // namespace glimmer
