#pragma once

#include <string>
#include <vector>

#include "art/levels/Item.h"
#include "art/levels/Level.h"

namespace glimmer::levels {

// A chapter makes no one difference (the cloud turned grey) in more than
// a fifth of its 25 levels (kMostLevelsPerDifference, Level.h), and changes
// no one kind of object (the cloud, whatever is done to it) in more than
// kMostLevelsPerObject, so players cannot learn where to look. A fifth is
// the aim for a kind of object too, but people, birds and clouds stand in
// nearly every scene, and the late scenes give ten faint, small changes
// only with them: the generator keeps each kind to kAimedLevelsPerObject
// levels (a level changing it two ways counts twice), a few more where a
// scene gives ten no other way.
inline constexpr int kAimedLevelsPerObject = 12;
inline constexpr int kMostLevelsPerObject = 11;

// The differences a level makes, a kind of object and what is done to it, each once.
std::vector<std::pair<Kind, Change>> differencesMade(const Level& level);

// What breaks the rules of variety in a chapter's levels (in level order),
// one line each: a kind of change in more than kMaxOfOneChange of a level's
// differences, a kind of change no level makes, one difference made in more
// than a fifth of the levels, one kind of object changed in more than
// kMostLevelsPerObject.
// `code` names the chapter in the lines ("US").
std::vector<std::string> varietyFaults(const std::vector<Level>& levels, const std::string& code);

// The kinds of change of one level, as "recolour 2, detail 1, ...".
std::string changeTally(const Level& level);
// Every kind of change in a chapter, as "recolour 21 (47), ...": the levels
// that make it and (in brackets) its differences.
std::string chapterTally(const std::vector<Level>& levels);

// The `count` kinds of object changed in the most of a chapter's levels, as
// "person 24, bird 22": the levels each is changed in.
std::string mostChangedObjects(const std::vector<Level>& levels, int count);

// The kind named as traits() names it ("cloud"), or Kind::Count for none.
Kind kindNamed(const std::string& name);

}  // namespace glimmer::levels
