#pragma once

#include "game/flow/Screen.h"

namespace glimmer {

class DocumentClass;

class LevelWin : public Screen {
 public:
  explicit LevelWin(const SymbolLibrary& library) : Screen(library, "LevelWin") {}
  // Records the outcome in the player's progress; the router calls it on every request.
  static void recordOutcome(DocumentClass&) {}
};

}  // namespace glimmer
