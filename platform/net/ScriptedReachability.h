#pragma once

#include <optional>

#include "platform/net/Reachability.h"
#include "platform/time/Clock.h"

namespace glimmer {

// Reachability for headless runs: the network is whatever the script says
// ("net on|off"). As the real monitor, the first report comes after a first
// "probe", here the next clock step after start(), and later ones on change.
class ScriptedReachability : public Reachability {
 public:
  explicit ScriptedReachability(Clock& clock, bool initiallyOn = true)
      : clock_(clock), on_(initiallyOn) {}
  ~ScriptedReachability() override { clock_.cancel(pending_); }

  void start() override {
    if (started_) return;
    started_ = true;
    pending_ = clock_.scheduleAfter(0, [this] {
      pending_ = 0;
      report();
    });
  }
  void stop() override {
    started_ = false;
    clock_.cancel(pending_);
    pending_ = 0;
  }
  bool available() const override { return reported_.value_or(false); }

  // Switches the network on or off; a started monitor reports the change at once.
  void setNetwork(bool on) {
    on_ = on;
    if (started_ && !pending_) report();
  }
  bool network() const { return on_; }

 private:
  void report() {
    if (reported_ == on_) return;
    reported_ = on_;
    ReachabilityEvent e(on_);
    dispatchEvent(e);
  }

  Clock& clock_;
  bool on_;
  bool started_ = false;
  Clock::Id pending_ = 0;
  std::optional<bool> reported_;
};

}  // namespace glimmer
