#pragma once

#include <string>
#include <vector>

#include "art/levels/Item.h"

namespace glimmer::levels {

// A kind of object the theme scatters: how many, where its base may stand
// (picture rows v0..v1), how big and in which colours.
struct Spawn {
  Kind kind;
  double v0, v1;
  int count;      // at the easiest level
  int extra;      // added by the hardest level
  double s0, s1;  // scale range
  std::vector<Color> c1, c2, c3;
  double u0 = 20, u1 = 513;  // columns its base may stand on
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
