#pragma once

#include <cstdint>
#include <limits>

namespace glimmer {

// Coin, hint and score sums clamp at the int32 range instead of wrapping: a
// balance that overflowed would turn a rich player into a debtor.
[[nodiscard]] constexpr std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace glimmer
