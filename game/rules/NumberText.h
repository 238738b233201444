#pragma once

#include <string>

namespace glimmer {

// Numbers as the player reads them: 20 as "20", 2.5 as "2.5".
std::string numberText(double v);
// A balance or a count as the game shows it: the number above 0, else "0".
inline std::string countText(double v) {
  return v > 0 ? numberText(v) : "0";
}

}  // namespace glimmer
