#pragma once

#include <span>

#include "art/levels/Box.h"
#include "art/levels/Item.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {

// Where a kind of object belongs in a scene.
enum class Layer {
  Backdrop,  // fills the picture, never changes
  Sky,       // floats above the ground, drawn behind everything standing
  Standing,  // stands on the ground, a road, the water or a table
};

// What a kind of object allows.
struct KindTraits {
  Kind kind;  // the row's own kind, so the table cannot slip out of order
  const char* name;
  Layer layer;
  bool mirrorable;  // clearly not symmetric, so a mirror image shows
  int variants;     // shapes it can be reshaped between (1: none)
  // Colours a recolour may give it: plausible for the kind of object (a
  // cloud turns grey, a tree blossoms, a sheep turns black). Empty: never
  // recoloured (the sun; a cow, whose black-and-white coat is what makes it a cow).
  std::span<const Color> recolours;

  bool backdrop() const { return layer == Layer::Backdrop; }
  bool sky() const { return layer == Layer::Sky; }
};

// The traits of a kind.
const KindTraits& traits(Kind k);
// Draws the object in picture coordinates.
void drawItem(const Item& it, Svg& svg);
// The box around what drawItem draws.
Box itemBox(const Item& it);

}  // namespace glimmer::levels
