#pragma once

#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/net/Json.h"

namespace glimmer {

namespace events {
inline constexpr const char* kPushRegistrationGranted = "pushRegistrationGranted";
inline constexpr const char* kPushOpened = "pushOpened";
}  // namespace events

// The push service granted this installation a registration id.
class PushRegistrationEvent : public Event {
 public:
  explicit PushRegistrationEvent(std::string id)
      : Event(events::kPushRegistrationGranted), registrationId(std::move(id)) {}
  std::string registrationId;
};

// The application was opened from a push notification, with its data if it had any.
class PushOpenedEvent : public Event {
 public:
  explicit PushOpenedEvent(std::optional<Json> data)
      : Event(events::kPushOpened), data(std::move(data)) {}
  std::optional<Json> data;
};

// A push-notification service; the answer to registering comes later as a notice.
class PushService : public EventDispatcher {
 public:
  // Registers the device under a sender number.
  virtual void registerForPush(const std::string& senderId) = 0;
};

}  // namespace glimmer
