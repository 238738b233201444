#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace glimmer {

// Microseconds since the clock started.
using TimeUs = std::int64_t;

inline constexpr TimeUs msToUs(double ms) {
  return static_cast<TimeUs>(ms * 1000.0 + 0.5);
}

// The one source of time. The window backend advances it in real time, the
// headless backend when a test says so. Due callbacks fire in time order
// (ties in the order they were scheduled), including callbacks scheduled by
// other callbacks while the clock advances.
class Clock {
 public:
  using Callback = std::function<void()>;
  using Id = std::uint64_t;

  Clock() = default;
  // Drops every pending callback and observer; what they own goes with them.
  ~Clock();
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Expires when the clock goes: for objects that may outlive it.
  std::weak_ptr<const void> lifetime() const { return alive_; }

  TimeUs now() const { return now_; }
  double nowMs() const { return static_cast<double>(now_) / 1000.0; }

  Id scheduleAt(TimeUs when, Callback cb);
  Id scheduleAfter(TimeUs delay, Callback cb) { return scheduleAt(now_ + delay, std::move(cb)); }
  void cancel(Id id);
  bool pending(Id id) const { return index_.count(id) != 0; }

  // Called after every advance with the new time; for tweens, which move on
  // every step rather than at fixed instants. Returns an id for removeObserver.
  Id addAdvanceObserver(std::function<void(TimeUs)> fn);
  void removeObserver(Id id);
  // Whether anything moves on every advance (a tween is running).
  bool observing() const { return !observers_.empty(); }

  // Fires everything due up to `when`, then moves the time there.
  void advanceTo(TimeUs when);
  void advanceBy(TimeUs delta) { advanceTo(now_ + delta); }
  // Whether a due callback is running: what it schedules for now() still
  // fires in this advance.
  bool firing() const { return firing_; }
  // The time of the next due callback, or -1 when none is scheduled.
  TimeUs nextDue() const { return queue_.empty() ? -1 : queue_.begin()->first.first; }

 private:
  using Key = std::pair<TimeUs, Id>;
  TimeUs now_ = 0;
  bool firing_ = false;
  Id nextId_ = 1;
  std::map<Key, Callback> queue_;
  std::map<Id, TimeUs> index_;
  std::vector<std::pair<Id, std::function<void(TimeUs)>>> observers_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

}  // namespace glimmer
