#pragma once

#include <functional>
#include <set>
#include <string>

#include "game/rules/BackState.h"
#include "game/screens/Screen.h"
#include "platform/services/Analytics.h"

namespace glimmer {

// What the won and the lost screen share: the promo picture in its holder,
// text fields, buttons wired once, and leaving by a request.
class ResultScreen : public Screen {
 protected:
  ResultScreen(const SymbolLibrary& library, const std::string& symbol) : Screen(library, symbol) {}

  // Puts a copy of the loaded promo picture into StickerLoader at the
  // screen's left edge when the network is reachable; presses on the holder
  // run the promo action whether or not a picture came.
  void showPromo();
  // Sends "Promo Clicked"; opens the promo link, or shows the no-network alert.
  void promoPressed();

  // Taps on the button at `path` run `action`; a button already wired by this
  // screen is left as it is, so one drawn across several layouts acts once.
  void wire(const std::string& path, std::function<void()> action);
  // Raises the request, then takes this screen away with `remove`. Once a
  // screen has left, its buttons do nothing more.
  void leave(const std::string& screenId, void (Controls::*remove)());
  // Opens an overlay over this screen in the given back-key state.
  void openOver(BackState state, const char* screenId);

  void setText(const std::string& path, const std::string& text);
  void send(const std::string& name, const EventParams& params = {});
  // The number as the player reads it.
  static std::string text(double v);
  // Chapter 1 takes the KOLT forms of event names, every other chapter the ZUV forms.
  static bool kolt();

  bool left_ = false;

 private:
  std::set<const DisplayObject*> wired_;
};

}  // namespace glimmer
