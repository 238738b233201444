#include "platform/input/TouchInput.h"

#include <cmath>

#include "platform/display/Button.h"

namespace glimmer {

namespace {

// Whether the object or one of its parents listens for events of a type, so
// that a bubbling event sent to it would be heard.
bool heardOnPath(const DisplayObject* o, const char* type) {
  for (; o; o = o->parent())
    if (o->hasEventListener(type)) return true;
  return false;
}

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::shared_ptr<DisplayObject> TouchInput::down(int pointerId, Point design) {
  if (active_) {
    auto started = downTarget_.lock();
    if (second_ || pointerId == *active_ || !started ||
        !heardOnPath(started.get(), events::kGestureZoom))
      return nullptr;
    // A second finger: a pinch, and the first touch is no longer a tap.
    second_ = pointerId;
    secondAt_ = design;
    gesture_ = Gesture::Pinch;
    gestured_ = true;
    lastClickAt_.reset();  // a gesture between two taps makes them no double tap
    lastSpread_ = distance(at_, secondAt_);
    lastMid_ = {(at_.x + secondAt_.x) / 2, (at_.y + secondAt_.y) / 2};
    if (auto* b = buttonOf(started.get())) b->pressed = false;
    return nullptr;
  }
  active_ = pointerId;
  downAt_ = at_ = design;
  downTime_ = stage_->clock().now();
  gesture_ = Gesture::None;
  gestured_ = false;
  auto target = stage_->hitTest(design);
  downTarget_ = target;
  if (auto* b = buttonOf(target.get())) b->pressed = true;
  PointerEvent e(events::kPointerDown, design);
  target->dispatchEvent(e);
  return target;
}

void TouchInput::dispatchToStarted(Event& e) {
  if (auto started = downTarget_.lock(); started && started->stage()) started->dispatchEvent(e);
}

void TouchInput::pinchStep() {
  const double spread = distance(at_, secondAt_);
  const Point mid{(at_.x + secondAt_.x) / 2, (at_.y + secondAt_.y) / 2};
  // Fingers on one spot give no measure; the step waits for them to part.
  if (lastSpread_ > 1 && spread > 1) {
    ZoomEvent zoom(mid, spread / lastSpread_);
    dispatchToStarted(zoom);
    PanEvent pan(mid.x - lastMid_.x, mid.y - lastMid_.y);
    dispatchToStarted(pan);
  }
  lastSpread_ = spread;
  lastMid_ = mid;
}

void TouchInput::move(int pointerId, Point design) {
  if (second_ && pointerId == *second_) {
    secondAt_ = design;
    pinchStep();
    return;
  }
  if (!active_ || pointerId != *active_) return;
  at_ = design;
  if (gesture_ == Gesture::Pinch) {
    pinchStep();
    return;
  }
  if (gesture_ == Gesture::None) {
    auto started = downTarget_.lock();
    if (distance(design, downAt_) <= kDragSlop || !started ||
        !heardOnPath(started.get(), events::kGesturePan))
      return;
    gesture_ = Gesture::Drag;
    gestured_ = true;
    lastClickAt_.reset();
    dragFrom_ = downAt_;  // the content follows the finger from where it went down
    if (auto* b = buttonOf(started.get())) b->pressed = false;
  }
  PanEvent pan(design.x - dragFrom_.x, design.y - dragFrom_.y);
  dragFrom_ = design;
  dispatchToStarted(pan);
}

void TouchInput::zoomAt(Point design, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  lastClickAt_.reset();
  auto target = stage_->hitTest(design);
  ZoomEvent zoom(design, factor);
  target->dispatchEvent(zoom);
}

std::shared_ptr<DisplayObject> TouchInput::hover(Point design) {
  auto target = stage_->hitTest(design);
  if (active_ || target == hovered_.lock()) return target;
  hovered_ = target;
  PointerEvent e(events::kPointerOver, design);
  target->dispatchEvent(e);
  return target;
}

void TouchInput::cancel(int pointerId) {
  if (second_ && pointerId == *second_) {
    second_.reset();
    return;
  }
  if (active_ != pointerId) return;
  active_.reset();
  second_.reset();
  gesture_ = Gesture::None;
  if (auto t = downTarget_.lock())
    if (auto* b = buttonOf(t.get())) b->pressed = false;
  downTarget_.reset();
}

void TouchInput::up(int pointerId, Point design) {
  if (second_ && (pointerId == *second_ || pointerId == active_)) {
    // One finger of a pinch lifts: the other drags on from where it is.
    if (pointerId == active_) active_ = *second_, at_ = secondAt_;
    second_.reset();
    gesture_ = Gesture::Drag;
    dragFrom_ = at_;
    return;
  }
  if (active_ != pointerId) return;
  active_.reset();
  gesture_ = Gesture::None;
  auto started = downTarget_.lock();
  downTarget_.reset();
  if (started)
    if (auto* b = buttonOf(started.get())) b->pressed = false;

  auto target = stage_->hitTest(design);
  PointerEvent e(events::kPointerUp, design);
  target->dispatchEvent(e);

  double dx = design.x - downAt_.x, dy = design.y - downAt_.y;
  double ms = static_cast<double>(stage_->clock().now() - downTime_) / 1000.0;
  if (mode_ == InputMode::Gesture && std::fabs(dx) >= kSwipeMinDistance &&
      std::fabs(dx) > 2 * std::fabs(dy) && ms <= kSwipeMaxMs) {
    if (started && started->stage()) {
      GestureEvent swipe(dx < 0 ? -1 : 1);
      started->dispatchEvent(swipe);
    }
    return;  // a swipe is not a tap
  }
  if (gestured_) return;  // nor is a drag or a pinch
  if (!started || started != target || !target->stage()) return;
  if (auto* b = buttonOf(target.get()); b && !b->enabled) return;
  const TimeUs now = stage_->clock().now();
  const bool second = lastClickAt_ && distance(*lastClickAt_, design) <= kDoubleTapDistance &&
                      static_cast<double>(now - lastClickTime_) / 1000.0 <= kDoubleTapMs;
  if (second && heardOnPath(target.get(), events::kDoubleClick)) {
    lastClickAt_.reset();  // a third tap starts afresh
    PointerEvent twice(events::kDoubleClick, design);
    target->dispatchEvent(twice);
    return;
  }
  lastClickAt_ = design;
  lastClickTime_ = now;
  PointerEvent click(events::kClick, design);
  target->dispatchEvent(click);
}

}  // namespace glimmer
