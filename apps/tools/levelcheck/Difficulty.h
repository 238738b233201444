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
  std::string kinds;  // its kinds of change as the generator recorded them ("recolour 2, ...")
};

// A group of five levels of a chapter (1-5, 6-10, ...) as the player feels
// it: its mean score, the mean design px² its differences change and the
// mean of how far they stand out from what surrounds them.
struct GroupMeasure {
  int chapter = 0, first = 0, last = 0;
  double score = 0, area = 0, contrast = 0;
};
std::vector<GroupMeasure> groupMeasures(const std::vector<LevelMeasure>& levels);

// Levels 21-25 of a chapter change at most this share of the area and of
// the contrast of levels 1-5: late levels are hard by being subtle.
inline constexpr double kLateAreaShare = 0.4;
inline constexpr double kLateContrastShare = 0.65;

// Measures level 1..25 of chapter 1 or 2 from its clip, pictures rendered
// with every patch hidden and with every patch shown.
LevelMeasure measureLevel(const SymbolLibrary& library, int chapter, int level);

// The rules of the difficulty curve, a line for each break: in each chapter
// no group of five levels is easier than the five before it, and levels
// 21-25 change at most kLateAreaShare of the area and kLateContrastShare of
// the contrast of levels 1-5; from level 4 no difference changes more than
// 12,000 design px²; every difference stands out from what surrounds it.
std::vector<std::string> curveFaults(const std::vector<LevelMeasure>& levels);

// The aim of the curve the levels do not reach yet, a line for each level
// it misses: chapter 2's level k is at least as hard as chapter 1's. The
// tool reports it, and counts it as faults with --strict-curve.
std::vector<std::string> curveMisses(const std::vector<LevelMeasure>& levels);

// The curve as text: a line per level of each chapter with its score, the
// range of its differences, their mean area and contrast and their kinds;
// then a line per group of five.
std::string curveTable(const std::vector<LevelMeasure>& levels);

// The curve as a plot: both chapters' scores over their levels.
bool writeCurvePlot(const std::vector<LevelMeasure>& levels, const std::filesystem::path& path,
                    std::string& error);

}  // namespace glimmer
