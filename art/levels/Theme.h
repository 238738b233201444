#pragma once

#include <string>
#include <vector>

#include "art/levels/Item.h"

namespace glimmer::levels {

// Numbers from lo to hi.
struct Range {
  double lo = 0, hi = 0;
};

// A kind of object the theme scatters: how many, where its base may stand
// (picture rows and columns), how big and in which colours.
struct Spawn {
  Kind kind = Kind::Sky;
  Range rows;
  int count = 0;  // at the easiest level
  int extra = 0;  // added by the hardest level
  Range scale{1, 1};
  std::vector<Color> c1{}, c2{}, c3{};
  Range columns{30, 503};
};

// One scene: its backdrop items (drawn first, never changed) and what stands on it.
struct Theme {
  std::string name;
  std::vector<Item> backdrop;
  std::vector<Spawn> spawns;
};

// The 25 themes of a chapter ("US" or "UK"), in level order.
const std::vector<Theme>& themesFor(const std::string& code);

}  // namespace glimmer::levels
