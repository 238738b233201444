#include "platform/sdl/FirstWindow.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace glimmer {

std::pair<int, int> firstWindowSize(int designW, int designH, double dpi, int usableW,
                                    int usableH) {
  double k = 1;
  // Desktops count 96 dpi as scale 1; below 1.25 the stage is left alone.
  if (std::isfinite(dpi) && dpi >= 120) k = std::round(dpi / 96 * 4) / 4;
  // Larger only as far as the display has room; never smaller than the
  // design, which the window always had.
  if (usableW > 0 && usableH > 0)
    k = std::max(1.0, std::min({k, 0.9 * usableW / designW, 0.9 * usableH / designH}));
  return {std::max(1, static_cast<int>(std::lround(designW * k))),
          std::max(1, static_cast<int>(std::lround(designH * k)))};
}

namespace {

double x11Density() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return std::numeric_limits<double>::quiet_NaN();
  double dpi = std::numeric_limits<double>::quiet_NaN();
  // "Xft.dpi:\t192" among the resources: the density the desktop scales to.
  if (const char* resources = XResourceManagerString(x)) {
    std::string_view all(resources);
    if (auto at = all.find("Xft.dpi:"); at != std::string_view::npos) {
      double d = std::strtod(resources + at + std::strlen("Xft.dpi:"), nullptr);
      if (d > 0) dpi = d;
    }
  }
  const int screen = DefaultScreen(x);
  if (!(dpi > 0) && DisplayWidthMM(x, screen) > 0)
    dpi = DisplayWidth(x, screen) * 25.4 / DisplayWidthMM(x, screen);
  XCloseDisplay(x);
  return dpi;
}

}  // namespace

double displayDensity() {
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) return x11Density();
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace glimmer
