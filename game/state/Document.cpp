/*
 * Sets an achievement's flag in the run's shared list once; repeats neither write nor save.
 */
#include "game/state/Document.h"

#include "game/state/RunState.h"

namespace glimmer {

void Document::unlockAchievements(Achievement a, SaveAfter save) {
  const auto slot = static_cast<std::size_t>(slotOf(a));
  // An empty list drops the unlock.
  if (slot >= run()._achievementArr.size()) return;
  auto& earned = run()._achievementArr[slot].second;
  if (earned) return;
  earned = true;
  if (save == SaveAfter::Now)
    if (isLive()) live().flushSaveData();
}

}  // namespace glimmer
