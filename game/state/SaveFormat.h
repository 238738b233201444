#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreValue.h"

namespace glimmer::save {

// The stored forms of the progress fields. Reading them back, with the
// checks that keep a damaged save playable, is the save table's job.

// [0, b1, b2, ...]: a list indexed from 1 with the number 0 in slot 0.
StoreValue fromFlags(const std::vector<bool>& flags);

// Whole numbers are stored as integers, others as reals.
StoreValue fromNumbers(const std::vector<double>& numbers);

// [0, [26 numbers], [26 numbers]]: slot 0 is the number 0, then a list per chapter.
StoreValue fromStarTable(const std::vector<std::vector<double>>& table);

// ["", [key, flag], ...]
StoreValue fromAchievements(const std::vector<std::pair<std::string, bool>>& table);

// A number stored either as an integer or as a real.
std::optional<double> toNumber(const StoreValue& v);

}  // namespace glimmer::save
