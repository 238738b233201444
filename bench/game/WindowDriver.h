#pragma once
// Plays the real game in a window as a player would, for the benchmarks:
// the game assembled as the window program assembles it, taps given as SDL
// mouse events that go through SDL's queue, the backend's hit testing and
// the game's handlers inside the frame that is timed, and frames paced as
// the window loop paces them (a frame where nothing changed draws nothing).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ArtPaths.h"
#include "PresentTimer.h"
#include "WindowGame.h"
#include "game/flow/GameClass.h"
#include "game/state/SaveFormat.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/KeyValueStore.h"

namespace bench {

using Wall = std::chrono::steady_clock;

inline double msSince(Wall::time_point t0) {
  return std::chrono::duration<double, std::milli>(Wall::now() - t0).count();
}

// The window closed or SIGTERM arrived: the benchmark stops where it is.
struct Stopped {};

// A save in `dir` in which the tutorial is done and every level of the first
// chapter is open, so a level can be chosen on the level screen as a
// returning player chooses it.
inline void writeReturningPlayerSave(const std::filesystem::path& dir) {
  auto store = glimmer::KeyValueStore::open(dir, "Pairsight");
  std::vector<bool> open(26, false);
  store->set("previouslyViewed", glimmer::StoreValue(true));
  store->set("IsTutorialComplete", glimmer::StoreValue(true));
  store->set("FirstTime", glimmer::StoreValue(false));
  store->set("USLevelLockArray", glimmer::save::fromFlags(open));
  if (auto r = store->commit(); !r) {
    std::fprintf(stderr, "cannot write the save: %s\n", r.error.c_str());
    std::exit(1);
  }
}

class WindowDriver {
 public:
  explicit WindowDriver(const glimmer::WindowOptions& options, std::uint32_t seed = 1)
      : backend(preparedProcess(options)), dataDir_(freshDataDir()) {
    if (!backend.ok()) {
      std::fprintf(stderr, "%s\n", backend.error().c_str());
      std::exit(1);
    }
    std::string error;
    auto data = glimmer::findGameData(glimmer::DataNeeds::ArtAndSounds, error);
    if (!data) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    writeReturningPlayerSave(dataDir_);
    game = std::make_unique<glimmer::WindowGame>(backend, glimmer::SymbolLibrary(data->art), *data,
                                                 settings_, dataDir_, seed);
  }
  ~WindowDriver() {
    game.reset();
    std::filesystem::remove_all(dataDir_);
  }

  glimmer::SdlBackend backend;
  std::unique_ptr<glimmer::WindowGame> game;

  glimmer::GameClass& controller() { return *game->root().game_mc; }

  // One frame as the window loop runs it; the ms from `t0` (by default the
  // frame's start) to the end of its present, leaving out the wait that
  // paces frames afterwards.
  double frame(std::optional<Wall::time_point> t0 = std::nullopt) {
    auto start = Wall::now();
    Uint64 counter = SDL_GetPerformanceCounter();
    long before = backend.framesPresented();
    if (!backend.frame()) throw Stopped{};
    double ms = msSince(t0.value_or(start));
    presented = backend.framesPresented() > before;
    presentMs = presented ? bench::lastPresentMs() : 0;
    // A still screen would sleep until the next event: the driver's frames
    // go on at least at the timeline's rate (a frame a 30th of a second),
    // so while anything moves they are paced exactly as the window's loop.
    backend.waitForNextFrame(counter, 1000.0 / glimmer::Stage::kFrameRate + 1);
    return ms;
  }
  // Whether the last frame drew and presented anything, and how long its present took.
  bool presented = false;
  double presentMs = 0;
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void framesFor(int ms) {
    for (auto end = Wall::now() + std::chrono::milliseconds(ms); Wall::now() < end;) frame();
  }

  // Where the window shows a design-stage point, in the window's own coordinates.
  SDL_Point toWindow(glimmer::Point design) {
    auto px = backend.stage->letterbox().toOutput(design);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(backend.window(), &ww, &wh);
    double kx = static_cast<double>(ww) / std::max(backend.stage->outputWidth(), 1);
    double ky = static_cast<double>(wh) / std::max(backend.stage->outputHeight(), 1);
    return {static_cast<int>(px.x * kx + 0.5), static_cast<int>(px.y * ky + 0.5)};
  }

