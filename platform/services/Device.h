#pragma once

namespace glimmer {

// Facts about the device and requests to the runtime.
class Device {
 public:
  virtual ~Device() = default;
  // The full screen in pixels.
  virtual double pixelWidth() const = 0;
  virtual double pixelHeight() const = 0;
  // Screen density in dots per inch; NaN when the device does not say.
  virtual double dpi() const = 0;
  // Whether the immersive full-screen mode is on.
  virtual bool immersiveMode() const = 0;
  // Switches the stage to full-screen interactive display.
  virtual void setFullScreenInteractive() = 0;
  // Asks the runtime to end the application.
  virtual void requestExit() = 0;
  // A hint that now is a good moment to free memory.
  virtual void collectGarbage() = 0;
};

}  // namespace glimmer
