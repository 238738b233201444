/*
 * Builds the StoreValue lists that progress fields are saved as, and turns a stored number back
 * into a double. The flag, star and achievement lists are filled from index 1 behind a fixed slot
 * 0, so whatever the source holds in element 0 is not stored.
 */
#include "game/state/SaveFormat.h"

#include <cmath>
#include <limits>

namespace glimmer::save {

namespace {
// Whole numbers are kept as integers so that stored lists read naturally; the
// reader accepts either form.
StoreValue numberValue(double d) {
  // The range test must precede the cast, because converting an out-of-range double to int32 is
  // undefined. 3.0 becomes the integer 3; 2.5, NaN and infinities stay reals.
  if (std::trunc(d) == d && std::fabs(d) <= std::numeric_limits<std::int32_t>::max())
    return StoreValue(static_cast<std::int32_t>(d));
  return StoreValue(d);
}
}  // namespace

std::optional<double> toNumber(const StoreValue& v) {
  if (auto i = v.asInt()) return static_cast<double>(*i);
  if (auto d = v.asNumber()) return *d;
  return std::nullopt;
}

StoreValue fromFlags(const std::vector<bool>& flags) {
  StoreValue::List out;
  out.emplace_back(std::int32_t{0});
  for (std::size_t i = 1; i < flags.size(); ++i) out.emplace_back(static_cast<bool>(flags[i]));
  return out;
}

StoreValue fromNumbers(const std::vector<double>& numbers) {
  StoreValue::List out;
  for (double d : numbers) out.push_back(numberValue(d));
  return out;
}

StoreValue fromStarTable(const std::vector<std::vector<double>>& table) {
  StoreValue::List out;
  out.emplace_back(std::int32_t{0});
  for (std::size_t i = 1; i < table.size(); ++i) out.push_back(fromNumbers(table[i]));
  return out;
}

StoreValue fromAchievements(const std::vector<std::pair<std::string, bool>>& table) {
  StoreValue::List out;
  out.emplace_back(std::string());
  for (std::size_t i = 1; i < table.size(); ++i)
    out.push_back(StoreValue::List{StoreValue(table[i].first), StoreValue(table[i].second)});
  return out;
}

}  // namespace glimmer::save
