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

// What a difference does to the scene: whole objects recoloured, resized,
// mirrored, moved, reshaped, added or removed; or a part of one: a detail
// left off (a window, a stripe), its pattern changed (stripes to dots), a
// small shift along what it stands on, a count changed (three birds to
// four), a part turned (sails, clock hands, a board), the number on a sign,
// or its shadow gone.
enum class Change {
  Recolour,
  Resize,
  Mirror,
  Move,
  Reshape,
  Add,
  Remove,
  Detail,
  Pattern,
  Shift,
  Count,
  Turn,
  Label,
  Shadow
};
inline constexpr std::array<Change, 14> kAllChanges = {
    Change::Recolour, Change::Resize, Change::Mirror, Change::Move,    Change::Reshape,
    Change::Add,      Change::Remove, Change::Detail, Change::Pattern, Change::Shift,
    Change::Count,    Change::Turn,   Change::Label,  Change::Shadow};
// "recolour", "resize", ...: the change as the generator's log names it.
const char* changeName(Change c);
// The change changeName names so, or nothing.
std::optional<Change> changeNamed(const std::string& name);

// No kind of change makes more than this many of a level's ten differences.
inline constexpr int kMaxOfOneChange = 3;
// No difference (a kind of object and what is done to it) is made in more
// than this many of a chapter's levels.
inline constexpr int kMostLevelsPerDifference = 5;

// One change: the scene as it looks on `side` (0 left, 1 right) inside `area`.
struct Difference {
  Change change = Change::Recolour;
  int side = 0;
  int target = -1;          // the changed object's index in `after` (-1: a removal)
  Kind object = Kind::Sky;  // the kind of object changed, added or removed
  Box area;                 // picture coordinates, whole pixels
  std::vector<Item> after;  // the whole scene with the change made
  double changedArea = 0;   // estimated changed design px²
  double contrast = 0;      // estimated, how far it stands out from its surround (0..1)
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
  // How far every change stands out from its surround, and how much its
  // luminance changes (0..1): loud on easy levels, faint on hard ones.
  double minContrast = 0.15, maxContrast = 1;
  // The fewest design px² a change may alter (0: from the hardness).
  double minArea = 0;
  // Which way the ten kept lean, -1 (the loudest the scene gives: a chapter's
  // first levels) to 1 (the faintest: its last), 0 neither: weighed against
  // coming near the score, so that late levels are hard by being subtle.
  double lean = 0;
  // The differences the chapter's earlier levels made, a kind of object and
  // what was done to it, once for each level: one made in
  // kMostLevelsPerDifference of them is not made again, a kind of object
  // that comes `mostLevels` times is not changed again (a level changing it
  // two ways counts twice), and the more often a kind has been changed the
  // later it is tried.
  std::vector<std::pair<Kind, Change>> used = {};
  int mostLevels = 1 << 20;
  // Kinds of change the chapter's earlier levels made too seldom: an object
  // tries them first, and a set of ten that leaves out one it could have
  // kept counts as that much further from the score.
  std::vector<Change> owed = {};
  bool owes(Change c) const;
  bool avoids(Kind k, Change c) const;
  int timesUsed(Kind k) const;
};

// How far changes of this mean contrast (0..1) and design px² stand against
// a level's lean: on a loud level (lean < 0) the fainter and smaller, the
// more; on a faint one the louder and larger. A point of contrast (of 100)
// weighs as much as 300 px². A leaning level gives up a point of coming near
// its score for each point of this.
inline double againstLean(double contrast, double area, double lean) {
  return lean * (100 * contrast + area / 300);
}
// What leaving out an owed kind of change costs a level, in points of score.
inline constexpr double kOwedCost = 6;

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
  int sun = 0;  // the way shadows fall: -1 left, 1 right, 0 no shadows
};

// Composes level `number` (1..25) of a theme; the same seed gives the same level.
Level composeLevel(const Theme& theme, int number, std::uint64_t seed, const Aim& aim = {});

// The scene of `items` for one picture, drawn at the picture's place in the
// chapter clip; with `cut`, only what lies inside it (picture coordinates).
// Returns false when the cut would cross a text.
[[nodiscard]] bool drawScene(const std::vector<Item>& items, int side, const Box* cut,
                             std::string& out);

}  // namespace glimmer::levels
