#include "game/rules/util.h"

#include <algorithm>
#include <cmath>

namespace glimmer {

int util::getStandardisedDPI(double dpi) {
  if (std::isnan(dpi)) return 0;
  if (dpi <= 140) return 120;
  if (dpi <= 200) return 160;
  if (dpi <= 280) return 240;
  return 320;
}

bool util::isPhone(double pixelWidth, double pixelHeight, double DPI) {
  int bucket = getStandardisedDPI(DPI);
  // The limits are not monotonic; they stand as the device makers' buckets have them.
  struct Row {
    int bucket;
    double limit;
  };
  static constexpr Row kLimits[] = {{120, 432}, {160, 800}, {240, 1024}, {320, 960}};
  double longer = std::max(pixelWidth, pixelHeight);
  for (const Row& row : kLimits) {
    if (row.bucket == bucket) return longer / (bucket / 160.0) <= row.limit;
  }
  return false;
}

}  // namespace glimmer
