#include "game/app/DocumentClass.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "game/app/LoadAnim.h"
#include "game/app/SaveWatch.h"
#include "game/assets/SoundManager.h"
#include "game/config/Settings.h"
#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/rules/util.h"
#include "game/screens/VolumeControl.h"
#include "game/services/AchivementManager.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"
#include "game/state/SaveData.h"
#include "platform/display/Stage.h"
#include "platform/log/Diagnostics.h"

namespace glimmer {

DocumentClass::DocumentClass(GameContext& context)
    : ctx_(context), rng_(static_cast<std::mt19937::result_type>(context.seed)) {
  name = "root";
  // The controller stands in the root from the start, as the editor placed it.
  game_mc = std::make_shared<GameClass>();
  addChild(game_mc);
  saveWatch = std::make_unique<SaveWatch>(*this);
  addedListener_ = addEventListener(events::kAddedToStage, [this](Event& e) {
    if (e.target() == this) OnAddedToStage();
  });
}

DocumentClass::~DocumentClass() = default;

double DocumentClass::random() {
  // 32 random bits scaled into [0, 1): the same sequence on every library.
  return static_cast<double>(rng_()) / 4294967296.0;
}

void DocumentClass::setDefaults() {
  save::resetClassLevel();
  USStarArray.assign(26, 0);
  UKStarArray.assign(26, 0);
  save::setDefaults(*this);
}

namespace {

// Keeps a copy of the save beside it before start-up changes what it holds.
void keepSaveCopy(const KeyValueStore& store) {
  std::string error;
  if (auto copy = store.keepCopy("kept", error))
    diagnostic() << "kept a copy of the save data as " << copy->string() << "\n";
  else
    diagnostic() << "" << error << "\n";
}

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

void DocumentClass::initSaveData() {
  auto& s = *saveStore;
  auto viewed = s.get(save::kMarker);
  const bool marked = viewed && viewed->asBool().value_or(false);
  if (!marked && !save::holdsProgress(s)) {
    // The first run. A file with rows but no save data in them is still kept.
    if (!s.keys().empty()) keepSaveCopy(s);
    save::writeAll(s, *this, true);
    saveWatch->afterFlush(s, s.commitInBackground());
    return;
  }
  // A later run: each key replaces its default only when it reads back in
  // the expected shape, so one damaged key costs that key alone. A copy of
  // what was found comes first; then the mended save is written at once, so
  // the next start finds nothing to mend and keeps no second copy.
  save::ReadReport report = save::readAll(s, *this);
  if (marked && report.clean()) return;
  keepSaveCopy(s);
  if (!report.mended.empty())
    diagnostic() << "save data out of bounds, clamped: " << joined(report.mended) << "\n";
  if (!report.unreadable.empty())
    diagnostic() << "save data unreadable, defaults used: " << joined(report.unreadable) << "\n";
  if (!marked)
    diagnostic() << "the save data's marker was damaged; progress loaded and the marker "
                    "mended\n";
  save::writeAll(s, *this, true);
  saveWatch->afterFlush(s, s.commitInBackground());
}

void DocumentClass::flushSaveData() {
  if (!saveStore) return;
  // A file made anew (its old one removed or replaced, or its folder now
  // writable) takes the whole save, marker and all.
  const bool whole = saveWatch->beforeFlush(*saveStore);
  if (!whole && !saveStore->get(save::kMarker)) return;
  save::writeAll(*saveStore, *this, whole);
  // The store's own thread writes it, so a flush inside the frame that shows
  // a find costs that frame no disk sync; the save is on the disk before the
  // game reports it (waitUntilWritten) and before it exits.
  saveWatch->afterFlush(*saveStore, saveStore->commitInBackground());
}

const std::vector<std::string>& DocumentClass::saveKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const auto& k : save::table()) out.push_back(k.key);
    return out;
  }();
  return keys;
}

