/*
 * Formats a double for display: whole values below 1e15 print without a decimal point, others with
 * up to 15 significant digits.
 */
#include "game/rules/NumberText.h"

#include <cmath>
#include <cstdio>

namespace glimmer {

std::string numberText(double v) {
  if (std::isnan(v)) return "NaN";
  // The bound keeps the cast in range; infinity passes the first test, fails this one and goes to
  // snprintf.
  if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace glimmer
