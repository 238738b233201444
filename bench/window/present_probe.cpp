// A preload shim on SDL_RenderPresent that notes when a program first shows
// a picture, so start-up is timed from outside on the unchanged program.
//   GLIMMERLOT_PROBE_OUT=FILE       the CLOCK_MONOTONIC time of the first present, in ns
//   GLIMMERLOT_PROBE_SNAPSHOT=FILE  the first frame as a PPM, read back before presenting
//                                   (slows that present: for a run that is not timed)
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

bool presented = false;

void snapshot(SDL_Renderer* r, const char* path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) return;
  if (FILE* f = std::fopen(path, "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  const bool first = !presented;
  presented = true;
  if (first)
    if (const char* path = std::getenv("GLIMMERLOT_PROBE_SNAPSHOT")) snapshot(renderer, path);
  real(renderer);
  if (!first) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  if (const char* path = std::getenv("GLIMMERLOT_PROBE_OUT"))
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
      std::fclose(f);
    }
}
