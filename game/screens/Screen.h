#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

class Document;
class Controls;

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
  // The same, of a given kind; a child of another kind is a LookupError too.
  template <class T>
  std::shared_ptr<T> part(const std::string& path) const {
    return get<T>(path);
  }
  // Sets a coin text by the game's rule: the balance when above 0, else "0".
  void showCoins(const std::string& path, double coins);

  Document& doc() const;
  Controls& game() const;
  const SymbolLibrary& library() const { return library_; }

 private:
  const SymbolLibrary& library_;
  std::string symbol_;
  ScopedListener added_;
};

// A drawn panel at the stage's centre whose buttons each run one routine of
// the controller, wired when it joins the display tree. The listeners live on
// the panel's children, so they go with the panel.
class OverlayScreen : public Screen {
 public:
  using Buttons = std::vector<std::pair<std::string, std::function<void()>>>;

  OverlayScreen(const SymbolLibrary& library, const std::string& symbol, Buttons buttons);
  // An overlay with one close button that runs its removal routine.
  OverlayScreen(const SymbolLibrary& library, const std::string& symbol, std::string closeButton,
                std::function<void()> onClose);

 protected:
  void addedtoStage() override;

 private:
  Buttons buttons_;
};

}  // namespace glimmer
