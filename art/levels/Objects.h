#pragma once

#include "art/levels/Box.h"
#include "art/levels/Item.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {

// What a kind of object allows.
struct KindTraits {
  const char* name;
  bool backdrop;    // fills the picture, never changes
  bool mirrorable;  // clearly not symmetric, so a mirror image shows
  int variants;     // shapes it can be reshaped between (1: none)
};

// The traits of a kind.
const KindTraits& traits(Kind k);
// Draws the object in picture coordinates.
void drawItem(const Item& it, Svg& svg);
// The box around what drawItem draws.
Box itemBox(const Item& it);

}  // namespace glimmer::levels
