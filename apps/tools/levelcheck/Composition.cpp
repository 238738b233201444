/*
 * Checks laid-out levels against the composition rules and builds a printable report. The form for
 * one level gathers faults from its base scene and from the scene after each difference. The form
 * for a chapter loads the recipes, makes the levels, runs the first form on each level asked for
 * and then judges the variety of the chapter as a whole. Faults are returned as a list and
 * repeated in the text, so a caller can count them or just print the report.
 */
#include "Composition.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "art/levels/Chapter.h"
#include "art/levels/Composition.h"
#include "art/levels/Objects.h"
#include "art/levels/Variety.h"

namespace glimmer {

CheckResult checkComposition(const levels::Level& level, const std::string& head) {
  CheckResult r;
  for (const std::string& f : levels::compositionFaults(level.bands, level.items))
    r.faults.push_back(f);
  for (std::size_t k = 0; k < level.differences.size(); ++k) {
    const levels::Difference& d = level.differences[k];
    // Only a Resize passes its target to the check; other changes pass -1, for no resized object.
    int resized = d.change == levels::Change::Resize ? d.target : -1;
    for (const std::string& f : levels::compositionFaults(level.bands, d.after, resized))
      r.faults.push_back("difference " + std::to_string(k + 1) + " (" +
                         levels::changeName(d.change) + "): " + f);
  }
  int objects = 0;
  // Backdrops are left out of the count: the negated test adds 1 for an object and 0 for a
  // backdrop.
  for (const auto& it : level.items) objects += !levels::traits(it.kind).backdrop();
  r.line = head + ": " + std::to_string(objects) + " objects on " +
           std::to_string(level.bands.size()) + " bands, " +
           std::to_string(level.differences.size()) + " changed scenes";
  r.line += r.faults.empty() ? ", composed" : ", " + std::to_string(r.faults.size()) + " faults";
  for (const auto& f : r.faults) r.line += "\n    " + f;
  return r;
}

CheckResult checkComposition(int chapter, const std::vector<int>& levels,
                             const std::vector<std::filesystem::path>& directories,
                             std::vector<levels::Level>* laidOut) {
  CheckResult all;
  std::string name = "backgroundimg" + std::to_string(chapter) + ".levels", text, error;
  bool found = false;
  for (const auto& dir : directories) {
    std::ifstream in(dir / name, std::ios::binary);
    // The order of the directories matters: the first one with a file that opens is used, and
    // later ones are not looked at.
    if (!in) continue;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Kept apart from the text, so an empty file counts as found and is judged by the recipe
    // reader, not reported as absent.
    found = true;
    break;
  }
  std::vector<levels::Level> made;
  if (!found) error = "no " + name;
  if (found && !levels::levelsFromRecipes(chapter, text, made, error)) error = name + ": " + error;
  // Returning here leaves laidOut as the caller passed it.
  if (!error.empty()) {
    all.faults.push_back(error);
    all.line = std::string(chapter == 1 ? "US" : "UK") + " layouts: " + error;
    return all;
  }
  for (int n : levels) {
    char head[48];
    // The number is padded to two places so that the lines for levels 1 to 9 align with the rest.
    std::snprintf(head, sizeof head, "%s level %2d layout", chapter == 1 ? "US" : "UK", n);
    auto l = std::find_if(made.begin(), made.end(),
                          [n](const levels::Level& m) { return m.number == n; });
    CheckResult r;
    // A level without differences is treated like an absent one. The test for end() must come
    // first, since it guards the dereference.
    if (l == made.end() || l->differences.empty()) {
      r.faults.push_back("the generator recorded no level " + std::to_string(n));
      r.line = std::string(head) + ": " + r.faults.back();
    } else {
      r = checkComposition(*l, head);
    }
    all.faults.insert(all.faults.end(), r.faults.begin(), r.faults.end());
    all.line += (all.line.empty() ? "" : "\n") + r.line;
  }
  std::string code = chapter == 1 ? "US" : "UK";
  // Looks at every level made, not just those asked for, so a call for a single level can still
  // report faults that concern the others.
  std::vector<std::string> variety = levels::varietyFaults(made, code);
  all.line +=
      "\n" + code + " variety: " + std::to_string(made.size()) + " levels" +
      (variety.empty() ? ", no kind of change over " + std::to_string(levels::kMaxOfOneChange) +
                             " a level, every kind made, no kind of object changed in over " +
                             std::to_string(levels::kMostLevelsPerObject) + " of them"
                       : ", " + std::to_string(variety.size()) + " faults");
  all.line += "\n" + code + " kinds of change, levels (differences): " + levels::chapterTally(made);
  all.line +=
      "\n" + code + " objects changed in the most levels: " + levels::mostChangedObjects(made, 6);
  for (const auto& f : variety) all.line += "\n    " + f;
  all.faults.insert(all.faults.end(), variety.begin(), variety.end());
  // Moved out last, because the variety check and the tallies above still read the levels.
  if (laidOut) *laidOut = std::move(made);
  return all;
}

}  // namespace glimmer
