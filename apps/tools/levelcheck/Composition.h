#pragma once

#include <string>

#include "LevelChecker.h"
#include "art/levels/Level.h"

namespace glimmer {

// Proves a level composed on the generator's layout model: its scene, and
// the scene as each of its differences changes it, keep the rules of
// art/levels/Composition.h (objects on their surfaces, in scale for their
// rows, apart on a row and on walls, inside the picture).
CheckResult checkComposition(const levels::Level& level, const std::string& head);

// The same for level 1..25 of chapter 1 or 2, laid out as the generator lays it out.
CheckResult checkComposition(int chapter, int level);

}  // namespace glimmer
