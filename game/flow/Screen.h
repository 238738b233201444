#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

class DocumentClass;
class GameClass;

// A screen: a class linked to the drawn symbol of the same name, whose
// children become the screen's own. It places itself and wires its buttons
// when it joins the display tree (addedtoStage), once.
class Screen : public MovieClip {
 public:
  Screen(const SymbolLibrary& library, const std::string& symbol);
  ~Screen() override;

  // The symbol it was drawn from.
  const std::string& symbol() const { return symbol_; }

 protected:
  // Runs when the screen first joins the display tree.
  virtual void addedtoStage() {}

  // A tap on the named child (a path "a/b" is allowed) runs `action`. The
  // listener lives on the child, so it goes with the screen.
  void onTap(const std::string& path, std::function<void()> action);
  // The child at a path, or a LookupError naming the path.
  std::shared_ptr<DisplayObject> part(const std::string& path) const;
  // Sets a coin text by the game's rule: the balance when above 0, else "0".
  void showCoins(const std::string& path, double coins);

  DocumentClass& doc() const;
  GameClass& game() const;
  const SymbolLibrary& library() const { return library_; }

 private:
  const SymbolLibrary& library_;
  std::string symbol_;
  ScopedListener added_;
};

// An overlay that later work fills in: its drawn symbol with one close button
// that runs the controller's removal routine for it.
class OverlayScreen : public Screen {
 public:
  OverlayScreen(const SymbolLibrary& library, const std::string& symbol, std::string closeButton,
                std::function<void()> onClose);

 protected:
  void addedtoStage() override;

 private:
  std::string closeButton_;
  std::function<void()> onClose_;
};

}  // namespace glimmer
