#pragma once

#include <span>

#include "art/levels/Box.h"
#include "art/levels/Item.h"
#include "art/levels/Layout.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {

// What a kind of object allows.
struct KindTraits {
  Kind kind;  // the row's own kind, so the table cannot slip out of order
  const char* name;
  // The surfaces it may stand on, hang on or float in; none for a backdrop,
  // which fills the picture and never changes.
  Surfaces on;
  // Its scale where a band's depth is 1, chosen so that objects sharing a
  // row keep their sizes: a person about 90 px tall, a dog a third of that
  // high, a cup a tenth (and drawn only on tables near the viewer).
  double size;
  bool mirrorable;  // clearly not symmetric, so a mirror image shows
  int variants;     // shapes it can be reshaped between (1: none)
  // Colours a recolour may give it: plausible for the kind of object (a
  // cloud turns grey, a tree blossoms, a sheep turns black). Empty: never
  // recoloured (the sun; a cow, whose black-and-white coat is what makes it a cow).
  std::span<const Color> recolours;

  bool backdrop() const { return on == 0; }
  bool sky() const { return on == bit(Surface::Sky); }
  bool standsOn(Surface s) const { return (on & bit(s)) != 0; }
};

// The traits of a kind.
const KindTraits& traits(Kind k);
// Draws the object in picture coordinates.
void drawItem(const Item& it, Svg& svg);
// The box around what drawItem draws.
Box itemBox(const Item& it);

}  // namespace glimmer::levels
