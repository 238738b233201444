#pragma once

#include <cstdint>
#include <vector>

namespace glimmer {

// A decoded picture: width x height pixels, rows top to bottom, four bytes
// per pixel in the order red, green, blue, alpha (straight, not premultiplied).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace glimmer