void DocumentClass::OnAddedToStage() {
  auto& svc = ctx_.services;
  const Settings& cfg = ctx_.settings;
  // Once only: the root joins the stage once per launch.
  addedListener_.remove();
  ctx_.touch.setMode(InputMode::TouchPoint);
  AndroidPNSHelper::getInstance().initPNS(cfg._vrlGamePNSId, cfg._gameVersion,
                                          cfg.gameAPNSEnvironment);
  if (svc.notifications.supported()) {
    svc.notifications.cancelAll();
    setLocalPns(100, 1, LocalNotifications::kSecondsPerDay, "Glimmerlot crew is waiting for you!",
                "24_HOURS");
  }
  // The defaults stand for every key the save does not hold (or holds damaged).
  setDefaults();
  svc.stores.setExcludedFromBackup(true);
  saveStore = svc.stores.open(kSaveStoreName);
  pushStore = svc.stores.open(kPushStoreName);
  checkNetConnection();
  appListeners_.emplace_back(
      ctx_.app.addEventListener(events::kKeyDown, [this](Event& e) { handleKeys(e); }));
  appListeners_.emplace_back(
      ctx_.app.addEventListener(events::kActivate, [this](Event&) { handleActivate(); }));
  appListeners_.emplace_back(
      ctx_.app.addEventListener(events::kDeactivate, [this](Event&) { handleDeactivate(); }));
  appListeners_.emplace_back(
      ctx_.app.addEventListener(events::kFocusLost, [this](Event&) { handleFocusLost(); }));
  appListeners_.emplace_back(
      svc.games.addEventListener(events::kSignInSuccess, [this](Event&) { onSignInSuccess(); }));
  appListeners_.emplace_back(
      svc.games.addEventListener(events::kSignOutSuccess, [this](Event&) { onSignOutSuccess(); }));
  appListeners_.emplace_back(
      svc.games.addEventListener(events::kSignInFail, [this](Event&) { onSignInFail(); }));
  svc.games.setCatalog(AchivementManager::catalog(cfg));
  initSaveData();
  // The device class picks the advert units.
  run().isPhone =
      util::isPhone(svc.device.pixelWidth(), svc.device.pixelHeight(), svc.device.dpi());
  ads().createBanner(ctx_.stage, run().isPhone ? cfg.bannerPhoneUnitId : cfg.bannerTabletUnitId,
                     kStandardBanner, "ALIGN_TOP", "ALIGN_CENTER");
  ads().createInterstitial(
      run().isPhone ? cfg.interstitialPhoneUnitId : cfg.interstitialTabletUnitId, cfg.freqURL());
  // Loaded now, shown from the chapter screen on.
  ads().loadBanner();
  ads().hideBanner();
  // Start-up ends in the foreground.
  handleActivate();
}

void DocumentClass::handleDeactivate() {
  auto& sounds = SoundManager::callBack();
  analytics().endSession();
  // Only a sound that was on is muted, so the player's own mute survives.
  if (!SoundManager::callBack().muteStatus) {
    sounds.muteAllMusic();
    pauseMuteStatus = true;
  }
  // The level's clock and idle wait stand while the game is away.
  if (auto* play = game_mc->play()) play->standStill();
  auto& game = *game_mc;
  if (run().AndroidStates == BackState::GAMEOVER_BUY_SCREEN) {
    game.removeAllScreen();
    run().AndroidStates = BackState::GAMEOVER_SCREEN;
    game.requestScreen("LevelLose");
  } else if (isPause) {
    // A level in play pauses; it goes on only when the player resumes it.
    game.addingPauseScreen();
  }
  // The tutorial is abandoned whenever the application leaves.
  if (run().AndroidStates == BackState::TUTORIAL_SCREEN) {
    game.removeAllScreen();
    game.requestScreen("LevelSelection");
  }
}

void DocumentClass::handleFocusLost() {
  // A level in play pauses, so its clock does not run while the player looks
  // elsewhere; nothing else changes: the tutorial and the menus stay as they are.
  if (isPause && game_mc) game_mc->PauseGame();
}

void DocumentClass::handleActivate() {
  analytics().startSession(ctx_.settings.analyticsKey);
  analytics().setEventLogging(false);
  if (!ctx_.services.device.immersiveMode()) ctx_.services.device.setFullScreenInteractive();
  // The idle wait starts afresh, but only under a level in play: under the
  // pause screen a glow would greet the player on resume.
  if (auto* play = game_mc->play(); play && isPause) play->restartIdleWait();
  // A wait on an outside service does not outlive the time away.
  hideAnimation();
  if (pauseMuteStatus) {
    pauseMuteStatus = false;
    SoundManager::callBack().unMuteAllMusic();
    if (game_mc->vc) game_mc->vc->init();
  }
}

void DocumentClass::checkOffline_Send() {
  if (!run().netConnectionAvailable || !run().GLoggedIn) return;
  // The service's answers are not kept, so every unlocked slot goes again, in slot order.
  for (std::size_t slot = 1; slot < run()._achievementArr.size(); ++slot)
    if (run()._achievementArr[slot].second)
      AchivementManager::sendKey(run()._achievementArr[slot].first);
}

void DocumentClass::achievementSignIn() {
  analytics().logEvent("Achievement", {});
  if (!run().netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  if (run().GLoggedIn) {
    ctx_.services.games.showAchievements();
    return;
  }
  // The list opens once the sign-in this starts has succeeded.
  run().joyStick = true;
  awaitGamesService();
  ctx_.services.games.signIn();
}

void DocumentClass::rebuildSettingsAfterSignIn() {
  // A settings screen on show is built anew, so its sign-in control matches.
  if (game_mc && game_mc->slot("settingScr") && game_mc->slot("settingScr")->parent())
    game_mc->removeSettingScreenSignIn();
}

void DocumentClass::onSignInSuccess() {
  hideAnimation();
  run().GLoggedIn = true;
  rebuildSettingsAfterSignIn();
  flushSaveData();
  if (run().joyStick) {
    run().joyStick = false;
    ctx_.services.games.showAchievements();
  }
  // What was earned offline or signed out reaches the service now.
  checkOffline_Send();
}

void DocumentClass::onSignOutSuccess() {
  hideAnimation();
  run().GLoggedIn = false;
  rebuildSettingsAfterSignIn();
  flushSaveData();
}

void DocumentClass::onSignInFail() {
  // Nothing is shown; a later sign-in from the settings screen opens no list.
  hideAnimation();
  run().joyStick = false;
  run().GLoggedIn = false;
  flushSaveData();
}

}  // namespace glimmer
