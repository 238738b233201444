#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/symbols/CairoSurface.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// What one check found.
struct CheckResult {
  std::string line;                 // one line for the report
  int differences = 0;              // differences proved fair
  std::vector<std::string> faults;  // empty when all is well
};

// Proves the chapter picture clips fair by loading and drawing them through
// the game's own symbol pipeline. One checker per thread.
class LevelChecker {
 public:
  // Symbols are found in `directories`; pictures are compared at `scale`.
  LevelChecker(std::vector<std::filesystem::path> directories, double scale);

  // Level 1..25 of chapter 1 or 2: names, frames, hit areas and pixels.
  CheckResult checkLevel(int chapter, int level) const;
  // Frame 2 of chapter 1: the tutorial layout and its one difference.
  CheckResult checkTutorial() const;
  // Chapter 3..5: the head-up display alone.
  CheckResult checkHudOnly(int chapter) const;
  // Chapter 2 has no tutorial on its frame 2.
  CheckResult checkNoTutorial(int chapter) const;

  // The level as the player first sees it, at `scale`.
  CairoSurface picture(int chapter, int level, double scale) const;

  // Levels and the tutorial are also proved seamless at these scales (none by default).
  void setSeamScales(std::vector<double> scales) { seamScales_ = std::move(scales); }

 private:
  SymbolLibrary library_;
  double scale_;
  std::vector<double> seamScales_;
};

}  // namespace glimmer
