// Takes the real game in a window, driven by SDL mouse events, to one screen
// and leaves it there, running the window's own loop (which sleeps while
// nothing moves) until it is closed or sent SIGTERM; window_idle_bench
// measures its CPU time from outside. When the screen is reached it writes
// the file READY, so the measurement starts from the screen, not the way there.
//   game_screen_hold paused|won READY
#include <cstring>
#include <fstream>

#include "WindowDriver.h"
#include "game/play/LevelPlay.h"

namespace {

constexpr int kLevel = 2;

void playToWin(bench::WindowDriver& d, glimmer::GameClass& g) {
  for (int k = 1; k <= 10 && g.play()->differenceCOunter < g.play()->counterlimit; ++k) {
    if (auto at = d.centreOf("difference_" + std::to_string(kLevel) + "_" + std::to_string(k))) {
      d.click(*at);
      d.frames(12);
    }
  }
  for (int i = 0; i < 400 && !g.slot("lvlwin"); ++i) d.frame();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "paused") && std::strcmp(argv[1], "won"))) {
    std::fprintf(stderr, "usage: %s paused|won READY\n", argv[0]);
    return 2;
  }
  const bool won = !std::strcmp(argv[1], "won");
  glimmer::WindowOptions o;
  o.windowed = true;
  try {
    bench::WindowDriver d(o);
    auto& g = d.controller();
    d.toLevelScreen(kLevel);
    d.clickOn("level_" + std::to_string(kLevel));
    d.framesFor(3500);  // the 3-2-1
    if (won) {
      playToWin(d, g);
      if (!g.slot("lvlwin")) {
        std::fprintf(stderr, "the level was not won\n");
        return 1;
      }
    } else {
      d.clickOn("pauseMc/pause_btn");
      d.frames(2);
      if (!g.slot("pauseScr")) {
        std::fprintf(stderr, "the level did not pause\n");
        return 1;
      }
    }
    std::ofstream(argv[2]) << "ready\n";
    // The window's own loop from here, as the game's main runs it.
    while (true) {
      Uint64 start = SDL_GetPerformanceCounter();
      if (!d.backend.frame()) break;
      d.backend.waitForNextFrame(start);
    }
  } catch (const bench::Stopped&) {
  }
  return 0;
}
