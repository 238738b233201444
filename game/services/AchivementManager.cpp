#include "game/services/AchivementManager.h"

#include <iterator>

#include "game/config/Settings.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"

namespace glimmer {

void AchivementManager::sendAchievement(const std::string& achievementId) {
  if (!Document::isLive()) return;
  // A report made signed out would be dropped by the service; the unlocked
  // flag is saved instead, and every unlocked one goes at the next sign-in.
  if (!run().netConnectionAvailable || !run().GLoggedIn) return;
  Document::live().context().services.games.reportAchievement(achievementId);
}

std::vector<AchievementInfo> AchivementManager::catalog(const Settings& settings) {
  std::vector<AchievementInfo> out;
  for (const auto& row : kAchievements)
    out.push_back({settings.achievementIds[static_cast<std::size_t>(slotOf(row.id) - 1)],
                   std::string(row.title)});
  return out;
}

void AchivementManager::sendKey(std::string_view key) {
  if (!Document::isLive()) return;
  if (auto id = Document::live().context().settings.achievementId(key)) sendAchievement(*id);
}

void AchivementManager::doLevelsComplete(int Levels) {
  if (auto a = milestoneOf(1, Levels)) send(*a);
}

void AchivementManager::doLevelsCompleteZuv(int Levels) {
  if (auto a = milestoneOf(2, Levels)) send(*a);
}

}  // namespace glimmer
