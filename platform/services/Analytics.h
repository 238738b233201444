#pragma once

#include <map>
#include <string>

namespace glimmer {

// Text parameters of an analytics event, by name.
using EventParams = std::map<std::string, std::string>;

// An analytics service: periods of use and named events.
class Analytics {
 public:
  virtual ~Analytics() = default;
  // A period of use begins, under the deployment's key.
  virtual void startSession(const std::string& key) = 0;
  virtual void endSession() = 0;
  // The service's own event-logging option.
  virtual void setEventLogging(bool on) = 0;
  virtual void logEvent(const std::string& name, const EventParams& params = {}) = 0;
};

}  // namespace glimmer
