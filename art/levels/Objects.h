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

// The parts of an object that a difference may change besides its colour,
// size, place and shape.
enum Part : unsigned {
  kPartDetail = 1,   // a detail that may go missing (a window, a stripe, a lid)
  kPartPattern = 2,  // a part drawn plain, striped or dotted
  kPartCount = 4,    // repeated parts (birds of a flock, candles, apples)
  kPartTurn = 8,     // a part that may hang turned (sails, clock hands, a board)
  kPartLabel = 16,   // a number on a sign or board
};
unsigned partsOf(const Item& it);
// How many of the lit segments of two numbers on a sign differ (0..14).
int segmentsApart(int a, int b);
// How many poses people and animals of a kind are drawn in (1: one).
int posesOf(Kind k);
// Whether the kind casts a shadow on what it stands on.
bool castsShadow(Kind k);
// Draws the object in picture coordinates.
void drawItem(const Item& it, Svg& svg);
// The box around what drawItem draws.
Box itemBox(const Item& it);

}  // namespace glimmer::levels
