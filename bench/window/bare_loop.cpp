// The baseline for idle CPU: a bare SDL2 window with the game's hints and an
// ordinary event loop. By default it redraws and presents every frame at
// about 60 a second, as a loop does that does not know whether anything
// changed; with --wait it sleeps on events and draws only when the window
// needs it. Runs until it is closed or sent SIGTERM.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool waitForEvents = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
      driver && SDL_strcmp(driver, "software") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1066,
                                   800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!r) return 1;
  bool running = true, dirty = true;
  while (running) {
    Uint64 start = SDL_GetTicks64();
    SDL_Event e;
    if (waitForEvents && !dirty && SDL_WaitEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) dirty = true;
    }
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT) dirty = true;
    }
    if (!waitForEvents || dirty) {
      SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
      dirty = false;
    }
    // Where vsync does nothing (a virtual display), hold to about 60 frames a second.
    Uint64 spent = SDL_GetTicks64() - start;
    if (!waitForEvents && spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
