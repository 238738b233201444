/*
 * Stands in for SDL_RenderPresent, timing the real call and keeping the latest duration, which is
 * 0 before the first present.
 */
#include "PresentTimer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>

namespace {
double lastMs = 0;
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  // RTLD_NEXT skips this definition, which would otherwise call itself; the lookup runs once.
  static auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  auto t0 = std::chrono::steady_clock::now();
  real(renderer);
  lastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

namespace bench {

double lastPresentMs() {
  return lastMs;
}

}  // namespace bench
