#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/levels/Item.h"
#include "art/levels/Layout.h"

namespace glimmer::levels {

// A kind of object the theme scatters: on which surface and rows, how many,
// and in which colours. Its scale comes from the row it stands on.
struct Spawn {
  Kind kind = Kind::Sky;
  // The surface it stands on; unset: the first of its kind's surfaces the
  // theme has a band for.
  std::optional<Surface> on{};
  // Rows its base may take, inside its band (unset: the whole band); also
  // picks between two bands of one surface (the near and far shore).
  Range rows{};
  int count = 0;  // at the easiest level
  int extra = 0;  // added by the hardest level
  // Columns its base may take (unset: the band's, else the whole picture).
  Range columns{};
  std::vector<Color> c1{}, c2{}, c3{};
  // Variety of size around what its row gives.
  Range jitter{0.92, 1.08};
};

// One scene: its backdrop (drawn first, never changed), the bands its
// objects stand on, and what stands there.
struct Theme {
  std::string name;
  std::vector<Item> backdrop;
  std::vector<Band> bands;
  std::vector<Spawn> spawns;
  // The light its objects are drawn in (see Item::haze).
  double haze = 0;
  Color hazeColour = 0;
};

// The 25 themes of a chapter ("US" or "UK"), in level order.
const std::vector<Theme>& themesFor(const std::string& code);

}  // namespace glimmer::levels
