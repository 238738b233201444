/*
 * Checks a phone-or-tablet decision against a table of screen sizes and densities that sit on or
 * close to the edges where the answer changes.
 */
#include "game/rules/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmer {
namespace {

struct DeviceCase {
  const char* what;
  double w, h, dpi;
  bool phone;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows work in units of 160 dpi, using a density bucket, not the raw dpi. A length of 1700 is
// about 1133 units in bucket 240 but 850 in bucket 320, so the step from 280 to 280.01 dpi flips
// the answer.
const DeviceCase kDevices[] = {
    {"800x480 at 240: 533 units", 800, 480, 240, true},
    {"480x320 at 120: 640 units", 480, 320, 120, false},
    {"800x480 at 160: exactly the limit", 800, 480, 160, true},
    {"1024x600 at 160", 1024, 600, 160, false},
    {"1920 long at 480: 960 units", 1920, 1080, 480, true},
    {"2560 long at 320: 1280 units", 2560, 1600, 320, false},
    {"140 dpi is bucket 120", 600, 400, 140, false},
    {"just over 140 is bucket 160", 600, 400, 140.01, true},
    {"200 dpi is bucket 160", 1000, 600, 200, false},
    {"just over 200 is bucket 240", 1000, 600, 200.01, true},
    {"280 dpi is bucket 240", 1700, 1000, 280, false},
    {"just over 280 is bucket 320", 1700, 1000, 280.01, true},
    {"bucket 320 allows only 960 units", 1940, 1080, 320, false},
    {"density not a number", 800, 480, kNaN, false},
    {"portrait is the same as landscape", 480, 800, 240, true},
};

TEST(IsPhone, DeviceClassTable) {
  for (const auto& c : kDevices) {
    EXPECT_EQ(util::isPhone(c.w, c.h, c.dpi), c.phone) << c.what;
  }
}

}  // namespace
}  // namespace glimmer
