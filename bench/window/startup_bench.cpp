// Start-up to first present of the real game against a bare SDL2 program
// with the same hints: each a fresh process, in interleaved rounds (the
// order reversed every other round), on each renderer. All are timed alike,
// from the moment before the spawn to the first present, which a preload
// shim stamps, so no program is changed for the measurement. The game runs
// as a player starts it, its first screen and the real services, twice
// over: a first start (a fresh data directory every run) and a later start
// (one data directory kept from run to run). One untimed run of each reads
// its first frame back. Each program also runs alone, half as many times,
// in a block before the rounds and one after, to show that the interleaved
// figures agree with the programs measured by themselves; exit status 3
// when a ratio or that agreement misses its goal.
// With --also PATH, another build of the game (a base build, say) takes its
// turns too, both ways, so two builds compare under one load.
//   window_startup_bench [--runs N] [--renderer software|opengl]... [--also PATH]
#include <cmath>
#include <cstring>
#include <set>

#include "BenchProcess.h"

namespace {

struct Program {
  std::string label;
  std::vector<std::string> argv;
  // The game's data directory: none (the bare program), a fresh one for
  // every run (a first start), or this one, kept from run to run (a later start).
  enum class Data { None, Fresh, Kept } data = Data::None;
  std::filesystem::path kept;
};

// The probe's stamps, in ms from the spawn; `present` is negative when the run failed.
struct Run {
  double loaded = 0, video = 0, window = 0, renderer = 0, present = -1;
};

Run runOnce(const Program& p, const std::string& renderer, const std::filesystem::path& scratch,
            const char* snapshot = nullptr) {
  std::vector<std::string> argv = p.argv;
  std::filesystem::path dataDir;
  if (p.data == Program::Data::Fresh) dataDir = bench::freshDirectory("glimmerlot-startup");
  if (p.data != Program::Data::None) {
    argv.push_back("--data-dir");
    argv.push_back((p.data == Program::Data::Kept ? p.kept : dataDir).string());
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
      "  %-12s median %6.1f ms  p90 %6.1f ms  (libraries in %5.1f, video %5.1f, window "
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
  auto scratch = bench::freshDirectory("glimmerlot-startup-bench");
  const std::vector<std::string> gameArgs = {"--windowed", "--frames", "1"};
  auto gameProgram = [&](std::string label, const std::string& path, Program::Data data) {
    Program p{std::move(label), {path}, data, {}};
    p.argv.insert(p.argv.end(), gameArgs.begin(), gameArgs.end());
    if (data == Program::Data::Kept) p.kept = bench::freshDirectory("glimmerlot-startup-kept");
    return p;
  };
  std::vector<Program> programs = {
      {"bare SDL2", {GLIMMERLOT_BARE}, Program::Data::None, {}},
      gameProgram("first start", GLIMMERLOT_GAME, Program::Data::Fresh),
      gameProgram("later start", GLIMMERLOT_GAME, Program::Data::Kept)};
  if (!also.empty()) {
    programs.push_back(gameProgram("--also first", also, Program::Data::Fresh));
    programs.push_back(gameProgram("--also later", also, Program::Data::Kept));
  }
  auto frames = std::filesystem::temp_directory_path() / "glimmerlot-startup-frames";
  std::filesystem::create_directories(frames);
  std::vector<bench::Goal> goals;
  for (const auto& r : renderers) {
    // What each shows first, read back in a run that is not timed (and warms
    // the caches; a later start's data directory is made by it).
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const Program& p = programs[k];
      if (p.data == Program::Data::Kept) {
        std::filesystem::remove_all(p.kept);
        std::filesystem::create_directories(p.kept);
        if (runOnce(p, r, scratch).present < 0) {
          std::fprintf(stderr, "%s did not start on the %s renderer\n", p.label.c_str(), r.c_str());
          return 1;
        }
      }
      auto ppm = frames / ("program" + std::to_string(k) + "-" + r + ".ppm");
      if (runOnce(p, r, scratch, ppm.c_str()).present < 0) {
        std::fprintf(stderr, "%s did not start on the %s renderer\n", p.label.c_str(), r.c_str());
        return 1;
      }
      std::printf("%s, %s: first frame %s, %zu colours\n", r.c_str(), p.label.c_str(), ppm.c_str(),
                  colours(ppm));
    }
    // Each program by itself, runs in a row under the same probe: half of
    // them before the interleaved rounds and half after, so both kinds span
    // the same stretch of the display server's life (it slows as clients
    // come and go).
    const int alone = std::max(6, runs / 2);
    std::vector<Runs> single(programs.size());
    auto runAlone = [&](std::size_t k, int n) {
      for (int i = 0; i < n; ++i) single[k].all.push_back(runOnce(programs[k], r, scratch));
    };
    for (std::size_t k = 0; k < programs.size(); ++k) runAlone(k, alone / 2);
    // Interleaved rounds, the order reversed every other round.
    std::vector<Runs> paired(programs.size());
    std::vector<std::vector<double>> ratios(programs.size());
    for (int i = 0; i < runs; ++i) {
      std::vector<Run> got(programs.size());
      for (std::size_t n = 0; n < programs.size(); ++n) {
        std::size_t k = i % 2 == 0 ? n : programs.size() - 1 - n;
        got[k] = runOnce(programs[k], r, scratch);
      }
      for (std::size_t k = 0; k < programs.size(); ++k) {
        paired[k].all.push_back(got[k]);
        ratios[k].push_back(got[k].present / got[0].present);
      }
    }
    for (const auto& p : paired)
      if (p.failed()) {
        std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
        return 1;
      }
    for (std::size_t k = programs.size(); k-- > 0;) runAlone(k, alone - alone / 2);
    for (const auto& s : single)
      if (s.failed()) {
        std::fprintf(stderr, "a run alone failed on the %s renderer\n", r.c_str());
        return 1;
      }
    auto apart = [](double alone, double paired) { return 100.0 * (alone - paired) / paired; };
    const double mb = paired[0].median(), ab = single[0].median();
    std::printf("%s renderer, %d interleaved rounds, spawn to first present:\n", r.c_str(), runs);
    for (std::size_t k = 0; k < programs.size(); ++k)
      printPhases(programs[k].label.c_str(), paired[k]);
    for (std::size_t k = 1; k < programs.size(); ++k)
      std::printf(
          "  %-12s %.2fx the bare program's, excess %.1f ms (median of round ratios %.2fx)\n",
          programs[k].label.c_str(), paired[k].median() / mb, paired[k].median() - mb,
          bench::percentile(ratios[k], 0.5));
    std::printf("  each alone, %d runs in two blocks of runs in a row:\n", alone);
    for (std::size_t k = 0; k < programs.size(); ++k)
      printPhases(programs[k].label.c_str(), single[k]);
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const double pm = paired[k].median(), sm = single[k].median();
      if (k > 0)
        std::printf("  %-12s alone %.2fx, excess %.1f ms;", programs[k].label.c_str(), sm / ab,
                    sm - ab);
      else
        std::printf("  %-12s", programs[k].label.c_str());
      std::printf(" alone median %+.1f %% from the interleaved one\n", apart(sm, pm));
      if (k > 0 && k < 3)
        goals.push_back(
            {r + ", " + programs[k].label + ": the game / the bare program (x)", pm / mb, 1.5});
      if (k < 3)
        goals.push_back({r + ", " + programs[k].label + ": alone, % from interleaved",
                         std::abs(apart(sm, pm)), 10});
    }
  }
  for (const auto& p : programs)
    if (p.data == Program::Data::Kept) std::filesystem::remove_all(p.kept);
  const int status = bench::reportGoals("goals:", goals);
  std::filesystem::remove_all(scratch);
  return status;
}
