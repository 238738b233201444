/*
 * Turns flags, star rows and achievement pairs into nested store lists and back. The writers copy
 * from index 1 and put a fixed filler in slot 0; the readers rebuild that slot themselves without
 * looking at what was stored there. Plain number lists have no filler, and the star table builds
 * its rows through them. One unreadable element rejects the whole value, so no half-read table
 * reaches the caller.
 */
#include "game/app/SaveFormat.h"

#include <cmath>
#include <limits>

namespace glimmer::save {

namespace {
// Whole numbers are kept as integers so that stored lists read naturally; the
// reader accepts either form.
StoreValue numberValue(double d) {
  // The range test guards the cast, which is undefined for a double outside int32. 3.0 is stored
  // as 3, while 2.5, 2147483648.0 and NaN stay real.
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

std::optional<std::vector<bool>> toFlags(const StoreValue& v) {
  const auto* list = v.asList();
  // Slot 0 must exist, so an empty list is refused; [0] alone reads as a single false.
  if (!list || list->empty()) return std::nullopt;
  std::vector<bool> out{false};
  for (std::size_t i = 1; i < list->size(); ++i) {
    auto b = (*list)[i].asBool();
    if (!b) return std::nullopt;
    out.push_back(*b);
  }
  return out;
}

StoreValue fromNumbers(const std::vector<double>& numbers) {
  StoreValue::List out;
  for (double d : numbers) out.push_back(numberValue(d));
  return out;
}

std::optional<std::vector<double>> toNumbers(const StoreValue& v) {
  const auto* list = v.asList();
  // Unlike the flags, an empty list is valid here and gives an empty vector.
  if (!list) return std::nullopt;
  std::vector<double> out;
  for (const auto& e : *list) {
    auto d = toNumber(e);
    if (!d) return std::nullopt;
    out.push_back(*d);
  }
  return out;
}

StoreValue fromStarTable(const std::vector<std::vector<double>>& table) {
  StoreValue::List out;
  out.emplace_back(std::int32_t{0});
  for (std::size_t i = 1; i < table.size(); ++i) out.push_back(fromNumbers(table[i]));
  return out;
}

std::optional<std::vector<std::vector<double>>> toStarTable(const StoreValue& v) {
  const auto* list = v.asList();
  // The least accepted is slot 0 and two rows; further rows are read as well.
  if (!list || list->size() < 3) return std::nullopt;
  std::vector<std::vector<double>> out{{}};
  for (std::size_t i = 1; i < list->size(); ++i) {
    auto row = toNumbers((*list)[i]);
    // A row longer than 26 is kept whole; a shorter one rejects the table.
    if (!row || row->size() < 26) return std::nullopt;
    out.push_back(*row);
  }
  return out;
}

StoreValue fromAchievements(const std::vector<std::pair<std::string, bool>>& table) {
  StoreValue::List out;
  out.emplace_back(std::string());
  for (std::size_t i = 1; i < table.size(); ++i)
    out.push_back(StoreValue::List{StoreValue(table[i].first), StoreValue(table[i].second)});
  return out;
}

std::optional<std::vector<std::pair<std::string, bool>>> toAchievements(const StoreValue& v) {
  const auto* list = v.asList();
  // Sixteen is slot 0 plus fifteen pairs; a longer list is read to its end.
  if (!list || list->size() < 16) return std::nullopt;
  std::vector<std::pair<std::string, bool>> out{{"", false}};
  for (std::size_t i = 1; i < list->size(); ++i) {
    const auto* pair = (*list)[i].asList();
    if (!pair || pair->size() != 2) return std::nullopt;
    auto key = (*pair)[0].asText();
    auto flag = (*pair)[1].asBool();
    if (!key || !flag) return std::nullopt;
    out.emplace_back(*key, *flag);
  }
  return out;
}

}  // namespace glimmer::save
