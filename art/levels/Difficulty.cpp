#include "art/levels/Difficulty.h"

#include <algorithm>
#include <cmath>

namespace glimmer::levels {
namespace {

// The visibility (px² times contrast) of the easiest and the hardest difference.
constexpr double kEasiest = 20000, kHardest = 40;

}  // namespace

double differenceDifficulty(double area, double contrast) {
  double v = std::max(area, 1.0) * std::max(contrast, 1e-3);
  double d = 100 * std::log(kEasiest / v) / std::log(kEasiest / kHardest);
  return std::clamp(d, 0.0, 100.0);
}

double levelScore(const std::vector<double>& difficulties) {
  if (difficulties.empty()) return 0;
  double sum = 0;
  for (double d : difficulties) sum += d;
  return sum / static_cast<double>(difficulties.size());
}

}  // namespace glimmer::levels
