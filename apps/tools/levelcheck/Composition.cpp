#include "Composition.h"

#include <cstdio>

#include "art/levels/Chapter.h"
#include "art/levels/Composition.h"
#include "art/levels/Objects.h"

namespace glimmer {

CheckResult checkComposition(const levels::Level& level, const std::string& head) {
  CheckResult r;
  for (const std::string& f : levels::compositionFaults(level.bands, level.items))
    r.faults.push_back(f);
  for (std::size_t k = 0; k < level.differences.size(); ++k) {
    const levels::Difference& d = level.differences[k];
    int resized = d.change == levels::Change::Resize ? d.target : -1;
    for (const std::string& f : levels::compositionFaults(level.bands, d.after, resized))
      r.faults.push_back("difference " + std::to_string(k + 1) + " (" +
                         levels::changeName(d.change) + "): " + f);
  }
  int objects = 0;
  for (const auto& it : level.items) objects += !levels::traits(it.kind).backdrop();
  r.line = head + ": " + std::to_string(objects) + " objects on " +
           std::to_string(level.bands.size()) + " bands, " +
           std::to_string(level.differences.size()) + " changed scenes";
  r.line += r.faults.empty() ? ", composed" : ", " + std::to_string(r.faults.size()) + " faults";
  for (const auto& f : r.faults) r.line += "\n    " + f;
  return r;
}

CheckResult checkComposition(int chapter, int level) {
  char head[48];
  std::snprintf(head, sizeof head, "%s level %2d layout", chapter == 1 ? "US" : "UK", level);
  std::string log;
  levels::Level l = levels::chapterLevel(chapter, level, log);
  if (l.differences.empty()) {
    CheckResult r;
    r.faults.push_back("the generator made no level");
    r.line = std::string(head) + ": the generator made no level";
    return r;
  }
  return checkComposition(l, head);
}

}  // namespace glimmer
