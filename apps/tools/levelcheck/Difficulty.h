#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// One difference as the player sees it, measured through the game's own
// pipeline: the design px² its patch changes, their mean change of
// luminance, how far they stand from the unchanged ring around them, and
// the difficulty that gives (see art/levels/Difficulty.h).
struct DifferenceMeasure {
  double area = 0;
  double contrast = 0;
  double surround = 0;
  double difficulty = 0;
};

// The measures of one level and its score (their mean difficulty).
struct LevelMeasure {
  int chapter = 0, level = 0;
  std::vector<DifferenceMeasure> differences;
  double score = 0;
  std::string error;  // why it could not be measured
};

// Measures level 1..25 of chapter 1 or 2 from its clip, pictures rendered
// with every patch hidden and with every patch shown.
LevelMeasure measureLevel(const SymbolLibrary& library, int chapter, int level);

// The rules of the difficulty curve, a line for each break: in each chapter
// the scores rise from level to level; chapter 2's level k is at least as
// hard as chapter 1's; from level 4 no difference changes more than 12,000
// design px²; every difference stands out from what surrounds it.
std::vector<std::string> curveFaults(const std::vector<LevelMeasure>& levels);

// The curve as text: a line per level of each chapter with its score and
// the range of its differences.
std::string curveTable(const std::vector<LevelMeasure>& levels);

// The curve as a plot: both chapters' scores over their levels.
bool writeCurvePlot(const std::vector<LevelMeasure>& levels, const std::filesystem::path& path,
                    std::string& error);

}  // namespace glimmer
