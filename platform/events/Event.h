#pragma once

#include <string>

namespace glimmer {

class EventDispatcher;

enum class EventPhase { None, AtTarget, Bubbling };

// A notice travelling from its target up through the target's parents.
// Subclass it to carry data; handlers downcast with dynamic_cast.
class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  EventPhase phase() const { return phase_; }

  // No further dispatcher sees the event; the current one finishes its listeners.
  void stopPropagation() { stopped_ = true; }
  // Not even the current dispatcher's remaining listeners see it.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  // Asks the sender not to do its default action; only for cancelable events.
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool defaultPrevented() const { return prevented_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool prevented_ = false;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  EventPhase phase_ = EventPhase::None;
};

// Type names of the notices the runtime itself sends.
namespace events {
inline constexpr const char* kAddedToStage = "addedToStage";
inline constexpr const char* kRemovedFromStage = "removedFromStage";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kClick = "click";
inline constexpr const char* kPointerDown = "pointerDown";
inline constexpr const char* kPointerUp = "pointerUp";
// A mouse pointer, no button held, came over an object (sent once as it arrives).
inline constexpr const char* kPointerOver = "pointerOver";
// The stage's output took another size (sent to the stage).
inline constexpr const char* kResize = "resize";
}  // namespace events

}  // namespace glimmer
