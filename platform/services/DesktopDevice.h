#pragma once

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/services/Device.h"

struct SDL_Window;

namespace glimmer {

// The desktop as a device: the screen of the game's window (the first
// display when there is no window yet), its DPI as SDL reports it, and full
// screen as the window's full-screen mode, which the window backend applies
// from the stage's display state (and a --windowed run never does).
class DesktopDevice : public Device {
 public:
  DesktopDevice(Application& app, Stage& stage, SDL_Window* window)
      : app_(app), stage_(stage), window_(window) {}

  double pixelWidth() const override;
  double pixelHeight() const override;
  double dpi() const override;
  bool immersiveMode() const override;
  void setFullScreenInteractive() override;
  void requestExit() override { app_.exit(); }
  void collectGarbage() override { app_.collectGarbage(); }

  // A screen the device is to be taken for (a phone's on a desktop, from
  // the command line): its size and density stand for the display's. A
  // density that is not a number means the device does not say.
  void pretend(double widthPx, double heightPx, double dpi) {
    given_ = true, givenW_ = widthPx, givenH_ = heightPx, givenDpi_ = dpi;
  }

 private:
  int displayIndex() const;
  Application& app_;
  Stage& stage_;
  SDL_Window* window_;
  bool given_ = false;
  double givenW_ = 0, givenH_ = 0, givenDpi_ = 0;
};

}  // namespace glimmer
