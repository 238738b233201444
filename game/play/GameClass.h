#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/LiveInRun.h"
#include "game/state/RunState.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/TouchInput.h"
#include "platform/time/Timer.h"

namespace glimmer {

class DocumentClass;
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
// Every timer a level play starts hangs off the level picture's lifetime:
// endPlay() drops them all, so nothing of a play that was left acts later.
class GameClass : public MovieClip, public LiveInRun<GameClass> {
 public:
  GameClass();
  ~GameClass() override;

  // The controller of the running game (the root's game_mc), or null.
  static GameClass* getInstance() { return isLive() ? &live() : nullptr; }

  std::shared_ptr<Timer> timer;          // the level clock
  std::shared_ptr<Timer> hintGlowTimer;  // the idle wait before the hint glows
  bool TimerPaused = false;
  bool HintPause = false;  // the clock was stopped for the hint store

  // Level state.
  std::shared_ptr<MovieClip> bg;
  int time = 100;  // whole seconds on the clock
  int milli = 10;  // the tenths digit
  bool tickAdded = false;
  bool timeOver = false;
  int differenceCOunter = 0;
  int counterlimit = 7;
  std::vector<std::shared_ptr<MovieClip>> DifferenceMCArr;
  std::vector<int> withheld;             // difference numbers withheld in this play
  std::shared_ptr<MovieClip> countdown;  // the 3-2-1 clip until the level is armed
  // The pause screen and its mute control, announced to the stage while a
  // level plays so that their pixels are made before the first pause.
  std::vector<std::shared_ptr<MovieClip>> pauseAhead;
  // The won screen, announced in the moment between the last find and its
  // showing, so that the frame showing it has its pixels made.
  std::shared_ptr<MovieClip> winAhead;
  // A level's picture, announced while a screen that leads to it shows (the
  // won screen's next level, the level screen's newest open level), so that
  // the level starts with its pixels made.
  std::shared_ptr<MovieClip> levelAhead;
  std::shared_ptr<Timer> TutorialTimer;  // paces the countdown and the tutorial's slides
  std::shared_ptr<MovieClip> glow, rglow, anim5;
  std::shared_ptr<MovieClip> glowShade, rglowShade;  // the dark halos beneath glow and rglow
  std::shared_ptr<MovieClip> hint;                   // the hint marker placed last, while it shows
  int hintTarget = 0;                                // the difference number the marker shows, or 0
  bool tutorialRunning = false;

  // Screen slots: at most one live screen each.
  std::shared_ptr<MovieClip> teaser;
  std::shared_ptr<Timer> teaserTimer;
  std::shared_ptr<MovieClip> introscr;
  std::shared_ptr<Screen> countryscr;
  std::shared_ptr<Screen> levelslct;
  std::shared_ptr<Timer> WinTimer;  // the won route's delay, or the tutorial's closing delay
  std::shared_ptr<Screen> lvlwin, gameovr;
  std::shared_ptr<Screen> BuyScr, coinScr, hintScr, pauseScr, helpScr, freeCoinScr;
  std::shared_ptr<Screen> settingScr;
  std::shared_ptr<VolumeControl> vc;
  std::shared_ptr<Screen> instantScr, timeoutpop;
  std::shared_ptr<Screen> tutorialPanel;  // the tutorial's closing panel

  // Rows of (differences drawn, differences withheld per play), from level 1.
  static const std::array<std::array<int, 2>, 26> levelDiffTable;

  // A whole number drawn uniformly from min to max inclusive.
  int randomRange(int min, int max);

  // Raises a screen-change request on the controller.
  void requestScreen(const std::string& id);
  // Slot names of the screens on the controller, bottom to top.
  std::vector<std::string> liveScreens() const;
  // The root the controller lives in; a controller outside one is a fault.
  DocumentClass& document() const;

  // The router (game/flow/Router.cpp).
  void onChangeScreen(NavigationEvent& e);
  // A level's button is held: its picture is drawn ahead while the finger is
  // down, so the level starts with its pixels made (not the tutorial's level,
  // which shows a frame of its own).
  void announceLevelStart(int level);

