#pragma once

#include <memory>
#include <optional>

#include "platform/display/Stage.h"

namespace glimmer {

namespace events {
inline constexpr const char* kGestureSwipe = "gestureSwipe";
}

enum class InputMode { TouchPoint, Gesture };

// A horizontal swipe: offsetX is -1 for a leftward swipe, +1 for a rightward one.
class GestureEvent : public Event {
 public:
  explicit GestureEvent(int offsetX) : Event(events::kGestureSwipe, true), offsetX(offsetX) {}
  int offsetX;
};

// A pointer went down or up at a design-stage point.
class PointerEvent : public Event {
 public:
  PointerEvent(std::string type, Point stagePoint)
      : Event(std::move(type), true), stageX(stagePoint.x), stageY(stagePoint.y) {}
  double stageX, stageY;
};

// Turns raw touches (in design-stage coordinates) into the notices the tree
// gets: pointerDown and pointerUp on the object under the touch, click when
// a touch goes down and up on the same object, and in gesture mode a
// horizontal swipe on the object where it began. Only the first of several
// simultaneous touches counts. It alone hit tests touches and marks a button
// pressed while a touch is down on it; backends only hand it the events.
class TouchInput {
 public:
  static constexpr double kSwipeMinDistance = 60;  // design px
  static constexpr double kSwipeMaxMs = 1000;

  explicit TouchInput(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

  InputMode mode() const { return mode_; }
  void setMode(InputMode m) { mode_ = m; }

  // Returns the object the touch went down on; null when another touch is
  // already down and this one is ignored.
  std::shared_ptr<DisplayObject> down(int pointerId, Point design);
  void up(int pointerId, Point design);
  // A touch that ends without a tap (the window lost it).
  void cancel(int pointerId);
  // A mouse pointer is at a design point: with no touch down, the object
  // under it gets pointerOver when the pointer has just come over it.
  // Returns the object under the pointer (for the cursor's shape).
  std::shared_ptr<DisplayObject> hover(Point design);
  std::optional<int> activePointer() const { return active_; }

 private:
  std::shared_ptr<Stage> stage_;
  InputMode mode_ = InputMode::TouchPoint;
  std::optional<int> active_;
  std::weak_ptr<DisplayObject> downTarget_;
  std::weak_ptr<DisplayObject> hovered_;
  Point downAt_;
  TimeUs downTime_ = 0;
};

}  // namespace glimmer
