// Frame times of the real game in a window, driven by SDL mouse events: the
// frame in which the level screen's button is clicked (a mouse's press and
// release in one frame) or tapped (held as a finger holds it), with the level
// request, the picture built and whatever of it was not drawn ahead, and the
// frames after it; steady play with a find or a miss every 24 frames, the
// miss on a point checked to lie on the picture and on no difference; a hint,
// a pause and a resume; the seventh find, whose frame completes the level.
// Every timed frame is the whole frame: events, hit testing, the game's
// handlers, drawing and the present. The baseline is an empty frame (clear
// and present) in the same window. Each renderer runs in a process of its
// own; the goals are checked for each, and a missed goal exits with 3.
//   xvfb-run -a -s "-screen 0 1280x900x24" game_level_frames [LEVEL] [--renderer R]...
#include <algorithm>
#include <cstring>
#include <vector>

#include "BenchProcess.h"
#include "SyncProbe.h"
#include "WindowDriver.h"
#include "game/play/LevelPlay.h"
#include "game/screens/Screen.h"
#include "platform/display/Stage.h"

namespace {

using glimmer::Point;

bool named(const glimmer::DisplayObject* o, const std::string& prefix) {
  return o->name.compare(0, prefix.size(), prefix) == 0;
}

// A point of the level's picture where a tap is a miss: the hit test lands on
// the picture itself, and no difference of the level (in play or withheld)
// nor its twin lies within 12 units of it.
std::optional<Point> missPoint(glimmer::GameClass& g, glimmer::Stage& stage, int level) {
  auto picture = g.picture()->get<glimmer::MovieClip>("level" + std::to_string(level) + "_bg");
  auto area = picture->getBounds(&stage);
  if (!area) return std::nullopt;
  std::vector<glimmer::Rect> spots;
  for (int k = 1; k <= 10; ++k)
    for (const char* kind : {"difference_", "invi_"})
      if (auto o =
              g.picture()->getChildByName(kind + std::to_string(level) + "_" + std::to_string(k)))
        if (auto r = o->getBounds(&stage)) spots.push_back(*r);
  for (double y = area->y + 20; y < area->y + area->height - 20; y += 10) {
    for (double x = area->x + 20; x < area->x + area->width - 20; x += 10) {
      bool clear = std::none_of(spots.begin(), spots.end(), [&](const glimmer::Rect& r) {
        return x > r.x - 12 && x < r.x + r.width + 12 && y > r.y - 12 && y < r.y + r.height + 12;
      });
      if (!clear) continue;
      bool onPicture = false;
      for (auto* o = stage.hitTest({x, y}).get(); o; o = o->parent()) {
        if (named(o, "difference_") || named(o, "invi_")) break;
        if (o == picture.get()) onPicture = true;
      }
      if (onPicture) return Point{x, y};
    }
  }
  return std::nullopt;
}

constexpr int kHoldMs = 100;
// A mouse comes to a button and rests on it a moment before it clicks.
constexpr int kApproachMs = 150, kRestMs = 100;
constexpr double kFrameMs = 16.7, kSteadyMs = 8.3;

struct Start {
  double first = 0, longest = 0;
  long over = 0;
  std::size_t frames = 0;
};

// The frames after a level start's first one, for 3.5 s.
Start follow(bench::WindowDriver& d, double first) {
  Start s{first, 0, first > kFrameMs ? 1 : 0, 1};
  for (auto end = bench::Wall::now() + std::chrono::milliseconds(3500); bench::Wall::now() < end;) {
    double ms = d.frame();
    s.longest = std::max(s.longest, ms), s.over += ms > kFrameMs, ++s.frames;
  }
  return s;
}

void printStart(const char* how, int level, const Start& s) {
  std::printf(
      "level %d start, %s: to the first frame %.2f ms, longest after it %.2f ms, %ld of %zu "
      "frames over 16.7 ms\n",
      level, how, s.first, s.longest, s.over, s.frames);
}

// Back to the level screen from a level in play: its pause button, then the level screen.
void toLevelScreenFromPlay(bench::WindowDriver& d, int level) {
  d.framesFor(3500);  // the 3-2-1
  d.clickOn("pauseMc/pause_btn");
  d.frames(20);
  d.clickOn("lvl_select");
  d.frames(40);
  for (int page = 0; page < 3 && !d.centreOf("level_" + std::to_string(level)); ++page) {
    d.clickOn("right_indicator");
    d.frames(40);
  }
}

int play(int level) {
  using bench::Wall;
  glimmer::WindowOptions o;
  o.windowed = true;
  bench::mainThreadSyncs();
  std::vector<bench::Goal> goals;
  bench::WindowDriver d(o);
  auto& g = d.controller();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(d.backend.renderer(), &info);
  const bool gl = std::strncmp(info.name, "opengl", 6) == 0;

  // The baseline: an empty frame in this window, cleared and presented.
  d.framesFor(300);
  std::vector<double> empty;
  for (int i = 0; i < 120; ++i) {
    auto t0 = Wall::now();
    SDL_SetRenderDrawColor(d.backend.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(d.backend.renderer());
    SDL_RenderPresent(d.backend.renderer());
    empty.push_back(bench::msSince(t0));
    SDL_Delay(2);
  }
  d.backend.stageRenderer().invalidate();
  const double baseP50 = bench::percentile(empty, 0.5), baseP99 = bench::percentile(empty, 0.99);
  std::printf(
      "renderer %s; baseline, an empty frame (clear and present): p50 %.2f ms, p99 %.2f ms\n",
      info.name, baseP50, baseP99);

  d.toLevelScreen(level);
  const std::string button = "level_" + std::to_string(level);
  // A finger's tap, held a tenth of a second, timed from its release.
  Start held = follow(d, d.timedHeldTapOn(button, kHoldMs));
  if (!g.picture()) {
    std::fprintf(stderr, "the level did not start\n");
    return 1;
  }
  char how[96];
  std::snprintf(how, sizeof how, "a tap held %d ms (from its release)", kHoldMs);
  printStart(how, level, held);
  goals.push_back({"level start from a held tap: first frame (ms)", held.first, kFrameMs});

  auto miss = missPoint(g, *d.backend.stage, level);
  if (!miss) {
    std::fprintf(stderr, "no point of the picture is clear of the differences\n");
    return 1;
  }
  // Steady play: a find or a miss every 24 frames, each starting a glitter;
  // the last find is kept for the end.
  std::vector<double> steady, tapFrames, quiet, beforePresent;
  int taps = 0, k = 0, misses = 0, missesSeen = 0, loops = 0;
  auto texturesBefore = d.backend.stageRenderer().texturesMade();
  for (auto end = Wall::now() + std::chrono::milliseconds(6000); Wall::now() < end;) {
    bool tap = loops % 24 == 0;
    double ms;
    if (tap && ++taps % 2 && g.play()->differenceCOunter < g.play()->counterlimit - 1) {
      std::optional<Point> at;
      for (++k; k <= 10 && !at; ++k)
        at = d.centreOf("difference_" + std::to_string(level) + "_" + std::to_string(k));
      --k;
      ms = at ? d.timedClick(*at) : d.frame();
    } else if (tap) {
      int before = g.play()->time;
      ms = d.timedClick(*miss);
      ++misses;
      if (g.play()->time <= before - 5) ++missesSeen;
    } else {
      ms = d.frame();
    }
    ++loops;
    if (!d.presented && !tap) continue;  // nothing changed: nothing drawn
    steady.push_back(ms);
    beforePresent.push_back(ms - d.presentMs);
    (tap ? tapFrames : quiet).push_back(ms);
  }
  auto texturesMade = d.backend.stageRenderer().texturesMade() - texturesBefore;
  const double p99 = bench::percentile(steady, 0.99),
               p99Drawn = bench::percentile(beforePresent, 0.99);
  std::printf(
      "steady play with glitter: %zu frames drawn of %d, %d taps (%d misses at %.0f,%.0f, %d "
      "counted), p50 %.2f ms, p99 %.2f ms (%.1fx the empty frame's), max %.2f ms\n",
      steady.size(), loops, taps, misses, miss->x, miss->y, missesSeen,
      bench::percentile(steady, 0.5), p99, baseP99 > 0 ? p99 / baseP99 : 0,
      *std::max_element(steady.begin(), steady.end()));
  std::printf(
      "  frames without a tap: p50 %.2f ms, p99 %.2f ms; frames with one: p50 %.2f ms, max %.2f "
      "ms; %llu textures made\n",
      bench::percentile(quiet, 0.5), bench::percentile(quiet, 0.99),
      bench::percentile(tapFrames, 0.5), *std::max_element(tapFrames.begin(), tapFrames.end()),
      static_cast<unsigned long long>(texturesMade));
  std::printf(
      "  up to the present (a present waits for vsync on the GL renderer): p50 %.2f ms, p99 %.2f "
      "ms\n",
      bench::percentile(beforePresent, 0.5), p99Drawn);
  if (gl)
    goals.push_back({"steady play p99, up to the present (ms)", p99Drawn, kSteadyMs});
  else
    goals.push_back({"steady play p99, whole frame (ms)", p99, kSteadyMs});

  // A hint, a pause and a resume, each from the tap to the frame that
  // shows its answer, then the longest of the frames that follow each.
  auto settle = [&](int n) {
    double worst = 0;
    for (int i = 0; i < n; ++i) worst = std::max(worst, d.frame());
    return worst;
  };
  double hintMs = d.timedClickOn("hint_btn");
  bool shown = g.play()->hint && g.play()->hint->stage();
  double afterHint = settle(30);
  double pauseMs = d.timedClickOn("pauseMc/pause_btn");
  bool paused = g.slot("pauseScr") && g.slot("pauseScr")->stage();
  double afterPause = settle(30);
  double resumeMs = d.timedClickOn("resume_btn");
  bool resumed = !g.slot("pauseScr");
  double afterResume = settle(30);
  std::printf("hint: tap to marker %.2f ms (%s), then max %.2f ms\n", hintMs,
              shown ? "marker shown" : "NO MARKER", afterHint);
  std::printf(
      "pause: tap to screen %.2f ms (%s), then max %.2f ms; resume %.2f ms (%s), then max %.2f "
      "ms\n",
      pauseMs, paused ? "paused" : "NOT PAUSED", afterPause, resumeMs,
      resumed ? "resumed" : "NOT RESUMED", afterResume);
  if (!paused || !resumed) return 1;
  goals.push_back({"pause: longest frame of the tap and the 30 after (ms)",
                   std::max(pauseMs, afterPause), kFrameMs});
  goals.push_back({"resume: longest frame of the tap and the 30 after (ms)",
                   std::max(resumeMs, afterResume), kFrameMs});

  // The finds left, the last of them completing the level.
  double lastMs = 0;
  bench::SyncCount syncs;
  while (g.play()->differenceCOunter < g.play()->counterlimit) {
    std::optional<Point> at;
    for (int j = 1; j <= 10 && !at; ++j)
      at = d.centreOf("difference_" + std::to_string(level) + "_" + std::to_string(j));
    if (!at) break;
    auto before = bench::mainThreadSyncs();
    lastMs = d.timedClick(*at);
    syncs = bench::mainThreadSyncs();
    syncs.calls -= before.calls, syncs.ms -= before.ms;
    if (g.play()->differenceCOunter < g.play()->counterlimit) settle(24);
  }
  bool complete = g.play()->differenceCOunter >= g.play()->counterlimit;
  // Read now: the won screen takes the play away within the frames that follow.
  const int found = g.play()->differenceCOunter, limit = g.play()->counterlimit;
  // The frames after it, the won screen's among them: the longest, with
  // how many textures it had to make itself.
  double afterWin = 0;
  int worstAt = 0;
  std::uint64_t worstMade = 0;
  for (int i = 1; i <= 60; ++i) {
    auto made = d.backend.stageRenderer().texturesMade();
    double ms = d.frame();
    if (ms > afterWin)
      afterWin = ms, worstAt = i, worstMade = d.backend.stageRenderer().texturesMade() - made;
  }
  std::printf(
      "find %d of %d (the level complete, its save flushed): %.2f ms (%s), %llu disk syncs on "
      "the main thread in it (%.2f ms), then max %.2f ms (frame %d after, %llu textures made "
      "in it)\n",
      found, limit, lastMs, complete ? "complete" : "NOT COMPLETE",
      static_cast<unsigned long long>(syncs.calls), syncs.ms, afterWin, worstAt,
      static_cast<unsigned long long>(worstMade));
  if (!complete) return 1;
  goals.push_back({"the completing find's frame (ms)", lastMs, kFrameMs});
  goals.push_back({"disk syncs on the main thread in it", static_cast<double>(syncs.calls), 0});
  // The won screen as it stays: its rays turn and its confetti falls.
  std::vector<double> won;
  for (int i = 0; i < 120; ++i) {
    double ms = d.frame();
    if (d.presented) won.push_back(ms);
  }
  std::printf("won screen: %zu of 120 frames drawn, p50 %.2f ms, max %.2f ms\n", won.size(),
              bench::percentile(won, 0.5), bench::percentile(won, 1.0));
  // On to the next level from the won screen, as most players go: the tap
  // to the frame that shows the next level's picture, then the longest after it.
  double nextMs = d.timedClickOn("levelwin_bg/nextlvl_btn");
  bool next = g.picture() && g.picture()->stage() && glimmer::run().levelNO == level + 1;
  std::printf("next level from the won screen: tap to first frame %.2f ms (%s), then max %.2f ms\n",
              nextMs, next ? "level shown" : "NO LEVEL", settle(60));

  // Back on the level screen, the same level by a mouse's click: the pointer
  // comes over the button and rests, then the press and the release come in
  // one frame. Then by a click with no pointer coming first (the motion in
  // the click's own frame), which nothing can draw ahead: shown, not a goal.
  toLevelScreenFromPlay(d, level);
  d.approach(button, kApproachMs);
  d.framesFor(kRestMs);
  Start click = follow(d, d.timedClickOn(button));
  std::snprintf(how, sizeof how, "a click (pointer arriving in %d ms, resting %d ms)", kApproachMs,
                kRestMs);
  printStart(how, level, click);
  goals.push_back({"level start from a click: first frame (ms)", click.first, kFrameMs});
  toLevelScreenFromPlay(d, level);
  d.move({20, 20});
  d.frames(10);
  Start cold = follow(d, d.timedClickOn(button));
  printStart("a click with no pointer before it (not a goal)", level, cold);

  char heading[96];
  std::snprintf(heading, sizeof heading, "goals on the %s renderer:", info.name);
  return bench::reportGoals(heading, goals);
}

}  // namespace

int main(int argc, char** argv) {
  int level = 12;
  bool child = false;
  std::vector<std::string> renderers;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--renderer") && i + 1 < argc) {
      renderers.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--child")) {
      child = true;
    } else if (std::atoi(argv[i]) > 0) {
      level = std::clamp(std::atoi(argv[i]), 2, 24);
    } else {
      std::fprintf(stderr, "usage: %s [LEVEL] [--renderer software|opengl]...\n", argv[0]);
      return 2;
    }
  }
  if (child) {
    try {
      return play(level);
    } catch (const bench::Stopped&) {
      std::fprintf(stderr, "stopped\n");
      return 130;
    }
  }
  if (renderers.empty()) renderers = {"software", "opengl"};
  int status = 0;
  for (const auto& r : renderers) {
    std::fflush(stdout);
    pid_t pid = bench::spawn({glimmer::ownExecutable().string(), std::to_string(level), "--child"},
                             {"SDL_RENDER_DRIVER=" + r}, true);
    int code = pid > 0 ? bench::wait(pid) : -1;
    if (code != 0 && code != 3) {
      std::fprintf(stderr, "the run on the %s renderer failed (%d)\n", r.c_str(), code);
      return 1;
    }
    if (code == 3) status = 3;
  }
  return status;
}
