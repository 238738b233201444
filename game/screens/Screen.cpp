/*
 * Builds a screen out of a library symbol, then runs addedtoStage the first time the screen itself
 * joins the display tree. That hook is not called from the constructor, where a virtual call would
 * not reach the derived class. Through doc() and game() the derived screens reach the running
 * document and controller.
 */
#include "game/screens/Screen.h"

#include <stdexcept>

#include "game/rules/Design.h"
#include "game/rules/NumberText.h"
#include "game/screens/Controls.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"
#include "platform/display/TextField.h"

namespace glimmer {

Screen::Screen(const SymbolLibrary& library, const std::string& symbol)
    : library_(library), symbol_(symbol) {
  name = symbol;
  auto art = library.create(symbol);
  // The drawn children become this screen's; a screen's symbol has one frame.
  while (art->numChildren() > 0) addChild(art->removeChildAt(0));
  added_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    // An event whose target is another object is passed over, so it cannot use up the one-time
    // set-up.
    if (e.target() != this) return;
    // Removed before the hook runs, so a later return to the display tree does not wire the
    // buttons twice.
    added_.remove();
    addedtoStage();
  });
}

Screen::~Screen() = default;

std::shared_ptr<DisplayObject> Screen::part(const std::string& path) const {
  return child(path);
}

void Screen::onTap(const std::string& path, std::function<void()> action) {
  // Nothing checks for an earlier listener: calling this twice for one path makes a tap run both
  // actions.
  part(path)->addEventListener(events::kClick, [action = std::move(action)](Event&) { action(); });
}

void Screen::showCoins(const std::string& path, double coins) {
  part<TextField>(path)->setText(countText(coins));
}

Document& Screen::doc() const {
  if (!Document::isLive())
    throw std::logic_error(symbol_ + " needs the game's root, and none is running");
  return Document::live();
}

Controls& Screen::game() const {
  if (!Controls::isLive())
    throw std::logic_error(symbol_ + " needs the game controller, and none is running");
  return Controls::live();
}

OverlayScreen::OverlayScreen(const SymbolLibrary& library, const std::string& symbol,
                             Buttons buttons)
    : Screen(library, symbol), buttons_(std::move(buttons)) {}

OverlayScreen::OverlayScreen(const SymbolLibrary& library, const std::string& symbol,
                             std::string closeButton, std::function<void()> onClose)
    : OverlayScreen(library, symbol, Buttons{{std::move(closeButton), std::move(onClose)}}) {}

void OverlayScreen::addedtoStage() {
  x = design::kCentreX, y = design::kCentreY;
  for (auto& [path, action] : buttons_) onTap(path, action);
}

}  // namespace glimmer
