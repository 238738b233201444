#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreValue.h"

namespace glimmer::save {

// Conversions between the progress fields and their stored form. Reading
// gives nothing when the stored value is not of the expected shape, so the
// caller keeps its default for that key alone.

// [0, b1, b2, ...]: a list indexed from 1 with the number 0 in slot 0.
StoreValue fromFlags(const std::vector<bool>& flags);
std::optional<std::vector<bool>> toFlags(const StoreValue& v);

StoreValue fromNumbers(const std::vector<double>& numbers);
std::optional<std::vector<double>> toNumbers(const StoreValue& v);

// [0, [26 numbers], [26 numbers]]: slot 0 is the number 0, then a list per chapter.
StoreValue fromStarTable(const std::vector<std::vector<double>>& table);
std::optional<std::vector<std::vector<double>>> toStarTable(const StoreValue& v);

// ["", [key, flag], ...]
StoreValue fromAchievements(const std::vector<std::pair<std::string, bool>>& table);
std::optional<std::vector<std::pair<std::string, bool>>> toAchievements(const StoreValue& v);

// A number stored either as an integer or as a real.
std::optional<double> toNumber(const StoreValue& v);

}  // namespace glimmer::save
