// Idle CPU: the real game left on its intro against a bare SDL2 window's
// event loop, CPU time (user + system, from /proc) over the same 10 s, in
// interleaved rounds on each renderer. The game starts as a player starts
// it, on a fresh data directory; it is measured from 7 s on, when the 5 s
// teaser has given way to the intro. A bare loop that sleeps on events is
// shown beside them as the least a window can cost.
//   window_idle_bench [--rounds N] [--seconds S] [--renderer software|opengl]...
#include <signal.h>

#include <cstring>

#include "BenchProcess.h"

namespace {

double idleCpuMs(std::vector<std::string> argv, bool needsDataDir, const std::string& renderer,
                 double settleS, double seconds) {
  std::filesystem::path dataDir;
  if (needsDataDir) {
    dataDir = bench::freshDirectory("glimmerlot-idle");
    argv.push_back("--data-dir");
    argv.push_back(dataDir.string());
  }
  pid_t pid = bench::spawn(argv, {"SDL_RENDER_DRIVER=" + renderer});
  if (pid <= 0) return -1;
  std::this_thread::sleep_for(std::chrono::duration<double>(settleS));
  double before = bench::cpuMs(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  double after = bench::cpuMs(pid);
  kill(pid, SIGTERM);
  int status = bench::wait(pid);
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  if (before < 0 || after < 0 || status != 0) return -1;
  return after - before;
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
  int status = 0;
  for (const auto& r : renderers) {
    std::vector<double> bare, game, waiting;
    for (int i = 0; i < rounds; ++i) {
      double g = -1, b = -1;
      if (i % 2 == 0) {
        b = idleCpuMs({GLIMMERLOT_BARE_LOOP}, false, r, 2, seconds);
        g = idleCpuMs({GLIMMERLOT_GAME, "--windowed"}, true, r, 7, seconds);
      } else {
        g = idleCpuMs({GLIMMERLOT_GAME, "--windowed"}, true, r, 7, seconds);
        b = idleCpuMs({GLIMMERLOT_BARE_LOOP}, false, r, 2, seconds);
      }
      double w = idleCpuMs({GLIMMERLOT_BARE_LOOP, "--wait"}, false, r, 2, seconds);
      if (g < 0 || b < 0 || w < 0) {
        std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
        return 1;
      }
      bare.push_back(b), game.push_back(g), waiting.push_back(w);
    }
    auto pct = [seconds](double ms) { return ms / (seconds * 10); };
    double b = bench::percentile(bare, 0.5), g = bench::percentile(game, 0.5),
           w = bench::percentile(waiting, 0.5);
    std::printf("%s renderer, %d interleaved rounds, CPU over %.0f s (median):\n", r.c_str(),
                rounds, seconds);
    std::printf("  bare window, redrawing loop  %7.1f ms (%5.2f %%)\n", b, pct(b));
    std::printf("  glimmerlot on its intro      %7.1f ms (%5.2f %%)\n", g, pct(g));
    std::printf("  bare window, waiting loop    %7.1f ms (%5.2f %%)\n", w, pct(w));
    std::printf("  ratio game / redrawing loop %.2fx (goal <= 1.5x)\n", g / b);
    if (g > 1.5 * b) status = 3;
  }
  return status;
}
