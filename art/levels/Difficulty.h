#pragma once

#include <vector>

namespace glimmer::levels {

// How hard a difference is to find, from 0 (a whole house turned red) to
// 100 (a speck that barely stands out): the fewer changed design px² and the
// less they stand out from what surrounds them (0..1), the harder. The scale
// is logarithmic, as finding is: halving the area adds the same as halving
// the contrast.
double differenceDifficulty(double area, double contrast);

// A level's score: the mean difficulty of its differences.
double levelScore(const std::vector<double>& difficulties);

// From this level on no single difference may change more than kLateMaxArea px².
inline constexpr int kFirstLateLevel = 4;
inline constexpr double kLateMaxArea = 12000;

}  // namespace glimmer::levels
