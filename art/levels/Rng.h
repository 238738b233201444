#pragma once

#include <cstdint>
#include <vector>

namespace glimmer::levels {

// A small seeded generator (splitmix64) whose sequence is the same on every
// compiler and library, so the level art never changes under us.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // The next raw 64-bit value.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi inclusive (lo when hi < lo).
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // A number in [0, 1) built from 53 bits.
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // A number in [a, b).
  double between(double a, double b) { return a + (b - a) * uniform(); }
  // True with probability p.
  bool chance(double p) { return uniform() < p; }
  // One element of a non-empty list.
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(range(0, static_cast<int>(v.size()) - 1))];
  }
  // Fisher-Yates with our own draws.
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(next() % i);
      std::swap(v[i - 1], v[j]);
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace glimmer::levels
