// The advert-configuration answer: any body leaves a frequency that is a
// finite number or none, and promo texts the game can hold.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/AdHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  glimmer::ads().readConfiguration(body);
  const auto r = glimmer::ads().report();
  if (r.frequency && !std::isfinite(*r.frequency)) std::abort();
  if (!r.configured) std::abort();
  return 0;
}
