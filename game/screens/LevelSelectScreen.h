#pragma once

#include "game/flow/Screen.h"

namespace glimmer {

class LevelSelectScreen : public Screen {
 public:
  explicit LevelSelectScreen(const SymbolLibrary& library) : Screen(library, "LevelSelectScreen") {}
};

}  // namespace glimmer
