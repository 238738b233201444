#pragma once

#include <cstdint>

#include "art/levels/Color.h"

namespace glimmer::levels {

// Every object the scenes are made of. Backdrops first: they fill the
// picture and never change; the rest can carry a difference.
enum class Kind {
  Sky,
  Ground,
  Hills,
  Mountains,
  Mesas,
  Sea,
  Skyline,
  Wall,
  Table,
  Road,
  Planks,
  Counter,
  Shelf,
  Floor,
  Sun,
  Moon,
  Cloud,
  Bird,
  Balloon,
  Kite,
  Firework,
  House,
  Shop,
  Kiosk,
  Tent,
  Tower,
  ClockTower,
  Lighthouse,
  Barn,
  Windmill,
  Castle,
  TreeRound,
  TreePine,
  TreePalm,
  Bush,
  Flower,
  Cactus,
  Fence,
  StoneWall,
  Rock,
  Stone,
  Car,
  Taxi,
  Bus,
  Truck,
  Tractor,
  Boat,
  Person,
  Dog,
  Cat,
  Cow,
  Sheep,
  Duck,
  Horse,
  Sign,
  Lamp,
  Flag,
  PhoneBox,
  PostBox,
  Mailbox,
  Umbrella,
  Bench,
  Hydrant,
  Stool,
  Grill,
  Pump,
  Teapot,
  Cup,
  Cake,
  Burger,
  Pie,
  IceCream,
  Plate,
  Jar,
  Hotdog,
  Shake,
  Picture,
  Vase,
  Count
};

// One placed object. (x, y) is where it stands: the middle of its base.
struct Item {
  Kind kind = Kind::Sky;
  double x = 0, y = 0;
  double s = 1;       // scale
  bool flip = false;  // mirrored left to right
  Color c1 = 0, c2 = 0, c3 = 0;
  int v = 0;               // shape variant
  std::uint32_t seed = 0;  // small details that vary per object
  double w = 0, h = 0;     // extent of backdrops
  int band = -1;           // the band of its theme it stands on (-1: a backdrop)
  // People and animals: how they stand and what they wear (see Objects.cpp).
  int pose = 0;
  unsigned omit = 0;  // details left off: bit 0 the one a missing-detail change takes
  int pattern = 0;    // its patterned part: 0 plain, 1 stripes, 2 dots
  int count = 0;      // repeated parts beyond the fewest (birds of a flock, candles)
  double turn = 0;    // degrees its turning part is turned (sails, hands, a board)
  int label = -1;     // the number on its sign or board, 10..99 (-1: none)
  int shadow = 0;     // the shadow it casts: 0 none, -1 to the left, 1 to the right
  Color shadowColour = 0;
  // The light of its scene: this share (0..1) of hazeColour is mixed into
  // every colour it is drawn in (late levels lie in a softer light).
  double haze = 0;
  Color hazeColour = 0;
};

}  // namespace glimmer::levels
