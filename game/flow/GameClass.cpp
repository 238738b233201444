#include "game/flow/GameClass.h"

#include <cmath>
#include <stdexcept>

#include "game/app/DocumentClass.h"
#include "game/flow/NavigationEvent.h"
#include "game/play/LevelPlay.h"
#include "game/screens/Screen.h"
#include "game/screens/VolumeControl.h"

namespace glimmer {

const std::array<std::array<int, 2>, 26> GameClass::levelDiffTable = [] {
  std::array<std::array<int, 2>, 26> t{};
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = {10, 3};
  return t;
}();

GameClass::GameClass() {
  name = "game_mc";
  addedListener_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    if (e.target() == this) onAddedTostage();
  });
}

GameClass::~GameClass() = default;

DocumentClass& GameClass::document() const {
  auto* root = dynamic_cast<DocumentClass*>(parent());
  if (!root) throw std::logic_error("game_mc is not inside the game's root");
  return *root;
}

int GameClass::randomRange(int min, int max) {
  double r = document().random();
  return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

void GameClass::requestScreen(const std::string& id) {
  NavigationEvent e(NavigationEvent::CHANGE_SCREEN, {{"id", id}}, true);
  dispatchEvent(e);
}

std::vector<std::string> GameClass::liveScreens() const {
  const std::pair<const char*, const DisplayObject*> slots[] = {
      {"teaser", teaser.get()},
      {"introscr", introscr.get()},
      {"countryscr", countryscr.get()},
      {"levelslct", levelslct.get()},
      {"bg", picture().get()},
      {"lvlwin", lvlwin.get()},
      {"gameovr", gameovr.get()},
      {"BuyScr", BuyScr.get()},
      {"coinScr", coinScr.get()},
      {"hintScr", hintScr.get()},
      {"pauseScr", pauseScr.get()},
      {"helpScr", helpScr.get()},
      {"freeCoinScr", freeCoinScr.get()},
      {"settingScr", settingScr.get()},
      {"vc", vc.get()},
      {"instantScr", instantScr.get()},
      {"timeoutpop", timeoutpop.get()},
      {"tutorialPanel", play_ ? play_->tutorialPanel.get() : nullptr}};
  std::vector<std::string> out;
  for (const auto& child : children())
    for (const auto& [slotName, slot] : slots)
      if (slot && slot == child.get()) out.emplace_back(slotName);
  return out;
}

std::shared_ptr<MovieClip> GameClass::picture() const {
  return play_ ? play_->bg : nullptr;
}

void GameClass::StartGame() {
  if (play_) play_->StartGame();
}

void GameClass::timerfunction() {
  if (play_) play_->timerfunction();
}

void GameClass::ShowHint() {
  if (play_) play_->ShowHint();
}

void GameClass::returnFromHintStore() {
  if (play_) play_->returnFromHintStore();
  // The idle wait stays stopped until the next tap on the pictures.
  removeHintScreen();
}

void GameClass::stopGlowHint() {
  if (play_) play_->stopGlowHint();
}

std::optional<int> GameClass::tutorialSlide() const {
  return play_ ? play_->tutorialSlide() : std::nullopt;
}

}  // namespace glimmer
