#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GameContext.h"
#include "game/rules/Achievements.h"
#include "game/state/RunState.h"
#include "platform/display/MovieClip.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Timer.h"

namespace glimmer {

class GameClass;
class LoadAnim;
class SaveWatch;

// The application's root: owns the progress state and its save data, the
// shell around the game, and the one game controller game_mc. The flags and
// lists the whole run shares live in the run's state (`run()`).
class DocumentClass : public MovieClip {
 public:
  explicit DocumentClass(GameContext& context);
  ~DocumentClass() override;

  // Whether an unlock saves itself or rides on the flush its caller makes next.
  enum class SaveAfter { Now, ByCaller };
  // Marks an achievement unlocked in its slot. One newly earned is saved
  // at once, so a player who quits next keeps it, unless the caller's own
  // flush follows in the same step.
  static void unlockAchievements(Achievement a, SaveAfter save = SaveAfter::Now);
  // Reports every unlocked achievement, in slot order, when the network is
  // reachable and the player is signed in.
  static void checkOffline_Send();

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
  bool isPause = false;
  // The names of the stores behind them, in the data directory.
  static constexpr const char* kSaveStoreName = "Pairsight";
  static constexpr const char* kPushStoreName = "gcmSO";
  std::unique_ptr<KeyValueStore> saveStore;
  std::unique_ptr<KeyValueStore> pushStore;
  // Whether what was flushed is on the disk, and the panel that tells it.
  std::unique_ptr<SaveWatch> saveWatch;
  std::shared_ptr<GameClass> game_mc;

  // Reads the save data, or writes the defaults on the first run.
  void initSaveData();
  // Writes every key of the save data again and commits it.
  void flushSaveData();
  // Every key of the save data, in the order they are written.
  static const std::vector<std::string>& saveKeys();

  // Numbers as the player reads them: 20 as "20", 2.5 as "2.5".
  static std::string numberText(double v);
  // A balance or a count as the game shows it: the number above 0, else "0".
  static std::string countText(double v) { return v > 0 ? numberText(v) : "0"; }

  // A uniform draw from [0, 1), from the game's seeded generator.
  double random();

  GameContext& context() { return ctx_; }
  const SymbolLibrary& library() const { return ctx_.library; }
  Application& app() { return ctx_.app; }
  Analytics& analytics() { return ctx_.services.analytics; }

  // Schedules the reminder notification, `Time` x `coreFormat` seconds ahead.
  void setLocalPns(int LocalPNSId, double Time, double coreFormat, const std::string& PNSText,
                   const std::string& PNSType);
  // Starts watching the network; netConnectionAvailable follows its reports.
  void checkNetConnection();
  // The rate action: with the network, unlocks and reports the rating
  // achievement, sends "RateThisApp" and opens the store's rating page;
  // without it, the no-network alert.
  void RateusFn();
  // Lays the no-network panel netAlert over everything; its OK button closes it.
  void showNetConnectionAlert();
  // The exit question over everything; its yes button ends the game.
  void showBackAlert();
  // The outgoing links: each needs the network, and shows the no-network
  // alert without it.
  void MoreGames();
  void Fshare();
  void TwitterShare();
  void MailShare();
  void WhatsAppShare();
  // The achievements button: the games service's list when signed in, else a
  // sign-in that shows the list once it succeeds.
  void achievementSignIn();
  // The busy indicator over everything, at most one; hideAnimation takes it away.
  void showAnim();
  void hideAnimation();

  // Every state the back key has a row for, in the table's order.
  static std::vector<BackState> backKeyStates();

  // The panels on show over the game, for tests and the scenario runner:
  // "exit", "no-network", "busy", "no-save", "saved", bottom to top.
  std::vector<std::string> panels() const;

  std::shared_ptr<MovieClip> exitpopup;
  std::shared_ptr<MovieClip> netalert;  // the latest no-network alert
  std::shared_ptr<LoadAnim> loadingAnimation;
  // The busy indicator while the player waits on the games service: it goes
  // with the answer, and after kServiceWaitMs at most, so a service that
  // never answers leaves no spinner behind.
  void awaitGamesService();
  static constexpr double kServiceWaitMs = 30000;

 private:
  void OnAddedToStage();
  void announceStatus();
  void handleKeys(Event& e);
  void onSignInSuccess();
  void onSignOutSuccess();
  void onSignInFail();
  void rebuildSettingsAfterSignIn();
  void setDefaults();
  void handleActivate();
  void handleDeactivate();
  void handleFocusLost();
  void yesFunc();
  void noFunc();
  void OkFunc(const std::shared_ptr<MovieClip>& panel);

  GameContext& ctx_;
  std::shared_ptr<Timer> serviceWait_;  // ends the busy indicator of awaitGamesService
  std::mt19937 rng_;
  ScopedListener addedListener_;
  std::vector<ScopedListener> appListeners_;
};

}  // namespace glimmer
