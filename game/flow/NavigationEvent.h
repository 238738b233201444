#pragma once

#include <map>
#include <string>

#include "platform/events/Event.h"

namespace glimmer {

// A screen's request for another screen, named by its id in params["id"].
// Raised with bubbles set, it travels up to the controller, which handles it
// before the raising call returns.
class NavigationEvent : public Event {
 public:
  static inline const std::string CHANGE_SCREEN = "changeScreen";

  NavigationEvent(const std::string& type, std::map<std::string, std::string> params = {},
                  bool bubbles = false, bool data = false)
      : Event(type, bubbles, data), params(std::move(params)) {}

  std::map<std::string, std::string> params;

  // The screen id, or the empty text when none was given.
  std::string id() const {
    auto it = params.find("id");
    return it == params.end() ? std::string() : it->second;
  }
};

}  // namespace glimmer
