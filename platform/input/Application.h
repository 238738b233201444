#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace glimmer {

namespace events {
inline constexpr const char* kKeyDown = "keyDown";
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
inline constexpr const char* kFocusLost = "focusLost";
inline constexpr const char* kInvoke = "invoke";
inline constexpr const char* kExiting = "exiting";
}  // namespace events

namespace keys {
inline constexpr unsigned kBack = 0x01000016;  // the hardware back key
inline constexpr unsigned kMenu = 0x01000012;
}  // namespace keys

// A key press. Cancelable: preventing the back key's default keeps the
// application from closing.
class KeyboardEvent : public Event {
 public:
  KeyboardEvent(std::string type, unsigned keyCode)
      : Event(std::move(type), false, true), keyCode(keyCode) {}
  unsigned keyCode;
};

// The application was started or brought back with a reason ("openUrl", …)
// and arguments (a JSON text, for instance).
class InvokeEvent : public Event {
 public:
  InvokeEvent(std::string reason, std::vector<std::string> arguments)
      : Event(events::kInvoke), reason(std::move(reason)), arguments(std::move(arguments)) {}
  std::string reason;
  std::vector<std::string> arguments;
};

// The running application as the platform sees it: lifecycle notices, key
// presses, invocations and the exit request. Backends feed it; the game listens.
class Application : public EventDispatcher {
 public:
  // Sends keyDown; the back key's default (when nobody prevented it) is to exit.
  // While a system view lies over the game, the back key is that view's.
  void keyDown(unsigned keyCode);
  // A system view laid over the game (an advert on show) takes the back key
  // before the game sees it, as a phone's own views do; the newest takes it
  // until it lets go. `owner` names it for releaseBackKey.
  void takeBackKey(const void* owner, std::function<void()> onBack);
  void releaseBackKey(const void* owner);
  // Foreground and background notices; repeated notices of the same kind are
  // sent once, as a platform reports a change of state.
  void activate();
  void deactivate();
  // The window lost the keyboard to another window but still shows: not the
  // background (a desktop player glancing at another window is still here).
  void focusLost();
  bool active() const { return active_; }
  void invoke(std::string reason, std::vector<std::string> arguments);

  void exit();
  bool exitRequested() const { return exitRequested_; }

  // A hint to the runtime; counted so tests can see it was asked for.
  void collectGarbage() { ++gcRequests_; }
  int garbageCollectionRequests() const { return gcRequests_; }

 private:
  std::vector<std::pair<const void*, std::function<void()>>> backTakers_;
  bool active_ = true;
  bool exitRequested_ = false;
  int gcRequests_ = 0;
};

}  // namespace glimmer
