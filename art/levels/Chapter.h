#pragma once

#include <string>

#include "art/levels/Hud.h"
#include "art/levels/Level.h"

namespace glimmer::levels {

// The whole picture clip of chapter 1..5 (backgroundimg<chapter>) as SVG text:
// chapters 1 and 2 carry the 25 levels (and chapter 1 the tutorial on frame
// 2), chapters 3 to 5 only their head-up display. `log` gets a line per level.
std::string chapterSvg(int chapter, const Hud& hud, std::string& log);

// Level `number` of chapter 1 or 2 as it is shipped: ten differences of at
// least five kinds, three or more on each picture; empty (no differences, a
// "FAULT" line in `log`) when the theme cannot give that.
Level chapterLevel(int chapter, int number, std::string& log);

}  // namespace glimmer::levels
