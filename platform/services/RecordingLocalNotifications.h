#pragma once

#include <string>
#include <vector>

#include "platform/services/LocalNotifications.h"

namespace glimmer {

// Local notifications for headless runs: calls logged ("cancelAll",
// "schedule <id>"), the pending set kept, support scriptable.
class RecordingLocalNotifications : public LocalNotifications {
 public:
  bool supported() const override { return isSupported; }
  void cancelAll() override {
    log.push_back("cancelAll");
    pending.clear();
  }
  void schedule(const LocalNotification& n) override {
    log.push_back("schedule " + std::to_string(n.id));
    std::erase_if(pending, [&](const LocalNotification& p) { return p.id == n.id; });
    pending.push_back(n);
  }

  bool isSupported = true;
  std::vector<std::string> log;
  std::vector<LocalNotification> pending;
};

}  // namespace glimmer
