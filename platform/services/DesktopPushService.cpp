/*
 * Answers a registration after a delay on the clock, with an id read from a file or made and
 * stored there.
 */
#include "platform/services/DesktopPushService.h"

#include <fstream>
#include <random>

namespace glimmer {

std::string DesktopPushService::installationId() {
  std::string id;
  if (std::ifstream in(file_); in) std::getline(in, id);
  // A missing, empty or malformed file fails this test and leads to a new id.
  bool valid = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (valid) return id;
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 32; ++i) id.push_back(kHex[rd() & 0xf]);
  std::ofstream(file_, std::ios::trunc) << id << '\n';
  return id;
}

void DesktopPushService::registerForPush(const std::string& senderId) {
  // A non-zero pending_ means a grant is already on its way.
  if (senderId.empty() || pending_) return;
  pending_ = clock_.scheduleAfter(msToUs(kGrantDelayMs), [this] {
    // Cleared before the dispatch so that a listener can register again.
    pending_ = 0;
    PushRegistrationEvent e(installationId());
    dispatchEvent(e);
  });
}

}  // namespace glimmer
