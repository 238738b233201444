#pragma once

#include <SDL.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/input/TouchInput.h"
#include "platform/sdl/StageRenderer.h"
#include "platform/sdl/WindowOptions.h"
#include "platform/sdl/WindowState.h"
#include "platform/time/Clock.h"
#include "platform/time/TaskQueue.h"

namespace glimmer {

// The runtime in a real SDL2 window: the design stage letterboxed at the
// output's pixel size, a frame loop on vsync that moves the one clock in real
// time, the mouse and fingers as touch, the back key and the lifecycle. F11
// and Alt+Enter switch full screen; the window's size and the player's choice
// of full screen are kept in the options' state file between runs.
class SdlBackend {
 public:
  // Opens the window; on failure ok() is false and error() says why.
  explicit SdlBackend(const WindowOptions& options);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // The output size the window will have, known before SDL starts: a window
  // of the remembered (or the design's) size, the pretended device's, or
  // the size full screen had last time; none for a first full-screen start.
  static std::optional<std::pair<int, int>> expectedOutputSize(const WindowOptions& options);

  // Starts SDL's events, and with them its D-Bus connection, which may fork
  // a helper (dbus-launch) to find the session bus. Call it while the process
  // has a single thread: a child forked beside running threads can wait
  // forever on a lock one of them held (the sanitizers' allocator does).
  // The window's own start then finds D-Bus done; its failures still show.
  static void startBeforeThreads();

  bool ok() const { return renderer_ != nullptr; }
  // Why the video driver SDL started cannot be used: empty, or a driver that
  // shows nothing (offscreen, dummy) that SDL_VIDEODRIVER did not ask for.
  static std::string unseenDriverRefusal();
  const std::string& error() const { return error_; }

  Clock clock;
  TaskQueue tasks;
  std::shared_ptr<Stage> stage;
  Application app;
  TouchInput touch;

  // Runs frames until the window closes or the application asks to exit; returns the exit status.
  int run();
  // One frame: events, clock, posted tasks, per-frame hooks, drawing and
  // presenting when anything shown changed. False once the program should stop.
  bool frame();
  // What run() does between frames: about 60 frames a second while a tween
  // moves, else sleep until the next event, due callback or posted task (a
  // still screen sleeps until something happens). `frameStart` is the
  // performance counter when the frame began; `maxMs` caps the wait (for
  // programs that step the loop themselves).
  void waitForNextFrame(Uint64 frameStart, double maxMs = std::numeric_limits<double>::infinity());

  // Draws the stage as it stands and presents it, outside the loop: a first
  // screen shown while what runs behind it is still being built. Whether it
  // presented.
  bool presentNow();

  // Called once per frame on the main thread (network polling). While `busy`
  // says so, the loop wakes for it at least every 50 ms.
  void addFrameHook(std::function<void()> hook, std::function<bool()> busy = nullptr) {
    hooks_.push_back(std::move(hook));
    if (busy) busy_.push_back(std::move(busy));
  }
  // Called once after the first frame has been presented.
  void onFirstPresent(std::function<void()> fn) { firstPresent_ = std::move(fn); }

  // The device's screen: the --screen override, else what SDL reports (dpi NaN when it cannot
  // tell).
  ScreenInfo screen() const { return screen_; }
  // The screen --screen made up, if it was given.
  const std::optional<ScreenInfo>& screenGiven() const { return options_.screen; }
  // Turns window pixels (as SDL reports mouse positions) into design-stage coordinates.
  Point windowToDesign(double wx, double wy) const;

  // Switches between full screen and a window, as F11 and Alt+Enter do; the
  // choice holds until the player changes it (the stage's requests wait).
  void toggleFullScreen();
  bool fullScreen() const;
  bool cursorHidden() const { return cursorHidden_; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  StageRenderer& stageRenderer() { return *stageRenderer_; }
  long framesPresented() const { return presented_; }
  long framesRun() const { return frames_; }

 private:
  void handle(const SDL_Event& e);
  void updateCursor(Point design);
  void syncOutputSize();
  void syncDisplayState();
  void setFullScreen(bool on);
  void noteWindowedSize();
  void pointerMoved();
  void hideIdleCursor();
  void presented();
  void saveState() const;
  struct Plan {
    WindowState remembered;
    bool startFull = false;
    int width = 0, height = 0;  // before fitting the display's usable area
  };
  static Plan plan(const WindowOptions& options);

  WindowOptions options_;
  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> stageRenderer_;
  ScreenInfo screen_;
  Uint64 startTicks_ = 0;
  bool quit_ = false;
  long presented_ = 0;
  long frames_ = 0;
  DisplayState shownState_ = DisplayState::Normal;
  bool keepWindow_ = false;       // the player wants a window: stage requests for full screen wait
  bool chosenFullScreen_ = true;  // what the state file says the player last chose
  int windowedW_ = 0, windowedH_ = 0;
  int fullW_ = 0, fullH_ = 0;  // the output's size when last seen full screen
  Uint64 lastPointerMs_ = 0;
  bool cursorHidden_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  std::optional<Point> cursorAt_;  // where the pointer moved to in this frame
  std::vector<std::function<void()>> hooks_;
  std::vector<std::function<bool()>> busy_;
  Uint32 wakeEvent_ = 0;
  std::function<void()> firstPresent_;
};

}  // namespace glimmer
