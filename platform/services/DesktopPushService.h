#pragma once

#include <filesystem>
#include <string>

#include "platform/services/PushService.h"
#include "platform/time/Clock.h"

namespace glimmer {

// Push on the desktop: each installation gets a random registration id,
// kept in push_id in the data directory, granted shortly after registering.
// No notification ever arrives.
class DesktopPushService : public PushService {
 public:
  static constexpr double kGrantDelayMs = 1500;

  DesktopPushService(Clock& clock, const std::filesystem::path& dataDir)
      : clock_(clock), file_(dataDir / "push_id") {}
  ~DesktopPushService() override { clock_.cancel(pending_); }

  void registerForPush(const std::string& senderId) override;
  // The installation's id, made and stored on first use.
  std::string installationId();

 private:
  Clock& clock_;
  std::filesystem::path file_;
  Clock::Id pending_ = 0;
};

}  // namespace glimmer
