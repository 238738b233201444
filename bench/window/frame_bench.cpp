// A steady level frame from cached textures: the head-up display over two
// 533x800 pictures, drawn and presented many times; prints p50 and p99.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ArtPaths.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/symbols/SymbolLibrary.h"

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  glimmer::WindowOptions o;
  o.windowed = true;
  glimmer::SdlBackend backend(o);
  if (!backend.ok()) {
    std::fprintf(stderr, "%s\n", backend.error().c_str());
    return 1;
  }
  glimmer::SymbolLibrary library(glimmer::artDirectories());
  // Two pictures of 533x800: the backdrop squeezed into each half.
  for (double cx : {266.5, 799.5}) {
    auto pic = library.create("sceneBackdrop");
    pic->x = cx, pic->y = 400, pic->scaleX = 0.5;
    backend.stage->addChild(pic);
  }
  auto hud = library.create("levelHud");
  hud->x = 533, hud->y = 400;
  backend.stage->addChild(hud);
  for (int i = 0; i < 10; ++i) backend.frame();  // textures made

  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    // The scene stands still: drawn again on purpose, to time the drawing.
    backend.stageRenderer().invalidate();
    backend.frame();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  SDL_RendererInfo info;
  SDL_GetRendererInfo(backend.renderer(), &info);
  std::printf("renderer %s, %d frames: p50 %.2f ms, p99 %.2f ms, max %.2f ms, textures %zu\n",
              info.name, frames, ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(),
              backend.stageRenderer().cachedTextures());
  return 0;
}
