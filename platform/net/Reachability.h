#pragma once

#include "platform/events/EventDispatcher.h"

namespace glimmer {

namespace events {
inline constexpr const char* kStatus = "status";
}

// A report of the network's availability.
class ReachabilityEvent : public Event {
 public:
  explicit ReachabilityEvent(bool available) : Event(events::kStatus), available(available) {}
  bool available;
};

// Watches whether the network can be reached. Sends "status" after its
// first check and then whenever availability changes; unavailable until the
// first report.
class Reachability : public EventDispatcher {
 public:
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool available() const = 0;
};

}  // namespace glimmer
