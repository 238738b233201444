#pragma once

#include <filesystem>

#include "platform/services/LocalNotifications.h"

namespace glimmer {

// Pending notifications kept in notifications.json in the data directory,
// each with the UTC time it is due. Nothing raises them on the desktop: the
// file records what a phone would show.
class DesktopLocalNotifications : public LocalNotifications {
 public:
  explicit DesktopLocalNotifications(const std::filesystem::path& dataDir)
      : file_(dataDir / "notifications.json") {}

  bool supported() const override { return true; }
  void cancelAll() override;
  void schedule(const LocalNotification& n) override;

  // The pending notifications as stored, in scheduling order.
  Json pending() const;
  const std::filesystem::path& file() const { return file_; }

 private:
  void write(const Json& list) const;
  std::filesystem::path file_;
};

}  // namespace glimmer
