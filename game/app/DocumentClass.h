#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/Achievements.h"
#include "game/state/Document.h"
#include "game/state/GameContext.h"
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
class DocumentClass : public MovieClip, public Document {
 public:
  explicit DocumentClass(GameContext& context);
  ~DocumentClass() override;

  // Reports every unlocked achievement, in slot order, when the network is
  // reachable and the player is signed in.
  static void checkOffline_Send();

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
  void flushSaveData() override;
  // Every key of the save data, in the order they are written.
  static const std::vector<std::string>& saveKeys();

  double random() override;
  GameContext& context() override { return ctx_; }

  // Schedules the reminder notification, `Time` x `coreFormat` seconds ahead.
  void setLocalPns(int LocalPNSId, double Time, double coreFormat, const std::string& PNSText,
                   const std::string& PNSType);
  // Starts watching the network; netConnectionAvailable follows its reports.
  void checkNetConnection();
  void RateusFn() override;
  void showNetConnectionAlert() override;
  // The exit question over everything; its yes button ends the game.
  void showBackAlert();
  void MoreGames() override;
  void Fshare() override;
  void TwitterShare() override;
  void MailShare() override;
  void WhatsAppShare() override;
  void achievementSignIn() override;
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
  void awaitGamesService() override;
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
