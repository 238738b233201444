#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

namespace glimmer {

class Stage;

// Where a level's head-up display stands. On a screen of the stage's shape
// it is the bar across the top of the pictures. On a screen wider than the
// stage the clock and the pause button stand in a column in the left margin,
// the counter and the hint button in the right one, and the pictures show
// whole, as large as leaves room for the columns; the stage then shows its
// margins. While a screen lies over the play the bar comes back and the
// margins show their art again, as they do beside every menu.
class LevelLayout {
 public:
  // The room a column needs beside the pictures, in design units, at the
  // display's own size; the display grows with wider margins up to kLargest.
  static constexpr double kColumnWidth = 100;
  static constexpr double kLargest = 1.25;
  // The bar's height over the pictures. The pictures shrink to make room
  // for the columns only while they stay at least as tall as the bar leaves
  // them uncovered, so a screen near the stage's shape keeps the bar.
  static constexpr double kBarHeight = 70;

  // Where the display stands on the stage, for a player's script to check.
  struct Placement {
    bool columns = false;
    std::map<std::string, Rect> hud;  // pause, clock, counter, hint, hints
  };

  explicit LevelLayout(MovieClip& picture);
  LevelLayout(const LevelLayout&) = delete;
  LevelLayout& operator=(const LevelLayout&) = delete;

  // Lays the display out for the stage's output; `alone`: nothing lies over
  // the play. It is laid out afresh whenever the output changes size.
  void fit(Stage& stage, bool alone);
  bool inMargins() const { return inMargins_; }
  Placement placement(const Stage& stage) const;

 private:
  struct Home {
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
  };
  // `scale`: of the pictures in the columns, or none for the bar.
  void place(Stage& stage, std::optional<double> scale);

  MovieClip& picture_;
  Home pictureHome_;
  std::vector<Rect> pictures_;         // the two pictures in the picture's coordinates, whole
  std::map<std::string, Home> homes_;  // each moved piece where the art puts it
  bool alone_ = false, inMargins_ = false, listening_ = false;
  ScopedListener resized_;
};

}  // namespace glimmer
