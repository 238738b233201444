// Frame times of the real game in a window: the start of a level (building
// the chapter clip's frame, rasterising it, the first presents) and steady
// play with glitter. Run under a display, e.g. xvfb-run -s "-screen 0 1280x900x24".
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtPaths.h"
#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/config/Settings.h"
#include "game/flow/Screen.h"
#include "game/play/GameClass.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DesktopServices.h"

namespace {

using Wall = std::chrono::steady_clock;

// One frame as the window loop runs it, held to about 60 a second; returns
// the time the frame itself took, in ms.
double frame(glimmer::SdlBackend& b) {
  auto t0 = Wall::now();
  b.frame();
  double ms = std::chrono::duration<double, std::milli>(Wall::now() - t0).count();
  if (ms < 15) SDL_Delay(static_cast<Uint32>(16 - ms));
  return ms;
}

void tapOn(glimmer::SdlBackend& b, const std::string& path) {
  auto obj = glimmer::findVisible(*b.stage, path);
  if (!obj) return;
  if (auto c = glimmer::stageCentre(*obj)) {
    b.touch.down(0, *c);
    b.touch.up(0, *c);
  }
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace glimmer;
  int level = argc > 1 ? std::atoi(argv[1]) : 12;
  WindowOptions o;
  o.windowed = true;
  SdlBackend backend(o);
  if (!backend.ok()) {
    std::fprintf(stderr, "%s\n", backend.error().c_str());
    return 1;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "glimmerlot-bench-XXXXXX").string();
  std::filesystem::path dataDir = mkdtemp(pattern.data());
  Settings settings;
  SymbolLibrary library(artDirectories());
  auto overlay = std::make_shared<MovieClip>();
  DesktopServices desktop(backend.clock, backend.tasks, backend.app, *backend.stage,
                          {dataDir, settings.reachabilityProbeUrl, overlay, backend.window()});
  backend.addFrameHook([&desktop] { desktop.http.poll(0); });
  SoundManager::install(desktop.audio, GLIMMERLOT_SOUND_DIR);
  GameContext ctx{backend.clock, backend.stage, backend.app, backend.touch, library,
                  desktop.services(), settings, 1};
  auto root = std::make_shared<DocumentClass>(ctx);
  backend.stage->addChild(root);
  backend.stage->addChild(overlay);

  // The teaser and the intro, then straight into the chosen level.
  for (auto end = Wall::now() + std::chrono::milliseconds(5300); Wall::now() < end;) frame(backend);
  for (int i = 0; i < 30; ++i) frame(backend);
  // Past the intro as a player goes: its start button, then the level as the
  // level screen asks for it (it raises the request, then removes itself).
  tapOn(backend, "start_btn");
  for (int i = 0; i < 30; ++i) frame(backend);
  GameClass::countryNO = 1;
  GameClass::levelNO = level;
  auto t0 = Wall::now();
  root->game_mc->requestScreen("GameScreen");
  root->game_mc->removeCountrySelect();
  double requestMs = std::chrono::duration<double, std::milli>(Wall::now() - t0).count();
  std::vector<double> start;
  for (auto end = Wall::now() + std::chrono::milliseconds(3500); Wall::now() < end;)
    start.push_back(frame(backend));
  int over = static_cast<int>(std::count_if(start.begin(), start.end(), [](double ms) { return ms > 16.7; }));
  std::printf("level %d start: request %.1f ms, first frame %.1f ms, longest %.1f ms, %d of %zu frames over 16.7 ms\n",
              level, requestMs, start[0], *std::max_element(start.begin(), start.end()), over,
              start.size());

  // Steady play: a find or a miss every 400 ms, each starting a glitter.
  auto& g = *root->game_mc;
  std::vector<double> steady, tapFrames, quiet;
  int k = 0, taps = 0;
  for (auto end = Wall::now() + std::chrono::milliseconds(6000); Wall::now() < end;) {
    if (steady.size() % 24 == 0) {
      ++taps;
      if (taps % 2 && g.differenceCOunter < 6) {
        for (++k; k <= 10; ++k) {
          auto name = "difference_" + std::to_string(level) + "_" + std::to_string(k);
          if (g.bg && g.bg->getChildByName(name) && g.bg->getChildByName(name)->visible) {
            tapOn(backend, name);
            break;
          }
        }
      } else {
        backend.touch.down(0, {60, 700});
        backend.touch.up(0, {60, 700});
      }
    }
    bool tapped = steady.size() % 24 == 0;
    steady.push_back(frame(backend));
    (tapped ? tapFrames : quiet).push_back(steady.back());
  }
  std::printf("steady play with glitter: %zu frames, %d taps, p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
              steady.size(), taps, percentile(steady, 0.5), percentile(steady, 0.99),
              *std::max_element(steady.begin(), steady.end()));
  std::printf("  frames without a tap: p50 %.2f ms, p99 %.2f ms; frames with one: p50 %.2f ms, max %.2f ms\n",
              percentile(quiet, 0.5), percentile(quiet, 0.99), percentile(tapFrames, 0.5),
              *std::max_element(tapFrames.begin(), tapFrames.end()));
  // A hint, a pause and a resume, each timed from the tap to the end of the
  // frame that shows its answer, then the frames that follow each.
  auto timedTap = [&](const std::string& path) {
    auto t = Wall::now();
    tapOn(backend, path);
    frame(backend);
    return std::chrono::duration<double, std::milli>(Wall::now() - t).count();
  };
  auto settle = [&](int n) {
    double worst = 0;
    for (int i = 0; i < n; ++i) worst = std::max(worst, frame(backend));
    return worst;
  };
  if (g.bg && g.differenceCOunter < g.counterlimit) {
    double hintMs = timedTap("hint_btn");
    bool shown = g.hint && g.hint->stage();
    double afterHint = settle(30);
    double pauseMs = timedTap("pauseMc/pause_btn");
    bool paused = g.pauseScr && g.pauseScr->stage();
    double afterPause = settle(30);
    double resumeMs = timedTap("resume_btn");
    bool resumed = !g.pauseScr;
    double afterResume = settle(30);
    std::printf("hint: tap to marker %.2f ms (%s), then max %.2f ms\n", hintMs,
                shown ? "marker shown" : "NO MARKER", afterHint);
    std::printf("pause: tap to screen %.2f ms (%s), then max %.2f ms; resume %.2f ms (%s), then max %.2f ms\n",
                pauseMs, paused ? "paused" : "NOT PAUSED", afterPause, resumeMs,
                resumed ? "resumed" : "NOT RESUMED", afterResume);
  }
  backend.stage->removeChildren();
  root.reset();
  SoundManager::uninstall();
  AdHelper::uninstall();
  AndroidPNSHelper::uninstall();
  std::filesystem::remove_all(dataDir);
  return 0;
}
