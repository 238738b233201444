#pragma once

namespace glimmer {

// Small helpers shared by the game.
class util {
 public:
  // True for a phone, false for a tablet, from the screen's pixel size and
  // density: the longer edge in density-independent units against the limit
  // of the density's bucket. A density that is not a number means a tablet.
  static bool isPhone(double pixelWidth, double pixelHeight, double DPI);

 private:
  // The density bucket: 120, 160, 240 or 320, or 0 for no bucket.
  static int getStandardisedDPI(double dpi);
};

}  // namespace glimmer
