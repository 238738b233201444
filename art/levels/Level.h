#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/levels/Box.h"
#include "art/levels/Item.h"
#include "art/levels/Theme.h"

namespace glimmer::levels {

// Picture size in design pixels; the left picture starts at x = -533, the
// right at x = 0, both at y = -400.
inline constexpr double kPictureWidth = 533;
inline constexpr double kPictureHeight = 800;
// Changes stay below the head-up bar and clear of the middle divider.
inline constexpr Box kSafeArea{8, 76, 525, 794};
// The smallest tap target side.
inline constexpr double kMinTarget = 56;

// What a difference does to the scene.
enum class Change { Recolour, Resize, Mirror, Move, Reshape, Add, Remove };
inline constexpr std::array<Change, 7> kAllChanges = {
    Change::Recolour, Change::Resize, Change::Mirror, Change::Move,
    Change::Reshape,  Change::Add,    Change::Remove};
// "recolour", "resize", ...: the change as the generator's log names it.
const char* changeName(Change c);

// One change: the scene as it looks on `side` (0 left, 1 right) inside `area`.
struct Difference {
  Change change = Change::Recolour;
  int side = 0;
  int target = -1;          // the changed object's index in `after` (-1: a removal)
  Box area;                 // picture coordinates, whole pixels
  std::vector<Item> after;  // the whole scene with the change made
  double changedArea = 0;   // estimated changed design px²
  double difficulty = 0;    // estimated, 0..100
};

// What a level is made for.
struct Aim {
  int differences = 10;
  Box safe = kSafeArea;              // changes stay inside it
  std::vector<Change> changes = {};  // the kinds of change allowed (empty: all)
  // The level score to come near (see Difficulty.h): more changes are made
  // than asked for, and those whose mean difficulty is nearest are kept.
  std::optional<double> score = std::nullopt;
  // How hard to make the changes, about 0 (easy) to 1 (hard); unset: from
  // the level's number. Harder is seen from farther, with smaller objects
  // changed, milder recolours and shorter moves.
  std::optional<double> hardness = std::nullopt;
  double maxArea = 1e9;  // no change may alter more estimated px² than this
};

// A level: the shared scene, the bands its objects stand on and its ten
// changes, with what it was made from (composing that again gives it back).
struct Level {
  int number = 0;
  std::uint64_t seed = 0;
  Aim aim;
  std::string theme;
  std::vector<Band> bands;
  std::vector<Item> items;
  std::vector<Difference> differences;
};

// Composes level `number` (1..25) of a theme; the same seed gives the same level.
Level composeLevel(const Theme& theme, int number, std::uint64_t seed, const Aim& aim = {});

// The scene of `items` for one picture, drawn at the picture's place in the
// chapter clip; with `cut`, only what lies inside it (picture coordinates).
// Returns false when the cut would cross a text.
bool drawScene(const std::vector<Item>& items, int side, const Box* cut, std::string& out);

}  // namespace glimmer::levels
