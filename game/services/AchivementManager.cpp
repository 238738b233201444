#include "game/services/AchivementManager.h"

#include <iterator>

#include "game/app/DocumentClass.h"
#include "game/config/Settings.h"
#include "game/play/GameClass.h"

namespace glimmer {

void AchivementManager::sendAchievement(const std::string& achievementId) {
  auto* game = GameClass::getInstance();
  if (!game || !game->parent()) return;
  // A report made signed out would be dropped by the service; the unlocked
  // flag is saved instead, and every unlocked one goes at the next sign-in.
  if (!run().netConnectionAvailable || !run().GLoggedIn) return;
  game->document().context().services.games.reportAchievement(achievementId);
}

std::vector<AchievementInfo> AchivementManager::catalog(const Settings& settings) {
  static constexpr std::string_view kTitles[] = {
      "Finish the tutorial",
      "Win three levels in a row",
      "Lose three levels in a row",
      "Complete 10 levels of the United States",
      "Complete 20 levels of the United States",
      "Complete all 25 levels of the United States",
      "Complete 10 levels of the United Kingdom",
      "Complete 20 levels of the United Kingdom",
      "Complete all 25 levels of the United Kingdom",
      "Use a hint",
      "Complete the whole game",
      "Share the game on Facebook",
      "Share the game on Twitter",
      "Rate the game",
      "Hold exactly 6000 coins",
  };
  static_assert(std::size(kTitles) == Settings::kAchievementKeys.size());
  std::vector<AchievementInfo> out;
  for (std::size_t i = 0; i < std::size(kTitles); ++i)
    out.push_back({settings.achievementIds[i], std::string(kTitles[i])});
  return out;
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
