#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace glimmer {

// Reachability by probing one web address: a probe at start() and then one
// every interval on the clock (never two at once). The page counts as
// reachable when it answers with a 2xx or 3xx status. A monitor given no
// address never probes and never reports: the network stays unavailable.
class ReachabilityMonitor : public Reachability {
 public:
  static constexpr double kDefaultIntervalMs = 30000;

  ReachabilityMonitor(Clock& clock, HttpClient& http, std::string probeUrl,
                      double intervalMs = kDefaultIntervalMs);
  ~ReachabilityMonitor() override;

  void start() override;
  void stop() override;
  bool available() const override { return available_.value_or(false); }
  const std::string& probeUrl() const { return url_; }

 private:
  void probe();
  void report(bool available);

  HttpClient& http_;
  std::string url_;
  std::shared_ptr<Timer> timer_;
  ScopedListener tick_;
  std::optional<HttpClient::RequestId> inFlight_;
  std::optional<bool> available_;  // nothing until the first probe has answered
};

}  // namespace glimmer
