#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/flow/NavigationEvent.h"
#include "game/rules/Design.h"
#include "game/screens/Slots.h"
#include "game/services/AdHelper.h"
#include "game/state/Document.h"
#include "platform/display/Stage.h"

// The teaser, the intro and the way back to it.

namespace glimmer {

namespace {
using design::kCentreX, design::kCentreY;
}  // namespace

void GameClass::onAddedTostage() {
  run().countryNameArray = {"", "US", "UK", "FR", "IT", "ES"};
  teaserTimer = Timer::create(stage()->clock(), 1000, 5);
  teaser = document().library().create("Teaser");
  teaser->x = kCentreX, teaser->y = kCentreY;
  addChild(teaser);
  teaserListener_ =
      teaserTimer->addEventListener(events::kTimerComplete, [this](Event&) { addIntro(); });
  teaserTimer->start();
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
  clearSlot(teaser);
  showIntro();
}

void GameClass::showIntro() {
  introscr = document().library().create("introScreen");
  introscr->x = kCentreX, introscr->y = kCentreY;
  addChild(introscr);
  SoundManager::callBack().playSound("uiSound", true);
  introscr->child("start_btn")->addEventListener(events::kClick, [this](Event&) {
    IntroStartClicked();
  });
}

void GameClass::IntroStartClicked() {
  document().analytics().logEvent("Start Game", {});
  // The intro leaves after the chapter screen is built, so no frame shows neither.
  auto intro = std::move(introscr);
  requestScreen("CountrySelection");
  clearSlot(intro);
}

void GameClass::addingIntroScreen() {
  // Screens that overlays or the back key may have left under the chapter screen.
  removeLevelWin();
  removeGameOver();
  removeLevelPicture();
  removeLevelSelect();
  showIntro();
  ads().hideBanner();
  run().AndroidStates = BackState::None;
}

}  // namespace glimmer
