// Start-up to first present of the real game against a bare SDL2 program
// with the same hints: each a fresh process, in interleaved pairs (the order
// swapped every pair), on each renderer. Both are timed alike, from the
// moment before the spawn to the first present, which a preload shim
// stamps, so neither program is changed for the measurement. The game runs
// as a player starts it: its first screen, a fresh data directory, the real
// services; one untimed run of each reads its first frame back. Then each
// program runs alone, a third as many times in a row, to show that the
// interleaved figures agree with the programs measured by themselves.
// With --also PATH, another build of the game (a base build, say) takes a
// turn in every interleaved round too, so two builds compare under one load.
//   window_startup_bench [--runs N] [--renderer software|opengl]... [--also PATH]
#include <cstring>
#include <set>

#include "BenchProcess.h"

namespace {

struct Program {
  const char* label;
  std::vector<std::string> argv;
  bool needsDataDir;
};

// One run: ms from spawn to the first present, or a negative value on failure.
double runOnce(const Program& p, const std::string& renderer, const std::filesystem::path& scratch,
               const char* snapshot = nullptr) {
  std::vector<std::string> argv = p.argv;
  std::filesystem::path dataDir;
  if (p.needsDataDir) {
    dataDir = bench::freshDirectory("glimmerlot-startup");
    argv.push_back("--data-dir");
    argv.push_back(dataDir.string());
  }
  auto stamp = scratch / "present";
  std::filesystem::remove(stamp);
  std::vector<std::string> env = {"LD_PRELOAD=" GLIMMERLOT_PROBE, "SDL_RENDER_DRIVER=" + renderer,
                                  "GLIMMERLOT_PROBE_OUT=" + stamp.string()};
  if (snapshot) env.push_back(std::string("GLIMMERLOT_PROBE_SNAPSHOT=") + snapshot);
  long long t0 = bench::monotonicNs();
  pid_t pid = bench::spawn(argv, env);
  int status = pid > 0 ? bench::wait(pid) : -1;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  long long t1 = 0;
  std::ifstream(stamp) >> t1;
  if (status != 0 || t1 == 0) return -1;
  return static_cast<double>(t1 - t0) / 1e6;
}

// Distinct colours of a PPM: a blank frame has one.
std::size_t colours(const std::filesystem::path& ppm) {
  std::ifstream f(ppm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  f >> magic >> w >> h >> max;
  f.get();
  std::set<std::uint32_t> seen;
  for (int i = 0; i < w * h && f; ++i) {
    unsigned char px[3];
    f.read(reinterpret_cast<char*>(px), 3);
    seen.insert(static_cast<std::uint32_t>(px[0] << 16 | px[1] << 8 | px[2]));
  }
  return seen.size();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  std::vector<std::string> renderers;
  std::string also;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
      renderers.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--also") && i + 1 < argc) {
      also = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--renderer software|opengl]... [--also PATH]\n",
                   argv[0]);
      return 2;
    }
  }
  if (renderers.empty()) renderers = {"software", "opengl"};
  const Program bare{"bare SDL2", {GLIMMERLOT_BARE}, false};
  const Program game{"glimmerlot", {GLIMMERLOT_GAME, "--windowed", "--frames", "1"}, true};
  const Program other{"--also", {also, "--windowed", "--frames", "1"}, true};
  auto scratch = bench::freshDirectory("glimmerlot-startup-bench");
  auto frames = std::filesystem::temp_directory_path() / "glimmerlot-startup-frames";
  std::filesystem::create_directories(frames);
  int status = 0;
  for (const auto& r : renderers) {
    // What each shows first, read back in a run that is not timed (and warms the caches).
    for (const Program* p : {&bare, &game}) {
      auto ppm = frames / (std::string(p == &game ? "game" : "bare") + "-" + r + ".ppm");
      if (runOnce(*p, r, scratch, ppm.c_str()) < 0) {
        std::fprintf(stderr, "%s did not start on the %s renderer\n", p->label, r.c_str());
        return 1;
      }
      std::printf("%s, %s: first frame %s, %zu colours\n", r.c_str(), p->label, ppm.c_str(),
                  colours(ppm));
    }
    std::vector<double> tb, tg, ta, ratios;
    for (int i = 0; i < runs; ++i) {
      double b, g, a = 0;
      if (i % 2 == 0) {
        b = runOnce(bare, r, scratch), g = runOnce(game, r, scratch);
        if (!also.empty()) a = runOnce(other, r, scratch);
      } else {
        if (!also.empty()) a = runOnce(other, r, scratch);
        g = runOnce(game, r, scratch), b = runOnce(bare, r, scratch);
      }
      if (!also.empty()) ta.push_back(a);
      if (b < 0 || g < 0 || a < 0) {
        std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
        return 1;
      }
      tb.push_back(b), tg.push_back(g), ratios.push_back(g / b);
    }
    double ratio = bench::percentile(tg, 0.5) / bench::percentile(tb, 0.5);
    std::printf("%s renderer, %d interleaved pairs, spawn to first present:\n", r.c_str(), runs);
    std::printf("  bare SDL2   median %6.1f ms  p90 %6.1f ms\n", bench::percentile(tb, 0.5),
                bench::percentile(tb, 0.9));
    std::printf("  glimmerlot  median %6.1f ms  p90 %6.1f ms\n", bench::percentile(tg, 0.5),
                bench::percentile(tg, 0.9));
    std::printf("  ratio of medians %.2fx (median of pair ratios %.2fx; goal <= 1.5x)\n", ratio,
                bench::percentile(ratios, 0.5));
    if (!ta.empty())
      std::printf("  %s median %6.1f ms, %.2fx the bare program's (the game %.2fx its time)\n",
                  also.c_str(), bench::percentile(ta, 0.5),
                  bench::percentile(ta, 0.5) / bench::percentile(tb, 0.5),
                  bench::percentile(tg, 0.5) / bench::percentile(ta, 0.5));
    if (ratio > 1.5) status = 3;
    // Each program by itself, several runs in a row.
    const int alone = std::max(3, runs / 3);
    std::vector<double> ab, ag;
    for (int i = 0; i < alone; ++i) ab.push_back(runOnce(bare, r, scratch));
    for (int i = 0; i < alone; ++i) ag.push_back(runOnce(game, r, scratch));
    if (*std::min_element(ab.begin(), ab.end()) < 0 ||
        *std::min_element(ag.begin(), ag.end()) < 0) {
      std::fprintf(stderr, "a run alone failed on the %s renderer\n", r.c_str());
      return 1;
    }
    auto apart = [](double alone, double paired) { return 100.0 * (alone - paired) / paired; };
    double mb = bench::percentile(ab, 0.5), mg = bench::percentile(ag, 0.5);
    std::printf(
        "  each alone, %d runs in a row: bare SDL2 median %.1f ms (%+.0f %%), glimmerlot "
        "median %.1f ms (%+.0f %%), ratio %.2fx\n",
        alone, mb, apart(mb, bench::percentile(tb, 0.5)), mg, apart(mg, bench::percentile(tg, 0.5)),
        mg / mb);
    std::printf("  the game's excess over the bare program: %.1f ms interleaved, %.1f ms alone\n",
                bench::percentile(tg, 0.5) - bench::percentile(tb, 0.5), mg - mb);
  }
  std::filesystem::remove_all(scratch);
  return status;
}
