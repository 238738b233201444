/*
 * Measures how varied a chapter's differences are, by kind of change and kind of object, and turns
 * the counts into fault lines or short summaries. varietyFaults builds its counts of levels on
 * differencesMade, so a pair repeated within one level counts that level once, while its limit on
 * one kind of change counts the raw differences. The tallies and mostChangedObjects count afresh
 * from the levels they are given, and nothing is kept between calls.
 */
#include "art/levels/Variety.h"

#include <algorithm>
#include <map>

#include "art/levels/Objects.h"

namespace glimmer::levels {

// Pairs keep the order in which they first occur: two cloud recolours and one cloud detail give
// two pairs.
std::vector<std::pair<Kind, Change>> differencesMade(const Level& level) {
  std::vector<std::pair<Kind, Change>> made;
  for (const Difference& d : level.differences)
    if (std::find(made.begin(), made.end(), std::pair{d.object, d.change}) == made.end())
      made.emplace_back(d.object, d.change);
  return made;
}

// An empty result means no rule is broken. With no levels at all, each kind of change is reported
// as never made.
std::vector<std::string> varietyFaults(const std::vector<Level>& levels, const std::string& code) {
  std::vector<std::string> faults;
  std::map<Kind, std::vector<int>> madeIn;
  std::map<std::pair<Kind, Change>, std::vector<int>> pairIn;
  for (const Level& l : levels) {
    std::map<Change, int> each;
    for (const Difference& d : l.differences) ++each[d.change];
    for (const auto& [change, n] : each)
      if (n > kMaxOfOneChange)
        faults.push_back(code + " level " + std::to_string(l.number) + ": " + std::to_string(n) +
                         " of its " + std::to_string(l.differences.size()) + " differences are " +
                         changeName(change) + ", more than " + std::to_string(kMaxOfOneChange));
    for (const auto& m : differencesMade(l)) {
      pairIn[m].push_back(l.number);
      // A level that changes one kind of object in two ways yields two pairs, but its number must
      // enter madeIn once. Its pairs are handled together, so comparing with the last number is
      // enough; empty() comes first because back() on an empty vector is undefined.
      if (madeIn[m.first].empty() || madeIn[m.first].back() != l.number)
        madeIn[m.first].push_back(l.number);
    }
  }
  // Every kind of change is met somewhere in the chapter.
  for (Change c : kAllChanges)
    if (std::none_of(levels.begin(), levels.end(), [c](const Level& l) {
          return std::any_of(l.differences.begin(), l.differences.end(),
                             [c](const Difference& d) { return d.change == c; });
        }))
      faults.push_back(code + ": no level makes a " + changeName(c) + " change");
  auto levelList = [](const std::vector<int>& in) {
    std::string list;
    for (int n : in) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
  };
  std::string of = " of " + std::to_string(levels.size()) + " levels, more than ";
  // The maps iterate in key order, so the same levels give the same lines in the same order.
  for (const auto& [made, in] : pairIn)
    if (static_cast<int>(in.size()) > kMostLevelsPerDifference)
      faults.push_back(code + ": " + changeName(made.second) + " of a " + traits(made.first).name +
                       " in " + std::to_string(in.size()) + of +
                       std::to_string(kMostLevelsPerDifference) + " (levels " + levelList(in) +
                       ")");
  for (const auto& [made, in] : madeIn)
    if (static_cast<int>(in.size()) > kMostLevelsPerObject)
      faults.push_back(code + ": a " + std::string(traits(made).name) + " changed in " +
                       std::to_string(in.size()) + of + std::to_string(kMostLevelsPerObject) +
                       " (levels " + levelList(in) + ")");
  return faults;
}

// Kinds of change the level lacks are left out, so a level without differences gives an empty
// string.
std::string changeTally(const Level& level) {
  std::string out;
  for (Change c : kAllChanges) {
    int n = static_cast<int>(std::count_if(level.differences.begin(), level.differences.end(),
                                           [c](const Difference& d) { return d.change == c; }));
    if (n) out += (out.empty() ? "" : ", ") + std::string(changeName(c)) + " " + std::to_string(n);
  }
  return out;
}

std::string chapterTally(const std::vector<Level>& levels) {
  std::string out;
  for (Change c : kAllChanges) {
    // Three differences of one kind in a single level add 1 to `in` and 3 to `made`. Unlike
    // changeTally, kinds that are never made still appear, as 0 (0).
    int in = 0, made = 0;
    for (const Level& l : levels) {
      auto n = std::count_if(l.differences.begin(), l.differences.end(),
                             [c](const Difference& d) { return d.change == c; });
      in += n > 0, made += static_cast<int>(n);
    }
    out += (out.empty() ? "" : ", ") + std::string(changeName(c)) + " " + std::to_string(in) +
           " (" + std::to_string(made) + ")";
  }
  return out;
}

std::string mostChangedObjects(const std::vector<Level>& levels, int count) {
  std::map<Kind, int> in;
  for (const Level& l : levels) {
    // Counts a level once per kind of object, however many of its differences change that kind.
    std::vector<Kind> seen;
    for (const Difference& d : l.differences)
      if (std::find(seen.begin(), seen.end(), d.object) == seen.end()) seen.push_back(d.object);
    for (Kind k : seen) ++in[k];
  }
  std::vector<std::pair<int, Kind>> order;
  // Negated counts let the plain ascending sort put the largest first: 24 and 22 become -24 and
  // -22. Equal counts fall back to the order of Kind, and the sign is turned back when printing.
  for (const auto& [k, n] : in) order.emplace_back(-n, k);
  std::sort(order.begin(), order.end());
  std::string out;
  // A `count` beyond the kinds found lists them all; zero or less gives an empty string.
  for (std::size_t i = 0; i < order.size() && static_cast<int>(i) < count; ++i)
    out += (out.empty() ? "" : ", ") + std::string(traits(order[i].second).name) + " " +
           std::to_string(-order[i].first);
  return out;
}

// Needs the values of Kind to run from 0 up to Count without gaps.
Kind kindNamed(const std::string& name) {
  for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
    if (name == traits(static_cast<Kind>(k)).name) return static_cast<Kind>(k);
  return Kind::Count;
}

}  // namespace glimmer::levels
