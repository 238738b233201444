/*
 * Gives the controller its link to the root, its screen requests and its care of the level in
 * play. A request is dispatched as an event on the controller itself and handled before
 * requestScreen returns, so state it depends on must be set first. The level lives in play_ from
 * buildLevelPicture to removeLevelPicture; the calls forwarded to it do nothing outside that span.
 * Children joining or leaving refit the level through childListChanged.
 */
#include "game/flow/GameClass.h"

#include <cmath>
#include <stdexcept>

#include "game/flow/NavigationEvent.h"
#include "game/play/LevelPlay.h"
#include "game/rules/Design.h"
#include "game/screens/Screen.h"
#include "game/screens/VolumeControl.h"
#include "game/state/Document.h"
#include "platform/display/Stage.h"

namespace glimmer {

GameClass::GameClass() {
  name = "game_mc";
  // The target test lets only the controller's own arrival start the opening sequence, not an
  // event aimed at another object.
  addedListener_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    if (e.target() == this) onAddedTostage();
  });
}

GameClass::~GameClass() = default;

Document& GameClass::document() const {
  auto* root = dynamic_cast<Document*>(parent());
  if (!root) throw std::logic_error("game_mc is not inside the game's root");
  return *root;
}

MovieClip& GameClass::playLayer() {
  return *this;
}

int GameClass::randomRange(int min, int max) {
  double r = document().random();
  // Stays within max only while the draw is below 1: for 3 to 5, a draw of 0.99 gives floor(2.97)
  // + 3 = 5.
  return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

void GameClass::requestScreen(const std::string& id) {
  NavigationEvent e(NavigationEvent::CHANGE_SCREEN, {{"id", id}}, true);
  dispatchEvent(e);
}

std::vector<std::string> GameClass::liveScreens() const {
  // These live outside screens_, so nameOf cannot find them.
  const std::pair<const char*, const DisplayObject*> own[] = {
      {"teaser", teaser.get()},
      {"introscr", introscr.get()},
      {"bg", picture().get()},
      {"vc", vc.get()},
      {"tutorialPanel", play_ ? play_->tutorialPanel.get() : nullptr}};
  std::vector<std::string> out;
  for (const auto& child : children()) {
    if (const std::string* name = screens_.nameOf(child.get())) {
      out.push_back(*name);
      continue;
    }
    for (const auto& [name, held] : own)
      if (held && held == child.get()) out.emplace_back(name);
  }
  return out;
}

std::shared_ptr<MovieClip> GameClass::levelPicture() const {
  auto picture = document().library().create("backgroundimg" + std::to_string(run().countryNO));
  picture->x = design::kCentreX, picture->y = design::kCentreY;
  return picture;
}

void GameClass::buildLevelPicture() {
  if (play_) removeLevelPicture();
  play_ = std::make_unique<LevelPlay>(*this, levelPicture());
  fitPlayToScreen();
}

void GameClass::childListChanged() {
  fitPlayToScreen();
}

void GameClass::fitPlayToScreen() {
  Stage* s = stage();
  if (!s) return;
  if (!play_) {
    s->setShowsMargins(false);
    return;
  }
  const auto live = liveScreens();
  // The level is laid out as uncovered only when its picture is the topmost named screen; children
  // without a slot name do not count.
  play_->layout.fit(*s, !live.empty() && live.back() == "bg");
}

void GameClass::removeLevelPicture() {
  if (!play_) return;
  play_.reset();
  document().context().services.device.collectGarbage();
}

std::shared_ptr<Screen> GameClass::liveScreen(const std::string& name) const {
  auto held = screens_.held(name);
  // A slot may still hold a screen that is off the display; that counts as not live.
  return held && held->parent() ? held : nullptr;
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
