#pragma once

#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace glimmer {

// One call made to the analytics service.
struct AnalyticsCall {
  enum class Kind { StartSession, EndSession, EventLogging, Event };
  Kind kind;
  std::string name;  // the event's name, or the session key
  EventParams params;
  bool on = false;  // for EventLogging
};

// Analytics for headless runs: every call kept in order.
class RecordingAnalytics : public Analytics {
 public:
  void startSession(const std::string& key) override {
    calls.push_back({AnalyticsCall::Kind::StartSession, key, {}});
  }
  void endSession() override { calls.push_back({AnalyticsCall::Kind::EndSession, "", {}}); }
  void setEventLogging(bool on) override {
    calls.push_back({AnalyticsCall::Kind::EventLogging, "", {}, on});
  }
  void logEvent(const std::string& name, const EventParams& params = {}) override {
    calls.push_back({AnalyticsCall::Kind::Event, name, params});
  }
  // The names of the events sent, in order.
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.kind == AnalyticsCall::Kind::Event) out.push_back(c.name);
    return out;
  }
  std::vector<AnalyticsCall> calls;
};

}  // namespace glimmer
