#include "game/services/AchivementManager.h"

#include "game/app/DocumentClass.h"
#include "game/config/Settings.h"
#include "game/play/GameClass.h"

namespace glimmer {

void AchivementManager::sendAchievement(const std::string& achievementId) {
  auto* game = GameClass::getInstance();
  if (!game || !game->parent() || !DocumentClass::netConnectionAvailable) return;
  // Sign-in is the service's business: a report goes out either way.
  game->document().context().services.games.reportAchievement(achievementId);
}

void AchivementManager::sendKey(std::string_view key) {
  auto* game = GameClass::getInstance();
  if (!game || !game->parent()) return;
  if (auto id = game->document().context().settings.achievementId(key)) sendAchievement(*id);
}

void AchivementManager::doLevelsComplete(int Levels) {
  sendKey("COMPLETED_" + std::to_string(Levels) + "_LEVELS_KOLT");
}

void AchivementManager::doLevelsCompleteZuv(int Levels) {
  sendKey("COMPLETED_" + std::to_string(Levels) + "_LEVELS_ZUV");
}

}  // namespace glimmer
