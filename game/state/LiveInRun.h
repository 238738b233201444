#pragma once

#include <stdexcept>

namespace glimmer {

// The one object of a kind that the run in progress owns, reachable from the
// code that runs inside it. The run (GameRun) makes each such object and lets
// it go, so nothing of one run outlives it; a second one while the first
// lives is a fault, not a silent reset of the first.
template <class T>
class LiveInRun {
 public:
  LiveInRun(const LiveInRun&) = delete;
  LiveInRun& operator=(const LiveInRun&) = delete;

  // The live one; a fault outside a run.
  static T& live() {
    if (!live_) throw std::logic_error("no game run is live");
    // Cast only here, once the object is whole: during its constructor the
    // derived part does not exist yet.
    return *static_cast<T*>(live_);
  }
  static bool isLive() { return live_ != nullptr; }

 protected:
  LiveInRun() {
    if (live_) throw std::logic_error("a second game run while one is live");
    live_ = this;
  }
  ~LiveInRun() { live_ = nullptr; }

 private:
  static inline LiveInRun* live_ = nullptr;
};

}  // namespace glimmer