  // A press and release of the left button at a design point, queued for the next frame.
  void click(glimmer::Point design) {
    press(design);
    release(design);
  }
  // The mouse moved to the point and its button pressed there, not yet let go.
  void press(glimmer::Point design) {
    move(design);
    button(SDL_MOUSEBUTTONDOWN, design);
  }
  // The mouse moved to the point, with the buttons `held` (none by default).
  void move(glimmer::Point design, Uint32 held = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(backend.window());
    e.motion.state = held;
    SDL_Point w = toWindow(design);
    e.motion.x = w.x, e.motion.y = w.y;
    SDL_PushEvent(&e);
  }
  // The mouse comes to the object at the path as a hand moves it: from 120
  // units to its left, arriving at its centre after `ms` while frames go on.
  void approach(const std::string& path, int ms) {
    auto c = centreOf(path);
    if (!c) {
      std::fprintf(stderr, "nothing to point at %s\n", path.c_str());
      std::exit(1);
    }
    const int steps = std::max(1, ms / 16);
    auto start = Wall::now();
    for (int i = 1; i <= steps; ++i) {
      move({c->x - 120.0 * (steps - i) / steps, c->y});
      while (msSince(start) < 16.0 * i) frame();
    }
  }
  void release(glimmer::Point design) { button(SDL_MOUSEBUTTONUP, design); }
  // Wheel notches (up zooms in) with the pointer at a design point, queued for the next frame.
  void wheel(glimmer::Point design, int notches) {
    move(design);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(backend.window());
    e.wheel.y = notches;
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_Point w = toWindow(design);
    e.wheel.mouseX = w.x, e.wheel.mouseY = w.y;
    SDL_PushEvent(&e);
  }

  // The on-stage centre of the first visible object at the path, if it lies on the stage.
  std::optional<glimmer::Point> centreOf(const std::string& path) {
    auto obj = glimmer::findVisible(*backend.stage, path);
    if (!obj) return std::nullopt;
    auto c = glimmer::stageCentre(*obj);
    if (!c || c->x < 0 || c->y < 0 || c->x > glimmer::Stage::kDesignWidth ||
        c->y > glimmer::Stage::kDesignHeight)
      return std::nullopt;
    return c;
  }

  // Clicks the object at the path; stops the benchmark when it is not on show.
  void clickOn(const std::string& path) {
    auto c = centreOf(path);
    if (!c) {
      std::fprintf(stderr, "nothing to tap at %s\n", path.c_str());
      std::exit(1);
    }
    click(*c);
  }

  // A click and the frame that handles it, timed from the click to the end
  // of that frame's present.
  double timedClick(glimmer::Point at) {
    auto t0 = Wall::now();
    click(at);
    return frame(t0);
  }
  // A tap as a finger makes it: pressed, held `holdMs` while frames go on,
  // then released; timed from the release to the end of that frame's present.
  double timedHeldTapOn(const std::string& path, int holdMs) {
    auto c = centreOf(path);
    if (!c) {
      std::fprintf(stderr, "nothing to tap at %s\n", path.c_str());
      std::exit(1);
    }
    press(*c);
    framesFor(holdMs);
    auto t0 = Wall::now();
    release(*c);
    return frame(t0);
  }
  double timedClickOn(const std::string& path) {
    auto c = centreOf(path);
    if (!c) {
      std::fprintf(stderr, "nothing to tap at %s\n", path.c_str());
      std::exit(1);
    }
    return timedClick(*c);
  }

  void button(Uint32 type, glimmer::Point design) {
    SDL_Point w = toWindow(design);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(backend.window());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = w.x, e.button.y = w.y;
    SDL_PushEvent(&e);
  }

  // From the teaser through the intro and the chapter screen to the first
  // chapter's level screen showing `level`.
  void toLevelScreen(int level) {
    framesFor(5500);
    frames(20);
    clickOn("start_btn");
    frames(40);
    clickOn("country_1");
    frames(40);
    for (int page = 0; page < 3 && !centreOf("level_" + std::to_string(level)); ++page) {
      clickOn("right_indicator");
      frames(40);
    }
  }

 private:
  // The process set up as the window program sets it up, before the window opens.
  static const glimmer::WindowOptions& preparedProcess(const glimmer::WindowOptions& o) {
    glimmer::WindowGame::prepareProcess();
    return o;
  }
  static std::filesystem::path freshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glimmerlot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    return pattern;
  }

  glimmer::Settings settings_;
  std::filesystem::path dataDir_;
};

}  // namespace bench
