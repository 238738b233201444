#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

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
class GameClass : public MovieClip {
 public:
  GameClass();
  ~GameClass() override;

  // The controller of the running game (the root's game_mc), or null.
  static GameClass* getInstance() { return instance_; }

  // Class-level numbers shared with the screens.
  static inline int countryNO = 1;
  static inline int levelNO = 1;
  static inline std::vector<std::string> countryNameArray;
  static inline std::shared_ptr<Timer> timer;  // the level clock
  static inline bool TimerPaused = false;
  static inline bool winAnimOnce = false;
  static inline bool LoseOnce = false;
  // Puts the class-level fields back to their values at launch.
  static void resetClassState();

  // Level state.
  std::shared_ptr<MovieClip> bg;
  int time = 100;  // whole seconds on the clock
  int milli = 10;  // the tenths digit
  bool tickAdded = false;
  bool timeOver = false;
  int differenceCOunter = 0;
  int counterlimit = 7;
  std::vector<std::shared_ptr<MovieClip>> DifferenceMCArr;
  std::vector<int> withheld;  // difference numbers withheld in this play
  std::shared_ptr<MovieClip> countdown;
  std::shared_ptr<Timer> TutorialTimer;
  std::shared_ptr<MovieClip> glow, rglow, anim5;
  bool HintPause = false;

  // Screen slots: at most one live screen each.
  std::shared_ptr<MovieClip> teaser;
  std::shared_ptr<Timer> teaserTimer;
  std::shared_ptr<MovieClip> introscr;
  static inline std::shared_ptr<Screen> countryscr;
  static inline std::shared_ptr<Screen> levelslct;
  std::shared_ptr<Timer> WinTimer;
  std::shared_ptr<Screen> lvlwin, gameovr;
  std::shared_ptr<Screen> BuyScr, coinScr, hintScr, pauseScr, helpScr, freeCoinScr;
  std::shared_ptr<Screen> settingScr;
  std::shared_ptr<VolumeControl> vc;
  std::shared_ptr<MovieClip> instantScr;
  std::shared_ptr<MovieClip> hintMarker;  // the hint marker in bg's hintMc, if one shows

  // Rows of (differences drawn, differences withheld per play), from level 1.
  static const std::array<std::array<int, 2>, 26> levelDiffTable;

  // A whole number drawn uniformly from min to max inclusive.
  int randomRange(int min, int max);

  void onChangeScreen(NavigationEvent& e);
  void StartGame();
  void gameStarting();
  void OnRightTouch(Event& e);
  void OnWrongTouch(Event& e);
  void timerfunction();

  // Raises a screen-change request on the controller.
  void requestScreen(const std::string& id);

  // Slot names of the screens on the controller, bottom to top.
  std::vector<std::string> liveScreens() const;

  DocumentClass& document() const;

  // Removal routines the screens and the back key call.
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
  void createVolumeControl();
  void removeVolumeControl();
  void addingIntroScreen();
  // The pause screen over the level in play.
  void addingPauseScreen();
  // Back from the pause screen to the level.
  void resumeLevel();

 private:
  void onAddedTostage();
  void addIntro();
  void showIntro();
  void IntroStartClicked();
  void buildLevelPicture();
  // Puts a newly built screen into its slot and on top of everything here;
  // an earlier screen of the slot still on show leaves first.
  template <class T>
  std::shared_ptr<T> build(std::shared_ptr<T>& slot, std::shared_ptr<T> screen);
  void drop(std::shared_ptr<Screen>& slot);
  void giveUp();
  void addWinScreen();
  void levelComplete();
  void timeOut();
  void removeLevelPicture();
  void showTimeOutStandIn();
  std::shared_ptr<MovieClip> createEffect(const std::string& className, std::uint32_t tint,
                                          bool recolour);
  std::shared_ptr<MovieClip> levelChild(const std::string& name) const;
  std::shared_ptr<TextField> hudText(const std::string& name) const;
  void showClock();

  static inline GameClass* instance_ = nullptr;
  ScopedListener changeScreenListener_;
  ScopedListener addedListener_;
  ScopedListener timerListener_;  // the level clock's tick
  ScopedListener teaserListener_;
};

}  // namespace glimmer