  // Removal routines the screens and the back key call (game/flow/RemovalRoutines.cpp).
  void removeHelpScreen();
  void removeHelp();
  void removeBuyScreen();
  void removeHintScreen();
  void removeCoinScreen();
  void removeFreeCoinScreen();
  void removeSettingScreen();
  void removeSettingScreenSignIn();
  void removeAllScreen();
  void removeCountrySelect();
  void removeLevelSelect();
  void removeLevelWin();
  void removeGameOver();
  void removeHintMc();
  // Writes the balance into every coin field on show (game/flow/Balances.cpp).
  void showBalance();
  void createVolumeControl();
  void removeVolumeControl();
  void addingIntroScreen();

  // Level start and taps (game/play/LevelStart.cpp, game/play/Taps.cpp).
  void StartGame();
  void gameStarting();
  void OnRightTouch(Event& e);
  void OnWrongTouch(Event& e);

  // The clock (game/play/LevelClock.cpp).
  void timerfunction();

  // Hints (game/play/Hints.cpp).
  void ShowHint();
  // Closing the hint-pack screen: a clock the hint button stopped runs on, and
  // the count shows what the player may have bought there.
  void returnFromHintStore();
  void glowHint();
  void stopGlowHint();

  // Pause (game/play/Pause.cpp).
  void PauseGame();
  void addingPauseScreen();
  void ResumePAused();
  void retry();
  void GotoLevelSelect();
  void onHelpClicked();
  void openBuyScr();

  // The time-out offer (game/play/TimeOutOffer.cpp).
  void showTimeOutOffer();
  void instantRetry();
  void giveUpBtn();

  // The tutorial (game/play/Tutorial.cpp).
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
  // A new level picture of this chapter, placed where the level shows it.
  std::shared_ptr<MovieClip> levelPicture() const;
  void withholdDifferences(int drawn, int count);
  void armDifferences(int drawn);
  void removeLevelPicture();
  void endPlay();
  void discardClock();
  std::shared_ptr<MovieClip> createEffect(const std::string& className, std::uint32_t tint,
                                          bool recolour);
  // Shows an effect (and its halo, if any) at a point and plays it once.
  void playEffect(const std::shared_ptr<MovieClip>& fx, const std::shared_ptr<MovieClip>& shade,
                  Point at);
  std::shared_ptr<MovieClip> levelChild(const std::string& name) const;
  std::shared_ptr<TextField> hudText(const std::string& name) const;
  Point centreInPicture(const DisplayObject& item) const;
  std::string levelCode() const;  // "KOLT" or "ZUV"

  // Taps and completion (game/play/Taps.cpp).
  void levelComplete();
  void ringFound(const DisplayObject& spot);

  // The clock (game/play/LevelClock.cpp).
  void showClock();
  void timeOut();

  // Hints (game/play/Hints.cpp).
  void HintFn();
  void startIdleWait();
  void stopIdleWait();
  void placeMarker(const std::shared_ptr<MovieClip>& difference, int k);
  void removeMarker();
  void freezeMarker();
  void thawMarker();

  // Pause (game/play/Pause.cpp).
  void addingResumeScreen();
  void holdCountdown();
  void releaseCountdown();

  // The time-out offer (game/play/TimeOutOffer.cpp).
  void closeHandler();
  void callCoinPackScreen();
  void removeTimeOutPanels();

  // The tutorial (game/play/Tutorial.cpp).
  void startTutorial();
  void nextSlide(int frame, const char* event, void (GameClass::*next)());
  void step1();
  void step2();
  void step3();
  void TutorialHint();
  void onTutorialDifference2(Event& e);
  void addTcScreen();
  void endTutorial();
  void leaveTutorial();

  ScopedListener changeScreenListener_;
  ScopedListener addedListener_;
  ScopedListener timerListener_;  // the level clock's tick
  ScopedListener teaserListener_;
};

}  // namespace glimmer
