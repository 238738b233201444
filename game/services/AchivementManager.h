#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Achievements.h"
#include "platform/services/GamesService.h"

namespace glimmer {

struct Settings;

// Reports achievements to the games service. Each sender takes its
// achievement's identifier from the deployment settings and reports it while
// the network is reachable and the player is signed in; unlocking is
// Document::unlockAchievements, and DocumentClass::checkOffline_Send
// reports every unlocked one again after a sign-in.
class AchivementManager {
 public:
  // Reports one games-service identifier when the network is reachable and
  // the player is signed in.
  static void sendAchievement(const std::string& achievementId);
  // The fifteen achievements as the service's list shows them, in slot order.
  static std::vector<AchievementInfo> catalog(const Settings& settings);
  // Reports the achievement named by its key ("WIN_3_LEVELS"); unknown keys send nothing.
  static void sendKey(std::string_view key);

  // "COMPLETED_<Levels>_LEVELS_KOLT": chapter 1 milestones 10, 20 and 25.
  static void doLevelsComplete(int Levels);
  // "COMPLETED_<Levels>_LEVELS_ZUV": the same for chapter 2.
  static void doLevelsCompleteZuv(int Levels);

  // Reports one achievement of the table.
  static void send(Achievement a) { sendKey(rowOf(a).key); }
  // One sender per remaining achievement, in slot order.
  static void completeTutorial() { send(Achievement::CompleteTutorial); }
  static void winThreeLevels() { send(Achievement::WinThreeLevels); }
  static void loseThreeLevels() { send(Achievement::LoseThreeLevels); }
  static void useHints() { send(Achievement::UseHints); }
  static void gameComplete() { send(Achievement::GameComplete); }
  static void facebookShare() { send(Achievement::FacebookShare); }
  static void twitterShare() { send(Achievement::TwitterShare); }
  static void rateUsShare() { send(Achievement::RateUs); }
  static void chapterUnlockCoins() { send(Achievement::CoinsAchieved); }
};

}  // namespace glimmer
