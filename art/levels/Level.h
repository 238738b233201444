#pragma once

#include <array>
#include <cstdint>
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
  Box area;                 // picture coordinates, whole pixels
  std::vector<Item> after;  // the whole scene with the change made
};

// A level: the shared scene and its ten changes.
struct Level {
  int number = 0;
  std::string theme;
  std::vector<Item> items;
  std::vector<Difference> differences;
};

// Composes level `number` (1..25) of a theme; the same seed gives the same level.
// Changes stay inside `safe`; `changes` limits the kinds of change (empty: all).
Level composeLevel(const Theme& theme, int number, std::uint64_t seed, int differences = 10,
                   const Box& safe = kSafeArea, const std::vector<Change>& changes = {});

// The scene of `items` for one picture, drawn at the picture's place in the
// chapter clip; with `cut`, only what lies inside it (picture coordinates).
// Returns false when the cut would cross a text.
bool drawScene(const std::vector<Item>& items, int side, const Box* cut, std::string& out);

}  // namespace glimmer::levels
