#pragma once

#include <memory>
#include <optional>

#include "platform/display/Stage.h"

namespace glimmer {

namespace events {
inline constexpr const char* kGestureSwipe = "gestureSwipe";
// Two fingers spread or pinched (or the mouse wheel turned) over an object.
inline constexpr const char* kGestureZoom = "gestureZoom";
// A touch dragged over an object that listens for it, or two fingers moved together.
inline constexpr const char* kGesturePan = "gesturePan";
// The second of two quick taps at one place, sent in place of its click to
// an object that listens for it (or whose parent does).
inline constexpr const char* kDoubleClick = "doubleClick";
}  // namespace events

enum class InputMode { TouchPoint, Gesture };

// A horizontal swipe: offsetX is -1 for a leftward swipe, +1 for a rightward one.
class GestureEvent : public Event {
 public:
  explicit GestureEvent(int offsetX) : Event(events::kGestureSwipe, true), offsetX(offsetX) {}
  int offsetX;
};

// Zoom by `factor` about a design-stage point.
class ZoomEvent : public Event {
 public:
  ZoomEvent(Point centre, double factor)
      : Event(events::kGestureZoom, true), centre(centre), factor(factor) {}
  Point centre;
  double factor;
};

// The content under a drag moves by (dx, dy) design px.
class PanEvent : public Event {
 public:
  PanEvent(double dx, double dy) : Event(events::kGesturePan, true), dx(dx), dy(dy) {}
  double dx, dy;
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
// horizontal swipe on the object where it began. A second touch while the
// first is down starts a pinch where the first began listens for zooms; a
// touch that moves past kDragSlop on an object that listens for pans drags
// it. Neither is a tap. Other simultaneous touches are ignored. It alone hit
// tests touches and marks a button pressed while a touch is down on it;
// backends only hand it the events.
class TouchInput {
 public:
  static constexpr double kSwipeMinDistance = 60;  // design px
  static constexpr double kSwipeMaxMs = 1000;
  static constexpr double kDragSlop = 12;           // design px a tap may wander
  static constexpr double kDoubleTapMs = 300;       // from the first tap's end to the second's
  static constexpr double kDoubleTapDistance = 40;  // design px between the two taps
  static constexpr double kWheelStep = 1.2;         // zoom of one notch of a mouse wheel

  explicit TouchInput(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

  InputMode mode() const { return mode_; }
  void setMode(InputMode m) { mode_ = m; }

  // Returns the object the touch went down on; null when another touch is
  // already down and this one is ignored.
  std::shared_ptr<DisplayObject> down(int pointerId, Point design);
  void up(int pointerId, Point design);
  // A touch that is down moved.
  void move(int pointerId, Point design);
  // A touch that ends without a tap (the window lost it).
  void cancel(int pointerId);
  // A whole zoom at once about a design point (a mouse wheel: kWheelStep per
  // notch), to the object under it.
  void zoomAt(Point design, double factor);
  // A mouse pointer is at a design point: with no touch down, the object
  // under it gets pointerOver when the pointer has just come over it.
  // Returns the object under the pointer (for the cursor's shape).
  std::shared_ptr<DisplayObject> hover(Point design);
  std::optional<int> activePointer() const { return active_; }

 private:
  enum class Gesture { None, Drag, Pinch };
  void dispatchToStarted(Event& e);
  void pinchStep();
  std::optional<int> second_;  // the other finger of a pinch
  Point at_, secondAt_, lastMid_;
  double lastSpread_ = 0;
  Gesture gesture_ = Gesture::None;
  bool gestured_ = false;  // the touch made a gesture, so its end is no tap
  Point dragFrom_;
  std::optional<Point> lastClickAt_;
  TimeUs lastClickTime_ = 0;
  std::shared_ptr<Stage> stage_;
  InputMode mode_ = InputMode::TouchPoint;
  std::optional<int> active_;
  std::weak_ptr<DisplayObject> downTarget_;
  std::weak_ptr<DisplayObject> hovered_;
  Point downAt_;
  TimeUs downTime_ = 0;
};

}  // namespace glimmer
