#include "WindowGame.h"

#include <malloc.h>

#include <algorithm>

#include "game/rules/Design.h"

namespace glimmer {

void WindowGame::prepareProcess() {
  // Screen-sized rasters and textures are large and short-lived: in chunks
  // of their own they go back to the system when freed, instead of leaving
  // the heaps (one for each raster thread) as large as the most that stood in
  // them. Below 2 MB they stay in the heaps: fresh pages for every patch
  // would cost the frame that builds a level about 10 ms of page faults.
  mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
  // One heap for every thread: a raster made on a worker and freed on the
  // main thread goes back to the worker's heap, so with a heap per thread
  // each kept as much as the most it ever held (in level 2 and its won
  // screen, a peak 4-5 MB higher).
  mallopt(M_ARENA_MAX, 1);
}

WindowGame::WindowGame(SdlBackend& backend, SymbolLibrary library, const GameData& data,
                       const Settings& settings, const std::filesystem::path& dataDir,
                       std::uint32_t seed, std::shared_ptr<StoresAhead> storesAhead)
    : backend_(backend), library_(std::move(library)), overlay_(std::make_shared<MovieClip>()) {
  // House adverts and the games service's lists lie above the game.
  overlay_->name = "services";
  HttpOptions http;
  http.totalTimeoutMs = settings.requestTimeoutMs;
  http.connectTimeoutMs = std::min(http.connectTimeoutMs, settings.requestTimeoutMs);
  // The one picture fetched is the promo, shown at most 220x300 design units
  // (440x600 pixels at a tablet's scale): a 1 MB file of at most 1024x1024
  // pixels is plenty, and a larger one is refused rather than held (a
  // 4096x4096 picture would be 64 MB decoded).
  http.pictureLimit = std::size_t{1} << 20;
  http.picturePixelLimit = std::size_t{1024} * 1024;
  desktop_ = std::make_unique<DesktopServices>(
      backend.clock, backend.tasks, backend.app, *backend.stage,
      DesktopServicesConfig{dataDir, settings.probeUrl(), overlay_, backend.window(), http,
                            std::move(storesAhead)});
  // --screen makes the window the device it names, density and all.
  if (const auto& given = backend.screenGiven())
    desktop_->device.pretend(given->widthPx, given->heightPx, given->dpi);
  // Web requests start from the second frame: opening curl costs the first
  // frame nothing, and the answers come no later than the frames after.
  backend.addFrameHook(
      [d = desktop_.get(), &backend] {
        if (backend.framesPresented() > 0) d->http.poll(0);
      },
      [d = desktop_.get()] { return d->http.pending() > 0; });
  context_ = std::make_unique<GameContext>(GameContext{backend.clock, backend.stage, backend.app,
                                                       backend.touch, library_,
                                                       desktop_->services(), settings, seed});
  run_ = std::make_unique<GameRun>(*context_, data.sounds);
  root_ = run_->root();
  // Beside the stage on a screen of another shape: the opening screens'
  // countryside, which holds nothing that moves or can be found.
  auto margins = library_.create(kMarginArt);
  margins->x = design::kCentreX, margins->y = design::kCentreY;
  backend.stage->setMarginArt(std::move(margins));
  backend.stage->addChild(root_);
  backend.stage->addChild(overlay_);
}

WindowGame::~WindowGame() {
  backend_.stage->removeChildren();
  root_.reset();
  run_.reset();
}

}  // namespace glimmer
