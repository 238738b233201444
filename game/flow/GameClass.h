#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/ScreenSlots.h"
#include "game/play/PlayHost.h"
#include "game/screens/Controls.h"
#include "game/state/LiveInRun.h"
#include "game/state/RunState.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/TouchInput.h"
#include "platform/time/Timer.h"

namespace glimmer {

class Document;
class LevelPlay;
class NavigationEvent;
class Screen;
class VolumeControl;

// The game controller: the screen router and the host of the level in play.
// Exactly one lives in the root as game_mc; it holds every screen it shows in
// a slot of its own.
//
// Its members are written one concern to a file: the opening sequence, the
// router and the removal routines in game/flow/; the level start and taps,
// the clock, hints, pause, the time-out offer and the tutorial in game/play/.
// A level in play is a LevelPlay of its own, made by the level route and let
// go when the play ends, with everything it started.
class GameClass : public MovieClip, public PlayHost, public Controls {
 public:
  GameClass();
  ~GameClass() override;

  // The controller of the running game (the root's game_mc), or null.
  static GameClass* getInstance() {
    return Controls::isLive() ? static_cast<GameClass*>(&Controls::live()) : nullptr;
  }

  // The level in play, from its route until the play ends, or null.
  LevelPlay* play() const { return play_.get(); }
  // The level's picture while a level plays, or null.
  std::shared_ptr<MovieClip> picture() const;
  // The won route's delay from the last find to the won screen.
  std::shared_ptr<Timer> WinTimer;
  // The won screen, announced in the moment between the last find and its
  // showing, so that the frame showing it has its pixels made.
  std::shared_ptr<MovieClip> winAhead;
  // A level's picture, announced while a screen that leads to it shows (the
  // won screen's next level, the level screen's newest open level), so that
  // the level starts with its pixels made.
  std::shared_ptr<MovieClip> levelAhead;
  bool startArtRead_ = false;  // the symbols a level's start makes, read ahead once

  // Screen slots: at most one live screen each.
  std::shared_ptr<MovieClip> teaser;
  std::shared_ptr<Timer> teaserTimer;
  std::shared_ptr<MovieClip> introscr;
  std::shared_ptr<VolumeControl> vc;
  // Every other screen, in the slot its route names.
  std::shared_ptr<Screen>& slot(std::string_view name) { return screens_[name]; }

  // A whole number drawn uniformly from min to max inclusive.
  int randomRange(int min, int max) override;
  MovieClip& playLayer() override;

  // Raises a screen-change request on the controller.
  void requestScreen(const std::string& id) override;
  // Slot names of the screens on the controller, bottom to top.
  std::vector<std::string> liveScreens() const;
  // The root the controller lives in; a controller outside one is a fault.
  Document& document() const override;

  // The router (game/flow/Router.cpp).
  void onChangeScreen(NavigationEvent& e);
  // Closes a routed screen as its route row says.
  void closeScreen(const std::string& id);
  // A level's button is held: its picture is drawn ahead while the finger is
  // down, so the level starts with its pixels made (not the tutorial's level,
  // which shows a frame of its own).
  void announceLevelStart(int level) override;
  std::shared_ptr<Screen> liveScreen(const std::string& slot) const override;

  // Removal routines the screens and the back key call (game/flow/RemovalRoutines.cpp).
  void removeHelpScreen();
  void removeHelp();
  void removeBuyScreen() override;
  void removeHintScreen();
  void removeCoinScreen() override;
  void removeFreeCoinScreen() override;
  void removeSettingScreen() override;
  void removeSettingScreenSignIn();
  void removeAllScreen();
  void removeCountrySelect() override;
  void removeLevelSelect() override;
  void removeLevelWin() override;
  void removeGameOver() override;
  void removeHintMc();
  // Writes the balance into every coin field on show (game/flow/Balances.cpp).
  void showBalance() override;
  void createVolumeControl() override;
  void removeVolumeControl() override;
  void addingIntroScreen();

  // The play's own words, for the screens and tests (game/play/LevelPlay.h).
  void StartGame();
  void timerfunction();
  void ShowHint();
  // Closing the hint-pack screen: a clock the hint button stopped runs on, and
  // the count shows what the player may have bought there.
  void returnFromHintStore() override;
  void stopGlowHint();
  // The level's picture goes, and the play with it.
  void removeLevelPicture() override;

  // Pause (game/play/Pause.cpp).
  void PauseGame() override;
  void addingPauseScreen();
  void ResumePAused();
  void retry();
  void GotoLevelSelect();
  void onHelpClicked();
  void openBuyScr();

  // The time-out offer (game/play/TimeOutOffer.cpp).
  void showTimeOutOffer() override;
  void instantRetry();
  void giveUpBtn();

  // The current slide of the tutorial, or nothing outside it.
  std::optional<int> tutorialSlide() const;

 private:
  // Opening sequence (game/flow/OpeningSequence.cpp).
  void onAddedTostage();
  void addIntro();
  void showIntro();
  void IntroStartClicked();

  // Router helpers (game/flow/Router.cpp).
  friend struct RouteTable;
  void routeGameScreen();
  void routeLevelWin();
  void announceLevel(int level);
  void announceNewestLevel();
  void routeLevelLose();
  void stopTickingUnderTheStore();
  void leaveLevelForMenus();
  void cancelWinDelay();
  template <class T>
  std::shared_ptr<T> build(std::shared_ptr<T>& slot, std::shared_ptr<T> screen);
  void drop(std::shared_ptr<Screen>& slot);
  void addWinScreen(const std::weak_ptr<MovieClip>& picture);

  // Level start (game/play/LevelStart.cpp).
  void buildLevelPicture();
  // A level in play lays itself out for the screen's width while nothing
  // lies over it; a screen joining or leaving the controller may change that.
  void childListChanged() override;
  void fitPlayToScreen();
  // A new level picture of this chapter, placed where the level shows it.
  std::shared_ptr<MovieClip> levelPicture() const;

  // Pause (game/play/Pause.cpp).
  void addingResumeScreen();

  // The time-out offer (game/play/TimeOutOffer.cpp).
  void closeHandler();
  void callCoinPackScreen();
  void removeTimeOutPanels();

  std::unique_ptr<LevelPlay> play_;
  ScreenSlots screens_;
  ScopedListener changeScreenListener_;
  ScopedListener addedListener_;
  ScopedListener teaserListener_;
};

}  // namespace glimmer
