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
#include <cmath>
#include <cstring>
#include <set>

#include "BenchProcess.h"

namespace {

struct Program {
  const char* label;
  std::vector<std::string> argv;
  bool needsDataDir;
};

// The probe's stamps, in ms from the spawn; `present` is negative when the run failed.
struct Run {
  double loaded = 0, video = 0, window = 0, renderer = 0, present = -1;
};

Run runOnce(const Program& p, const std::string& renderer, const std::filesystem::path& scratch,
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
  Run run;
  std::ifstream in(stamp);
  std::string phase;
  long long t = 0;
  auto ms = [t0](long long at) { return at > 0 ? static_cast<double>(at - t0) / 1e6 : 0.0; };
  while (in >> phase >> t) {
    if (phase == "present") run.present = ms(t);
    if (phase == "loaded") run.loaded = ms(t);
    if (phase == "video") run.video = ms(t);
    if (phase == "window") run.window = ms(t);
    if (phase == "renderer") run.renderer = ms(t);
  }
  if (status != 0) run.present = -1;
  return run;
}

struct Runs {
  std::vector<Run> all;
  bool failed() const {
    return std::any_of(all.begin(), all.end(), [](const Run& r) { return r.present < 0; });
  }
  double median(double Run::*phase = &Run::present) const {
    std::vector<double> v;
    for (const auto& r : all) v.push_back(r.*phase);
    return bench::percentile(v, 0.5);
  }
  double p90() const {
    std::vector<double> v;
    for (const auto& r : all) v.push_back(r.present);
    return bench::percentile(v, 0.9);
  }
};

// Where the time goes: the median of each phase's end, from the spawn.
void printPhases(const char* label, const Runs& r) {
  std::printf(
      "  %-11s median %6.1f ms  p90 %6.1f ms  (libraries in %5.1f, video %5.1f, window "
      "%5.1f, renderer %5.1f)\n",
      label, r.median(), r.p90(), r.median(&Run::loaded), r.median(&Run::video),
      r.median(&Run::window), r.median(&Run::renderer));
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
  std::vector<bench::Goal> goals;
  for (const auto& r : renderers) {
    // What each shows first, read back in a run that is not timed (and warms the caches).
    for (const Program* p : {&bare, &game}) {
      auto ppm = frames / (std::string(p == &game ? "game" : "bare") + "-" + r + ".ppm");
      if (runOnce(*p, r, scratch, ppm.c_str()).present < 0) {
        std::fprintf(stderr, "%s did not start on the %s renderer\n", p->label, r.c_str());
        return 1;
      }
      std::printf("%s, %s: first frame %s, %zu colours\n", r.c_str(), p->label, ppm.c_str(),
                  colours(ppm));
    }
    Runs tb, tg, ta;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
      Run b, g, a;
      if (i % 2 == 0) {
        b = runOnce(bare, r, scratch), g = runOnce(game, r, scratch);
        if (!also.empty()) a = runOnce(other, r, scratch);
      } else {
        if (!also.empty()) a = runOnce(other, r, scratch);
        g = runOnce(game, r, scratch), b = runOnce(bare, r, scratch);
      }
      tb.all.push_back(b), tg.all.push_back(g);
      if (!also.empty()) ta.all.push_back(a);
      ratios.push_back(g.present / b.present);
    }
    if (tb.failed() || tg.failed() || ta.failed()) {
      std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
      return 1;
    }
    const double mb = tb.median(), mg = tg.median(), ratio = mg / mb;
    std::printf("%s renderer, %d interleaved pairs, spawn to first present:\n", r.c_str(), runs);
    printPhases("bare SDL2", tb);
    printPhases("glimmerlot", tg);
    std::printf(
        "  ratio of medians %.2fx, the game's excess %.1f ms (median of pair ratios %.2fx; goal "
        "<= 1.5x)\n",
        ratio, mg - mb, bench::percentile(ratios, 0.5));
    if (!ta.all.empty()) {
      printPhases("--also", ta);
      std::printf("  %s: %.2fx the bare program's (the game %.2fx its time)\n", also.c_str(),
                  ta.median() / mb, mg / ta.median());
    }
    // Each program by itself, several runs in a row, under the same probe.
    const int alone = std::max(5, runs / 2);
    Runs ab, ag;
    for (int i = 0; i < alone; ++i) ab.all.push_back(runOnce(bare, r, scratch));
    for (int i = 0; i < alone; ++i) ag.all.push_back(runOnce(game, r, scratch));
    if (ab.failed() || ag.failed()) {
      std::fprintf(stderr, "a run alone failed on the %s renderer\n", r.c_str());
      return 1;
    }
    auto apart = [](double alone, double paired) { return 100.0 * (alone - paired) / paired; };
    std::printf("  each alone, %d runs in a row:\n", alone);
    printPhases("bare SDL2", ab);
    printPhases("glimmerlot", ag);
    std::printf(
        "  alone: ratio %.2fx, the game's excess %.1f ms; medians %+.1f %% and %+.1f %% "
        "from the interleaved ones\n",
        ag.median() / ab.median(), ag.median() - ab.median(), apart(ab.median(), mb),
        apart(ag.median(), mg));
    goals.push_back({r + ": the game's start-up / the bare program's (x)", ratio, 1.5});
    goals.push_back(
        {r + ": bare program alone, % from interleaved", std::abs(apart(ab.median(), mb)), 10});
    goals.push_back(
        {r + ": the game alone, % from interleaved", std::abs(apart(ag.median(), mg)), 10});
  }
  const int status = bench::reportGoals("goals:", goals);
  std::filesystem::remove_all(scratch);
  return status;
}
