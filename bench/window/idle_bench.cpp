// Idle CPU: the real game left on a screen against a bare SDL2 window's
// event loop, CPU time (user + system, from /proc) over the same 10 s, in
// interleaved rounds on each renderer. Three screens: the intro (the game
// started as a player starts it, on a fresh data directory, measured from
// 7 s on, when the 5 s teaser has given way to it), a paused level and the
// won screen (game_screen_hold drives the game there and then runs the
// window's own loop; the paused level is measured from 1 s after the pause,
// the won screen from 7 s after it shows, its rays and confetti played in,
// and its play-in is shown beside it). A bare loop that sleeps on events is
// shown as the least a window can cost.
//   window_idle_bench [--rounds N] [--seconds S] [--renderer software|opengl]...
#include <signal.h>

#include <cstring>

#include "BenchProcess.h"

namespace {

struct Screen {
  const char* name;
  const char* label;
};
constexpr Screen kScreens[] = {{"intro", "glimmerlot on its intro"},
                               {"paused", "glimmerlot, a level paused"},
                               {"won", "glimmerlot, the won screen"}};

// CPU ms of a process over `seconds`, from `settleS` after it started (or
// after it wrote its ready file); `playIn` gets the CPU of the settling time.
double idleCpuMs(std::vector<std::string> argv, bool needsDataDir, const std::string& renderer,
                 double settleS, double seconds, const std::filesystem::path& ready = {},
                 double* playIn = nullptr) {
  std::filesystem::path dataDir;
  if (needsDataDir) {
    dataDir = bench::freshDirectory("glimmerlot-idle");
    argv.push_back("--data-dir");
    argv.push_back(dataDir.string());
  }
  if (!ready.empty()) std::filesystem::remove(ready);
  pid_t pid = bench::spawn(argv, {"SDL_RENDER_DRIVER=" + renderer});
  if (pid <= 0) return -1;
  bool there = ready.empty();
  for (int i = 0; i < 1200 && !there; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    there = std::filesystem::exists(ready);
  }
  double start = there ? bench::cpuMs(pid) : -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(there ? settleS : 0));
  double before = bench::cpuMs(pid);
  if (playIn) *playIn = before - start;
  std::this_thread::sleep_for(std::chrono::duration<double>(there ? seconds : 0));
  double after = bench::cpuMs(pid);
  kill(pid, SIGTERM);
  int status = bench::wait(pid);
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  if (!there || before < 0 || after < 0 || status != 0) return -1;
  return after - before;
}

double screenCpuMs(const Screen& s, const std::string& renderer, double seconds,
                   const std::filesystem::path& ready, double& playIn) {
  if (!std::strcmp(s.name, "intro"))
    return idleCpuMs({GLIMMERLOT_GAME, "--windowed"}, true, renderer, 7, seconds);
  const bool won = !std::strcmp(s.name, "won");
  return idleCpuMs({GLIMMERLOT_HOLD, s.name, ready.string()}, false, renderer, won ? 7 : 1, seconds,
                   ready, &playIn);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  double seconds = 10;
  std::vector<std::string> renderers;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
      seconds = std::max(1.0, std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
      renderers.push_back(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--rounds N] [--seconds S] [--renderer software|opengl]...\n",
                   argv[0]);
      return 2;
    }
  }
  if (renderers.empty()) renderers = {"software", "opengl"};
  auto scratch = bench::freshDirectory("glimmerlot-idle-bench");
  auto ready = scratch / "ready";
  int status = 0;
  for (const auto& r : renderers) {
    std::vector<double> bare, waiting, game[3], playIns;
    for (int i = 0; i < rounds; ++i) {
      auto baseline = [&] {
        double b = idleCpuMs({GLIMMERLOT_BARE_LOOP}, false, r, 2, seconds);
        double w = idleCpuMs({GLIMMERLOT_BARE_LOOP, "--wait"}, false, r, 2, seconds);
        bare.push_back(b), waiting.push_back(w);
        return b >= 0 && w >= 0;
      };
      bool ok = i % 2 == 1 || baseline();
      for (int k = 0; k < 3 && ok; ++k) {
        double playIn = 0;
        double g = screenCpuMs(kScreens[k], r, seconds, ready, playIn);
        game[k].push_back(g);
        if (k == 2) playIns.push_back(playIn);
        ok = g >= 0;
      }
      if (ok && i % 2 == 1) ok = baseline();
      if (!ok) {
        std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
        return 1;
      }
    }
    auto pct = [seconds](double ms) { return ms / (seconds * 10); };
    double b = bench::percentile(bare, 0.5), w = bench::percentile(waiting, 0.5);
    std::printf("%s renderer, %d interleaved rounds, CPU over %.0f s (median):\n", r.c_str(),
                rounds, seconds);
    std::printf("  %-32s %7.1f ms (%5.2f %%)  the baseline\n", "bare window, redrawing loop", b,
                pct(b));
    std::printf("  %-32s %7.1f ms (%5.2f %%)\n", "bare window, waiting loop", w, pct(w));
    for (int k = 0; k < 3; ++k) {
      double g = bench::percentile(game[k], 0.5);
      std::printf("  %-32s %7.1f ms (%5.2f %%)  %.2fx the baseline (goal <= 1.5x)%s\n",
                  kScreens[k].label, g, pct(g), g / b, g > 1.5 * b ? "  MISSED" : "");
      if (g > 1.5 * b) status = 3;
    }
    std::printf("  the won screen's first 7 s (its play-in): %.1f ms of CPU\n",
                bench::percentile(playIns, 0.5));
  }
  std::filesystem::remove_all(scratch);
  return status;
}
