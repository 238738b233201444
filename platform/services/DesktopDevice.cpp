/*
 * Answers questions about the screen from the pretended values if given, otherwise from SDL, and
 * falls back on the stage's output size when SDL has no display mode.
 */
#include "platform/services/DesktopDevice.h"

#include <SDL.h>

#include <limits>

namespace glimmer {

int DesktopDevice::displayIndex() const {
  int i = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // SDL returns a negative index on failure; the first display then stands in.
  return i < 0 ? 0 : i;
}

double DesktopDevice::pixelWidth() const {
  if (given_) return givenW_;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(displayIndex(), &mode) == 0) return mode.w;
  return stage_.outputWidth();
}

double DesktopDevice::pixelHeight() const {
  if (given_) return givenH_;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(displayIndex(), &mode) == 0) return mode.h;
  return stage_.outputHeight();
}

double DesktopDevice::dpi() const {
  if (given_) return givenDpi_;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(displayIndex(), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
  // Not a number means the density is unknown, so callers must test for it before calculating.
  return std::numeric_limits<double>::quiet_NaN();
}

bool DesktopDevice::immersiveMode() const {
  // Without a window, the state last asked of the stage is the answer.
  if (!window_) return stage_.displayState == DisplayState::FullScreenInteractive;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopDevice::setFullScreenInteractive() {
  // The window backend follows the stage's state (and keeps a --windowed window).
  stage_.displayState = DisplayState::FullScreenInteractive;
}

}  // namespace glimmer
