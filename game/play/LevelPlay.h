#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/play/LevelLayout.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/EventDispatcher.h"
#include "platform/time/Timer.h"

namespace glimmer {

class Document;
class PictureZoom;
class PlayHost;
class SymbolLibrary;
class Screen;
struct Point;
struct Rect;

// One play of a level: its picture and the listeners on it, the countdown,
// the clock and the idle wait, the tutorial's slides, the effects, the hint
// marker, the withheld and found differences.
// The level route makes it with the picture and the controller lets it go
// when the play ends; going, it takes all of that with it, so nothing of a
// play that was left can act later.
class LevelPlay {
 public:
  LevelPlay(PlayHost& game, std::shared_ptr<MovieClip> picture);
  ~LevelPlay();
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  std::shared_ptr<MovieClip> bg;  // the level's picture, in the controller
  LevelLayout layout{*bg};        // where its head-up display stands
  int time = 100;                 // whole seconds on the clock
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
  std::shared_ptr<Timer> timer;          // the level clock
  std::shared_ptr<Timer> hintGlowTimer;  // the idle wait before the hint glows
  std::shared_ptr<Timer> TutorialTimer;  // paces the countdown and the tutorial's slides
  std::shared_ptr<Timer> closingDelay;   // the tutorial's, from its find to its closing panel
  bool TimerPaused = false;
  bool HintPause = false;  // the clock was stopped for the hint store
  std::shared_ptr<MovieClip> glow, rglow, anim5;
  std::shared_ptr<MovieClip> glowShade, rglowShade;  // the dark halos beneath glow and rglow
  std::shared_ptr<MovieClip> hint;                   // the hint marker placed last, while it shows
  int hintTarget = 0;                                // the difference number the marker shows, or 0
  bool tutorialRunning = false;
  std::shared_ptr<Screen> tutorialPanel;  // the tutorial's closing panel
  std::unique_ptr<PictureZoom> zoom;      // the pictures' zoom in a level (not the tutorial)

  // The start: the tutorial for a first player, else the 3-2-1 countdown.
  void StartGame();
  // Reads the files of the symbols a start makes, which a first making reads
  // (2-3 ms in all), so that a start made soon after does not.
  static void readStartArt(const SymbolLibrary& library);
  // The countdown has run out: taps, the clock and the idle wait start.
  void gameStarting();
  // A tap on either picture: the difference whose fingertip box holds it is
  // found, and a tap in no such box is a miss.
  void OnPictureTap(Event& e);
  void OnRightTouch(DisplayObject& item);
  // A fingertip on this screen in stage pixels: the least side of the box a
  // difference takes taps in.
  double fingerReach() const;
  void OnWrongTouch(Event& e);
  // A miss at a point of the stage (none: a tap without a place).
  void missAt(std::optional<Point> stagePoint);
  // A tenth of a second of the clock.
  void timerfunction();
  void ShowHint();
  // The hint store is closed: a clock the hint button stopped runs on.
  void returnFromHintStore();
  void glowHint();
  void stopGlowHint();
  // The current slide of the tutorial, or nothing outside it.
  std::optional<int> tutorialSlide() const;

  // Everything that runs stands while a screen is over the play (the pause,
  // the background), and goes on with resumePlay.
  void holdPlay();
  void resumePlay();
  // The game is away: the clock and the idle wait stand.
  void standStill();
  // Back in the foreground under a level in play: the idle wait starts afresh.
  void restartIdleWait();
  // Time bought at the time-out: the clock goes on from `seconds`.
  void buyTime(int seconds);
  // Given up at the time-out: the clock reads 0 and nothing of the play runs.
  void giveUp();
  // Stops and drops the level clock.
  void discardClock();
  void stopIdleWait();
  void removeMarker();
  // The tutorial left before its end.
  void leaveTutorial();
  std::shared_ptr<TextField> hudText(const std::string& name) const;
  // The two pictures' boxes in the picture clip, left then right, as they
  // stand now (moved by a zoom).
  std::vector<Rect> pictureRects() const;

 private:
  Document& document() const;
  MovieClip& layer() const;
  void withholdDifferences(int drawn, int count);
  void armDifferences(int drawn);
  std::shared_ptr<MovieClip> createEffect(const std::string& className, std::uint32_t tint,
                                          bool recolour);
  // Shows an effect (and its halo, if any) at a point and plays it once.
  void playEffect(const std::shared_ptr<MovieClip>& fx, const std::shared_ptr<MovieClip>& shade,
                  Point at);
  std::shared_ptr<MovieClip> levelChild(const std::string& name) const;
  Point centreInPicture(const DisplayObject& item) const;
  void levelComplete();
  void ringFound(const DisplayObject& spot);
  // Adds a mark above the pictures and their patches, beneath the head-up display.
  void addOverPictures(const std::shared_ptr<DisplayObject>& mark);
  // Hides both pictures while the clock stands for a screen over them, or shows them again.
  void coverPictures(bool on);
  void showClock();
  void timeOut();
  void HintFn();
  void startIdleWait();
  void placeMarker(const std::shared_ptr<MovieClip>& difference, int k);
  void freezeMarker();
  void thawMarker();
  void holdCountdown();
  void releaseCountdown();
  void startTutorial();
  void nextSlide(int frame, const char* event, void (LevelPlay::*next)());
  void step1();
  void step2();
  void step3();
  void TutorialHint();
  void onTutorialDifference2(Event& e);
  void addTcScreen();
  void endTutorial();

  PlayHost& game_;
  ScopedListener timerListener_;  // the level clock's tick
};

}  // namespace glimmer
