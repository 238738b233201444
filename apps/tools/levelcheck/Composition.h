#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "art/levels/Level.h"

namespace glimmer {

// Proves a level composed on the generator's layout model: its scene, and
// the scene as each of its differences changes it, keep the rules of
// art/levels/Composition.h (objects on their surfaces, in scale for their
// rows, apart on a row and on walls, inside the picture).
CheckResult checkComposition(const levels::Level& level, const std::string& head);

// The same for the given levels (1..25) of chapter 1 or 2, laid out again
// from what the generator recorded it made them from
// (backgroundimg<chapter>.levels, the first found in `directories`), a line
// each; then the rules of variety over the whole chapter (art/levels/Variety.h).
// `made`, when given, receives the levels laid out.
CheckResult checkComposition(int chapter, const std::vector<int>& levels,
                             const std::vector<std::filesystem::path>& directories,
                             std::vector<levels::Level>* made = nullptr);

}  // namespace glimmer
