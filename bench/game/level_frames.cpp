// Frame times of the real game in a window, driven by SDL mouse events: the
// frame in which the level screen's button is tapped (the level request, the
// picture built and rasterised) and the frames after it; steady play with a
// find or a miss every 24 frames, the miss on a point checked to lie on the
// picture and on no difference; a hint, a pause and a resume; the seventh
// find, whose frame completes the level. Every timed frame is the whole
// frame: events, hit testing, the game's handlers, drawing and the present.
//   xvfb-run -a -s "-screen 0 1280x900x24" game_level_frames [LEVEL]
#include <algorithm>
#include <vector>

#include "BenchProcess.h"
#include "SyncProbe.h"
#include "WindowDriver.h"
#include "game/flow/Screen.h"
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
  auto picture = g.bg->get<glimmer::MovieClip>("level" + std::to_string(level) + "_bg");
  auto area = picture->getBounds(&stage);
  if (!area) return std::nullopt;
  std::vector<glimmer::Rect> spots;
  for (int k = 1; k <= 10; ++k)
    for (const char* kind : {"difference_", "invi_"})
      if (auto o = g.bg->getChildByName(kind + std::to_string(level) + "_" + std::to_string(k)))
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

}  // namespace

constexpr int kHoldMs = 100;

int main(int argc, char** argv) {
  using bench::msSince;
  using bench::Wall;
  const int level = argc > 1 ? std::clamp(std::atoi(argv[1]), 2, 25) : 12;
  glimmer::WindowOptions o;
  o.windowed = true;
  bench::mainThreadSyncs();
  try {
    bench::WindowDriver d(o);
    auto& g = d.controller();
    d.toLevelScreen(level);

    // The tap on the level's button, held as long as a finger's (a tenth of
    // a second): from its release, the request, the picture, its first present.
    double tapMs = d.timedHeldTapOn("level_" + std::to_string(level), kHoldMs);
    if (!g.bg) {
      std::fprintf(stderr, "the level did not start\n");
      return 1;
    }
    std::vector<double> start{tapMs};
    for (auto end = Wall::now() + std::chrono::milliseconds(3500); Wall::now() < end;)
      start.push_back(d.frame());
    auto over = std::count_if(start.begin(), start.end(), [](double ms) { return ms > 16.7; });
    std::printf(
        "level %d start: a tap held %d ms, its release to the first frame %.1f ms, longest "
        "after it %.1f ms, %ld of %zu frames over 16.7 ms\n",
        level, kHoldMs, tapMs, *std::max_element(start.begin() + 1, start.end()),
        static_cast<long>(over), start.size());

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
      if (tap && ++taps % 2 && g.differenceCOunter < g.counterlimit - 1) {
        std::optional<Point> at;
        for (++k; k <= 10 && !at; ++k)
          at = d.centreOf("difference_" + std::to_string(level) + "_" + std::to_string(k));
        --k;
        ms = at ? d.timedClick(*at) : d.frame();
      } else if (tap) {
        int before = g.time;
        ms = d.timedClick(*miss);
        ++misses;
        if (g.time <= before - 5) ++missesSeen;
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
    std::printf(
        "steady play with glitter: %zu frames drawn of %d, %d taps (%d misses at %.0f,%.0f, %d "
        "counted), p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        steady.size(), loops, taps, misses, miss->x, miss->y, missesSeen,
        bench::percentile(steady, 0.5), bench::percentile(steady, 0.99),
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
        bench::percentile(beforePresent, 0.5), bench::percentile(beforePresent, 0.99));

    // A hint, a pause and a resume, each from the tap to the frame that
    // shows its answer, then the longest of the frames that follow each.
    auto settle = [&](int n) {
      double worst = 0;
      for (int i = 0; i < n; ++i) worst = std::max(worst, d.frame());
      return worst;
    };
    double hintMs = d.timedClickOn("hint_btn");
    bool shown = g.hint && g.hint->stage();
    double afterHint = settle(30);
    double pauseMs = d.timedClickOn("pauseMc/pause_btn");
    bool paused = g.pauseScr && g.pauseScr->stage();
    double afterPause = settle(30);
    double resumeMs = d.timedClickOn("resume_btn");
    bool resumed = !g.pauseScr;
    double afterResume = settle(30);
    std::printf("hint: tap to marker %.2f ms (%s), then max %.2f ms\n", hintMs,
                shown ? "marker shown" : "NO MARKER", afterHint);
    std::printf(
        "pause: tap to screen %.2f ms (%s), then max %.2f ms; resume %.2f ms (%s), then max %.2f "
        "ms\n",
        pauseMs, paused ? "paused" : "NOT PAUSED", afterPause, resumeMs,
        resumed ? "resumed" : "NOT RESUMED", afterResume);

    // The finds left, the last of them completing the level.
    double lastMs = 0;
    bench::SyncCount syncs;
    while (g.differenceCOunter < g.counterlimit) {
      std::optional<Point> at;
      for (int j = 1; j <= 10 && !at; ++j)
        at = d.centreOf("difference_" + std::to_string(level) + "_" + std::to_string(j));
      if (!at) break;
      auto before = bench::mainThreadSyncs();
      lastMs = d.timedClick(*at);
      syncs = bench::mainThreadSyncs();
      syncs.calls -= before.calls, syncs.ms -= before.ms;
      if (g.differenceCOunter < g.counterlimit) settle(24);
    }
    bool complete = g.differenceCOunter >= g.counterlimit;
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
        g.differenceCOunter, g.counterlimit, lastMs, complete ? "complete" : "NOT COMPLETE",
        static_cast<unsigned long long>(syncs.calls), syncs.ms, afterWin, worstAt,
        static_cast<unsigned long long>(worstMade));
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
    bool next = g.bg && g.bg->stage() && glimmer::GameClass::levelNO == level + 1;
    std::printf(
        "next level from the won screen: tap to first frame %.2f ms (%s), then max %.2f ms\n",
        nextMs, next ? "level shown" : "NO LEVEL", settle(60));
  } catch (const bench::Stopped&) {
    std::fprintf(stderr, "stopped\n");
    return 130;
  }
  return 0;
}
