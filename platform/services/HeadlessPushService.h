#pragma once

#include <string>
#include <vector>

#include "platform/services/PushService.h"
#include "platform/time/Clock.h"

namespace glimmer {

// Push for headless runs: registering is logged and answered after
// `grantDelayMs` with `grantedId`, or not at all when `refuse` is set.
// openFromNotification() plays the arrival of a notification.
class HeadlessPushService : public PushService {
 public:
  explicit HeadlessPushService(Clock& clock) : clock_(clock) {}
  ~HeadlessPushService() override { clock_.cancel(pending_); }

  void registerForPush(const std::string& senderId) override {
    log.push_back("register " + senderId);
    if (refuse) return;
    clock_.cancel(pending_);
    pending_ = clock_.scheduleAfter(msToUs(grantDelayMs), [this] {
      pending_ = 0;
      PushRegistrationEvent e(grantedId);
      dispatchEvent(e);
    });
  }
  void openFromNotification(std::optional<Json> data) {
    PushOpenedEvent e(std::move(data));
    dispatchEvent(e);
  }

  std::string grantedId = "headless-registration-id";
  double grantDelayMs = 100;
  bool refuse = false;
  std::vector<std::string> log;

 private:
  Clock& clock_;
  Clock::Id pending_ = 0;
};

}  // namespace glimmer
