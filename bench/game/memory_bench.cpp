// Peak memory of the real game playing a level against a floor program of
// our own (game_memory_floor: the same window, a committed SQLite row, one
// loopback request through libcurl, SDL audio with the game's sounds loaded,
// librsvg and pango loaded, the same level's two pictures rasterised into
// textures), each a fresh process
// measured by the kernel (peak RSS from wait4), in interleaved rounds on each
// renderer. The game is driven by SDL mouse events through the teaser, the
// intro, the chapter and level screens into level 2 of the first chapter
// (level 1 would run the tutorial), and on through 20 levels in a row, its
// RSS noted after each, to show that memory stays flat. It also notes what
// the game holds on the teaser, before any play, and the most it held in
// level 2 before the won screen, to show where the peak is reached.
//   xvfb-run -a -s "-screen 0 1280x900x24" game_memory_bench [--levels N] [--rounds N] [--renderer
//   R]...
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "BenchProcess.h"
#include "WindowDriver.h"
#include "game/play/LevelPlay.h"
#include "game/screens/Screen.h"

namespace {

constexpr int kFirstLevel = 2;

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> ownMemory() {
  std::ifstream f("/proc/self/status");
  std::string key;
  long rss = 0, hwm = 0;
  while (f >> key) {
    if (key == "VmRSS:") f >> rss;
    if (key == "VmHWM:") f >> hwm;
    f.ignore(1 << 12, '\n');
  }
  return {rss, hwm};
}

// Plays `levels` levels in a row from kFirstLevel, writing "level rss hwm" lines.
int play(int levels, const std::string& out) {
  std::ofstream log(out);
  glimmer::WindowOptions o;
  o.windowed = true;
  try {
    bench::WindowDriver d(o);
    auto& g = d.controller();
    // What the game holds before any play: on the teaser, its art drawn.
    d.framesFor(1000);
    auto [teaserRss, teaserHwm] = ownMemory();
    log << "teaser " << teaserRss << " " << teaserHwm << "\n";
    d.toLevelScreen(kFirstLevel);
    d.clickOn("level_" + std::to_string(kFirstLevel));
    for (int n = 0; n < levels; ++n) {
      const int level = kFirstLevel + n;
      d.framesFor(3300);  // the 3-2-1 before the taps count
      if (!g.picture() || glimmer::run().levelNO != level) {
        std::fprintf(stderr, "level %d did not start\n", level);
        return 1;
      }
      for (int k = 1; k <= 10 && g.play()->differenceCOunter < g.play()->counterlimit; ++k) {
        // The first level in play, all but its last find made: the most it
        // holds before the won screen.
        if (n == 0 && g.play()->differenceCOunter + 1 == g.play()->counterlimit) {
          auto [playRss, playHwm] = ownMemory();
          log << "playing " << playRss << " " << playHwm << "\n";
        }
        if (auto at = d.centreOf("difference_" + std::to_string(level) + "_" + std::to_string(k))) {
          d.click(*at);
          d.frames(12);
        }
      }
      for (int i = 0; i < 400 && !g.slot("lvlwin"); ++i) d.frame();
      if (!g.slot("lvlwin")) {
        std::fprintf(stderr, "level %d was not won\n", level);
        return 1;
      }
      d.frames(60);
      auto [rss, hwm] = ownMemory();
      log << level << " " << rss << " " << hwm << "\n" << std::flush;
      if (n + 1 < levels) {
        d.clickOn("levelwin_bg/nextlvl_btn");
        d.frames(2);
      }
    }
  } catch (const bench::Stopped&) {
    return 130;
  }
  return 0;
}

// The level's picture group from the chapter's art, as a document of its own.
std::string levelPictures(int level) {
  std::string error;
  auto data = glimmer::findGameData(glimmer::DataNeeds::ArtOnly, error);
  std::filesystem::path file;
  for (const auto& dir : data ? data->art : std::vector<std::filesystem::path>{})
    if (std::filesystem::exists(dir / "backgroundimg1.svg")) file = dir / "backgroundimg1.svg";
  std::ifstream in(file);
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto from = svg.find("<g id=\"level" + std::to_string(level) + "_bg\"");
  auto defsFrom = svg.find("<defs"), defsTo = svg.find("</defs>");
  if (from == std::string::npos || defsFrom == std::string::npos || defsTo == std::string::npos)
    return {};
  // The group's end: its own </g>, counting the groups inside it.
  int depth = 0;
  std::size_t at = from, to = std::string::npos;
  while (to == std::string::npos) {
    auto open = svg.find("<g", at), close = svg.find("</g>", at);
    if (close == std::string::npos) return {};
    if (open != std::string::npos && open < close) {
      auto end = svg.find('>', open);
      if (svg[end - 1] != '/') ++depth;
      at = end + 1;
    } else {
      if (--depth == 0) to = close + 4;
      at = close + 4;
    }
  }
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-533 -400 1066 800\" width=\"1066\" "
         "height=\"800\">" +
         svg.substr(defsFrom, defsTo + 7 - defsFrom) + svg.substr(from, to - from) + "</svg>";
}

// Peak RSS in kB of a finished child, or -1.
long peakOf(pid_t pid) {
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return ru.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  int levels = 20, rounds = 1;
  std::vector<std::string> renderers;
  std::string out;
  bool child = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) {
      levels = std::clamp(std::atoi(argv[++i]), 1, 25 - kFirstLevel + 1);
    } else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
      renderers.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--play") && i + 1 < argc) {
      child = true, out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--levels N] [--rounds N] [--renderer software|opengl]...\n",
                   argv[0]);
      return 2;
    }
  }
  if (child) return play(levels, out);
  if (renderers.empty()) renderers = {"software", "opengl"};

  auto scratch = bench::freshDirectory("glimmerlot-memory");
  auto pictures = scratch / "pictures.svg";
  std::ofstream(pictures) << levelPictures(kFirstLevel);
  auto log = scratch / "levels";
  std::string error;
  auto data = glimmer::findGameData(glimmer::DataNeeds::ArtAndSounds, error);
  if (!data) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path sounds = data->sounds;
  int status = 0;
  for (const auto& r : renderers) {
    std::vector<double> floors, firsts;
    for (int round = 0; round < rounds; ++round) {
      auto runFloor = [&] {
        return peakOf(bench::spawn({GLIMMERLOT_FLOOR, pictures.string(), sounds.string()},
                                   {"SDL_RENDER_DRIVER=" + r}));
      };
      auto runGame = [&] {
        std::filesystem::remove(log);
        long peak = peakOf(bench::spawn({glimmer::ownExecutable().string(), "--levels",
                                         std::to_string(levels), "--play", log.string()},
                                        {"SDL_RENDER_DRIVER=" + r}));
        return peak;
      };
      long floor = -1, game = -1;
      if (round % 2 == 0) {
        floor = runFloor(), game = runGame();
      } else {
        game = runGame(), floor = runFloor();
      }
      if (floor < 0 || game < 0) {
        std::fprintf(stderr, "a run failed on the %s renderer\n", r.c_str());
        return 1;
      }
      std::ifstream lines(log);
      std::string stage;
      long rss, hwm, teaser = -1, playing = -1;
      std::vector<long> rssAfter, hwmAfter;
      while (lines >> stage >> rss >> hwm) {
        if (stage == "teaser") {
          teaser = rss;
        } else if (stage == "playing") {
          playing = hwm;
        } else {
          rssAfter.push_back(rss), hwmAfter.push_back(hwm);
        }
      }
      if (rssAfter.empty() || teaser < 0 || playing < 0) return 1;
      std::printf(
          "%s renderer, round %d: floor peak %.1f MB; game peak %.1f MB after level %d, %.1f MB "
          "after all %zu\n",
          r.c_str(), round + 1, floor / 1024.0, hwmAfter.front() / 1024.0, kFirstLevel,
          game / 1024.0, rssAfter.size());
      std::printf(
          "  on the teaser, before any play: %.1f MB (%.2fx the floor); peak before level %d's "
          "won screen %.1f MB (%.2fx)\n",
          teaser / 1024.0, static_cast<double>(teaser) / floor, kFirstLevel, playing / 1024.0,
          static_cast<double>(playing) / floor);
      std::printf("  RSS after each level (MB):");
      for (long v : rssAfter) std::printf(" %.1f", v / 1024.0);
      std::printf("\n  RSS from the first level to the last: %+.1f MB\n",
                  (rssAfter.back() - rssAfter.front()) / 1024.0);
      floors.push_back(static_cast<double>(floor));
      firsts.push_back(static_cast<double>(hwmAfter.front()));
    }
    double ratio = bench::percentile(firsts, 0.5) / bench::percentile(floors, 0.5);
    std::printf(
        "%s renderer: peak RSS in level %d %.1f MB against the floor's %.1f MB: %.2fx (goal <= "
        "1.5x)\n",
        r.c_str(), kFirstLevel, bench::percentile(firsts, 0.5) / 1024.0,
        bench::percentile(floors, 0.5) / 1024.0, ratio);
    if (ratio > 1.5) status = 3;
  }
  std::filesystem::remove_all(scratch);
  return status;
}
