/*
 * Turns periodic GETs into availability events: start() and the timer both lead to probe(), whose
 * answer arrives in a later poll of the HTTP client and goes to report().
 */
#include "platform/net/ReachabilityMonitor.h"

namespace glimmer {

ReachabilityMonitor::ReachabilityMonitor(Clock& clock, HttpClient& http, std::string probeUrl,
                                         double intervalMs)
    : http_(http), url_(std::move(probeUrl)), timer_(Timer::create(clock, intervalMs)) {
  tick_ = timer_->addEventListener(events::kTimer, [this](Event&) { probe(); });
}

ReachabilityMonitor::~ReachabilityMonitor() {
  stop();
}

void ReachabilityMonitor::start() {
  // Without an address there is nothing to ask: the network stays unavailable.
  if (url_.empty() || timer_->running()) return;
  timer_->start();
  probe();
}

void ReachabilityMonitor::stop() {
  timer_->stop();
  // The handler captures this monitor, so the request must be dropped before the monitor is
  // destroyed.
  if (inFlight_) http_.cancel(*inFlight_);
  inFlight_.reset();
}

void ReachabilityMonitor::probe() {
  if (inFlight_) return;
  inFlight_ = http_.getText(url_, [this](const HttpResponse& r) {
    inFlight_.reset();
    report(r.error.empty() && r.status >= 200 && r.status < 400);
  });
}

void ReachabilityMonitor::report(bool available) {
  // An empty optional equals neither true nor false, so a first answer of false is reported too.
  if (available_ == available) return;
  available_ = available;
  ReachabilityEvent e(available);
  dispatchEvent(e);
}

}  // namespace glimmer
