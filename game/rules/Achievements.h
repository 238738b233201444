#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace glimmer {

// The fifteen achievements, each numbered by its slot in the saved list.
enum class Achievement {
  CompleteTutorial = 1,
  WinThreeLevels,
  LoseThreeLevels,
  Kolt10Levels,
  Kolt20Levels,
  Kolt25Levels,
  Zuv10Levels,
  Zuv20Levels,
  Zuv25Levels,
  UseHints,
  GameComplete,
  FacebookShare,
  TwitterShare,
  RateUs,
  CoinsAchieved,
};

struct AchievementRow {
  Achievement id;
  std::string_view key;    // as saved, sent and named in the settings
  std::string_view title;  // as the games service's list shows it
};

// The one table of them, in slot order: the save data, the settings and the
// games-service reports all read it.
inline constexpr std::array<AchievementRow, 15> kAchievements = {{
    {Achievement::CompleteTutorial, "COMPLETE_TUTORIAL", "Finish the tutorial"},
    {Achievement::WinThreeLevels, "WIN_3_LEVELS", "Win three levels in a row"},
    {Achievement::LoseThreeLevels, "LOSE_3_LEVELS", "Lose three levels in a row"},
    {Achievement::Kolt10Levels, "COMPLETED_10_LEVELS_KOLT",
     "Complete 10 levels of the United States"},
    {Achievement::Kolt20Levels, "COMPLETED_20_LEVELS_KOLT",
     "Complete 20 levels of the United States"},
    {Achievement::Kolt25Levels, "COMPLETED_25_LEVELS_KOLT",
     "Complete all 25 levels of the United States"},
    {Achievement::Zuv10Levels, "COMPLETED_10_LEVELS_ZUV",
     "Complete 10 levels of the United Kingdom"},
    {Achievement::Zuv20Levels, "COMPLETED_20_LEVELS_ZUV",
     "Complete 20 levels of the United Kingdom"},
    {Achievement::Zuv25Levels, "COMPLETED_25_LEVELS_ZUV",
     "Complete all 25 levels of the United Kingdom"},
    {Achievement::UseHints, "USE_HINTS", "Use a hint"},
    {Achievement::GameComplete, "GAME_COMPLETE", "Complete the whole game"},
    {Achievement::FacebookShare, "FACEBOOK_SHARE", "Share the game on Facebook"},
    {Achievement::TwitterShare, "TWITTER_SHARE", "Share the game on Twitter"},
    {Achievement::RateUs, "RATEUS_SHARE", "Rate the game"},
    {Achievement::CoinsAchieved, "COINS_ACHIEVED", "Hold exactly 6000 coins"},
}};

// The slot of an achievement in the saved list, 1 to 15.
constexpr int slotOf(Achievement a) {
  return static_cast<int>(a);
}

constexpr const AchievementRow& rowOf(Achievement a) {
  return kAchievements[static_cast<std::size_t>(slotOf(a) - 1)];
}

// The achievement a key names, or nothing for an unknown key.
constexpr std::optional<Achievement> achievementOf(std::string_view key) {
  for (const auto& row : kAchievements)
    if (row.key == key) return row.id;
  return std::nullopt;
}

// A chapter's milestone (10, 20 or 25 levels won), or nothing for another count.
constexpr std::optional<Achievement> milestoneOf(int country, int levels) {
  const int step = levels == 10 ? 0 : levels == 20 ? 1 : levels == 25 ? 2 : -1;
  if (step < 0 || (country != 1 && country != 2)) return std::nullopt;
  const int first = slotOf(country == 1 ? Achievement::Kolt10Levels : Achievement::Zuv10Levels);
  return static_cast<Achievement>(first + step);
}

static_assert(rowOf(Achievement::CoinsAchieved).key == "COINS_ACHIEVED");
static_assert(milestoneOf(2, 20) == Achievement::Zuv20Levels);

}  // namespace glimmer
