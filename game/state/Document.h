#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/Achievements.h"
#include "game/state/GameContext.h"
#include "game/state/LiveInRun.h"

namespace glimmer {

// The game's root as everything beneath it sees it: the player's progress,
// saved and of this run, and the shell's actions a screen or a play may ask
// for. The root (DocumentClass) is the one of a run.
class Document : public LiveInRun<Document> {
 public:
  virtual ~Document() = default;

  // Progress, saved.
  bool movieUnlocked = false;
  bool FirstTime = true;
  bool IsTutorialComplete = false;
  double Hints = 20;
  std::int32_t finalCoins = 0;
  std::int32_t finalScore = 0;
  std::vector<std::vector<double>> starLevelArray;
  bool fshareOnce = false;
  bool twittershareOnce = false;
  bool rateUsOnce = false;
  double completedKolt = 0;
  double completedZUV = 0;
  bool maxLevelReached = false;
  bool maxLevelReachedZUV = false;
  std::vector<double> USStarArray, UKStarArray;

  // Progress of this run only.
  double coins = 0;
  double score = 0;
  std::int32_t totalScore = 0;
  double star = 0;
  int winThreeTimes = 0;
  int lossThreeTimes = 0;

  // The shell around the game.
  bool pauseMuteStatus = false;
  bool isPause = false;  // a level is in play and may pause

  // Whether an unlock saves itself or rides on the flush its caller makes next.
  enum class SaveAfter { Now, ByCaller };
  // Marks an achievement unlocked in its slot. One newly earned is saved
  // at once, so a player who quits next keeps it, unless the caller's own
  // flush follows in the same step.
  static void unlockAchievements(Achievement a, SaveAfter save = SaveAfter::Now);

  // Writes every key of the save data again and commits it.
  virtual void flushSaveData() = 0;
  // A uniform draw from [0, 1), from the game's seeded generator.
  virtual double random() = 0;
  virtual GameContext& context() = 0;
  const SymbolLibrary& library() { return context().library; }
  Application& app() { return context().app; }
  Analytics& analytics() { return context().services.analytics; }

  // Lays the no-network panel over everything; its OK button closes it.
  virtual void showNetConnectionAlert() = 0;
  // The rate action: with the network, unlocks and reports the rating
  // achievement, sends "RateThisApp" and opens the store's rating page;
  // without it, the no-network alert.
  virtual void RateusFn() = 0;
  // The outgoing links: each needs the network, and shows the no-network
  // alert without it.
  virtual void MoreGames() = 0;
  virtual void Fshare() = 0;
  virtual void TwitterShare() = 0;
  virtual void MailShare() = 0;
  virtual void WhatsAppShare() = 0;
  // The achievements button: the games service's list when signed in, else a
  // sign-in that shows the list once it succeeds.
  virtual void achievementSignIn() = 0;
  // The busy indicator while the player waits on the games service.
  virtual void awaitGamesService() = 0;
};

}  // namespace glimmer
