// A preload shim on SDL's start-up calls that notes when a program first
// shows a picture, so start-up is timed from outside on the unchanged program.
//   GLIMMERLOT_PROBE_OUT=FILE       CLOCK_MONOTONIC times in ns, one "phase time" a line:
//                                   loaded (the libraries are in), video (SDL video
//                                   started), window, renderer, present (the first one)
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
long long loaded = 0, video = 0, window = 0, renderer = 0;

long long now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Runs once every library the program links is loaded and relocated.
__attribute__((constructor)) void noteLoaded() {
  loaded = now();
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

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

void noteVideo(Uint32 flags, int result) {
  if (result == 0 && (flags & SDL_INIT_VIDEO) && !video) video = now();
}

}  // namespace

extern "C" int SDL_Init(Uint32 flags) {
  static auto real = next<int (*)(Uint32)>("SDL_Init");
  int r = real(flags);
  noteVideo(flags, r);
  return r;
}

extern "C" int SDL_InitSubSystem(Uint32 flags) {
  static auto real = next<int (*)(Uint32)>("SDL_InitSubSystem");
  int r = real(flags);
  noteVideo(flags, r);
  return r;
}

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h,
                                        Uint32 flags) {
  static auto real =
      next<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  SDL_Window* made = real(title, x, y, w, h, flags);
  if (made && !window) window = now();
  return made;
}

extern "C" SDL_Renderer* SDL_CreateRenderer(SDL_Window* w, int index, Uint32 flags) {
  static auto real = next<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
  SDL_Renderer* made = real(w, index, flags);
  if (made && !renderer) renderer = now();
  return made;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* r) {
  static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  const bool first = !presented;
  presented = true;
  if (first)
    if (const char* path = std::getenv("GLIMMERLOT_PROBE_SNAPSHOT")) snapshot(r, path);
  real(r);
  if (!first) return;
  const long long present = now();
  if (const char* path = std::getenv("GLIMMERLOT_PROBE_OUT"))
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "present %lld\nloaded %lld\nvideo %lld\nwindow %lld\nrenderer %lld\n",
                   present, loaded, video, window, renderer);
      std::fclose(f);
    }
}
