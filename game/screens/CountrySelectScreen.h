#pragma once

#include "game/flow/Screen.h"

namespace glimmer {

class CountrySelectScreen : public Screen {
 public:
  explicit CountrySelectScreen(const SymbolLibrary& library) : Screen(library, "CountrySelectScreen") {}
};

}  // namespace glimmer
