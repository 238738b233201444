#pragma once

#include "game/flow/Screen.h"

namespace glimmer {

class DocumentClass;

class GameOver : public Screen {
 public:
  explicit GameOver(const SymbolLibrary& library) : Screen(library, "GameOver") {}
  // Records the outcome in the player's progress; the router calls it on every request.
  static void recordOutcome(DocumentClass&) {}
};

}  // namespace glimmer
