#pragma once

#include <string>

#include "platform/net/Json.h"

namespace glimmer {

// A notification to be raised later by the device.
struct LocalNotification {
  int id = 0;
  double secondsFromNow = 0;
  std::string title;
  std::string message;
  std::string actionLabel;
  Json extra = Json::object();  // data handed back when it is opened
};

// The device's local notifications.
class LocalNotifications {
 public:
  static constexpr double kSecondsPerDay = 86400;

  virtual ~LocalNotifications() = default;
  virtual bool supported() const = 0;
  // Drops every pending notification of the application.
  virtual void cancelAll() = 0;
  // Schedules one notification, once; a pending one with the same id is replaced.
  virtual void schedule(const LocalNotification& n) = 0;
};

}  // namespace glimmer
