/*
 * Supplies the actions a result screen draws on: showing and following the promo, wiring buttons,
 * leaving, opening an overlay and logging events. Taps set up through wire() check left_, which
 * leave() sets, so one arriving later runs no action. openOver() does not touch that flag, so the
 * buttons still work once the overlay is gone.
 */
#include "game/screens/ResultScreen.h"

#include "game/rules/NumberText.h"
#include "game/screens/Controls.h"
#include "game/services/AdHelper.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/TextField.h"
#include "platform/log/Diagnostics.h"
#include "platform/net/WebAddress.h"
#include "platform/services/LinkOpener.h"

namespace glimmer {

void ResultScreen::showPromo() {
  auto holder = part<Container>("StickerLoader");
  if (run().netConnectionAvailable)
    if (auto picture = ads().getPromoImage()) {
      holder->addChild(picture);
      holder->x = -520;
    }
  holder->addEventListener(events::kClick, [this](Event&) { promoPressed(); });
}

void ResultScreen::promoPressed() {
  auto& d = doc();
  // Logged before the network check, so a press made offline is counted too.
  d.analytics().logEvent("Promo Clicked", {{"Source", ads().ingame_promo_campaign()}});
  if (!run().netConnectionAvailable) {
    d.showNetConnectionAlert();
    return;
  }
  // The promo's address comes from the advert server: it opens only as a web
  // page, never as a mail, a store page or a message to send.
  const std::string link = ads().getPromoLink();
  if (!isWebAddress(link)) {
    diagnostic() << "promo link refused: not a web address\n";
    return;
  }
  d.context().services.links.open(link);
}

void ResultScreen::wire(const std::string& path, std::function<void()> action) {
  auto button = part(path);
  // The set is keyed by the object, not the path: two paths that reach one button give it one
  // listener, and the first action stays.
  if (!wired_.insert(button.get()).second) return;
  button->addEventListener(events::kClick, [this, action = std::move(action)](Event&) {
    if (!left_) action();
  });
}

void ResultScreen::leave(const std::string& screenId, void (Controls::*remove)()) {
  // Set first, so no wired action runs again while the request and the removal go through. No
  // member is touched after `remove`, which takes this screen away.
  left_ = true;
  auto& g = game();
  g.requestScreen(screenId);
  (g.*remove)();
}

void ResultScreen::openOver(BackState state, const char* screenId) {
  run().AndroidStates = state;
  game().requestScreen(screenId);
}

void ResultScreen::setText(const std::string& path, const std::string& value) {
  part<TextField>(path)->setText(value);
}

void ResultScreen::send(const std::string& name, const EventParams& params) {
  doc().analytics().logEvent(name, params);
}

std::string ResultScreen::text(double v) {
  return numberText(v);
}

bool ResultScreen::kolt() {
  return run().countryNO == 1;
}

}  // namespace glimmer
