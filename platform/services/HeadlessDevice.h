#pragma once

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/services/Device.h"

namespace glimmer {

// A device for headless runs with scripted facts; requests go to the
// application and the stage as on a real one, and are counted.
class HeadlessDevice : public Device {
 public:
  HeadlessDevice(Application& app, Stage& stage) : app_(app), stage_(stage) {}

  double pixelWidth() const override { return width; }
  double pixelHeight() const override { return height; }
  double dpi() const override { return density; }
  bool immersiveMode() const override { return immersive; }
  void setFullScreenInteractive() override {
    ++fullScreenRequests;
    stage_.displayState = DisplayState::FullScreenInteractive;
  }
  void requestExit() override { app_.exit(); }
  void collectGarbage() override { app_.collectGarbage(); }

  // A phone-sized screen by default: 800 x 480 pixels at 240 dots per inch.
  double width = 800, height = 480, density = 240;
  bool immersive = false;
  int fullScreenRequests = 0;

 private:
  Application& app_;
  Stage& stage_;
};

}  // namespace glimmer
