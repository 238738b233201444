/*
 * Turns a drawn library symbol into a working screen. The constructor moves the drawing's children
 * into the screen and waits for it to join the display tree; addedtoStage then wires the buttons
 * through onTap(), which finds them with part(). An OverlayScreen is the plain case, placed at
 * (533, 400) with one close button.
 */
#include "game/flow/Screen.h"

#include "game/app/DocumentClass.h"
#include "game/play/GameClass.h"
#include "platform/display/TextField.h"

namespace glimmer {

Screen::Screen(const SymbolLibrary& library, const std::string& symbol)
    : library_(library), symbol_(symbol) {
  name = symbol;
  auto art = library.create(symbol);
  // The drawn children become this screen's; a screen's symbol has one frame.
  while (art->numChildren() > 0) addChild(art->removeChildAt(0));
  added_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    // An added event aimed at another object must not use up the single run.
    if (e.target() != this) return;
    added_.remove();
    addedtoStage();
  });
}

Screen::~Screen() = default;

// A wrong path throws here rather than handing a null child to onTap or showCoins.
std::shared_ptr<DisplayObject> Screen::part(const std::string& path) const {
  auto found = findPath(path);
  if (!found) throw LookupError("missing child " + this->path() + "." + path);
  return found;
}

void Screen::onTap(const std::string& path, std::function<void()> action) {
  part(path)->addEventListener(events::kClick, [action = std::move(action)](Event&) { action(); });
}

void Screen::showCoins(const std::string& path, double coins) {
  auto txt = std::dynamic_pointer_cast<TextField>(part(path));
  if (!txt) throw LookupError(this->path() + "." + path + " is not a text field");
  txt->setText(coins > 0 ? DocumentClass::numberText(coins) : "0");
}

DocumentClass& Screen::doc() const { return game().document(); }

GameClass& Screen::game() const { return *GameClass::getInstance(); }

OverlayScreen::OverlayScreen(const SymbolLibrary& library, const std::string& symbol,
                             std::string closeButton, std::function<void()> onClose)
    : Screen(library, symbol), closeButton_(std::move(closeButton)), onClose_(std::move(onClose)) {}

void OverlayScreen::addedtoStage() {
  x = 533, y = 400;
  onTap(closeButton_, onClose_);
}

}  // namespace glimmer
