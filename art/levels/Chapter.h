#pragma once

#include <string>
#include <vector>

#include "art/levels/Hud.h"
#include "art/levels/Level.h"

namespace glimmer::levels {

// The whole picture clip of chapter 1..5 (backgroundimg<chapter>) as SVG text:
// chapters 1 and 2 carry the 25 levels (and chapter 1 the tutorial on frame
// 2), chapters 3 to 5 only their head-up display. `log` gets a line per level;
// `recipes`, when given, what each level was made from (see recipesText).
std::string chapterSvg(int chapter, const Hud& hud, std::string& log,
                       std::string* recipes = nullptr);

// What levels were made from, a line each ("7 1234567 0.52 49.8 11040 0.2 1
// 0 0 5 label,count cloud:recolour,bird:add": number, seed, hardness, aimed
// score ("-" when unset), largest change, lowest and highest contrast,
// smallest change (0: from the hardness), the way it leans (-1 loud .. 1
// faint), the most levels a difference may be made in, the kinds of change
// it owes and the differences the levels before made ("-" for none)), so a
// tool can lay them out again without searching for them.
std::string recipesText(const std::vector<Level>& levels);
// The levels of chapter 1 or 2 made again from recipesText; false with a
// reason when the text is not one.
bool levelsFromRecipes(int chapter, const std::string& text, std::vector<Level>& levels,
                       std::string& error);

// The first `count` levels of chapter 1 or 2 as they are shipped: ten
// differences of at least five kinds and no more than three of one, three
// or more on each picture, each level's estimated score on its chapter's
// rising curve, no difference made in more than a fifth of the chapter's
// levels and no kind of object changed in more than kMostLevelsPerObject (which is why levels are
// made in order). A level the theme cannot give is empty (no differences, a "FAULT" line in `log`).
std::vector<Level> chapterLevels(int chapter, std::string& log, int count = 25);

// Level `number` of chapter 1 or 2 as it is shipped (made after those before it).
Level chapterLevel(int chapter, int number, std::string& log);

}  // namespace glimmer::levels
