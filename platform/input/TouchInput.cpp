#include "platform/input/TouchInput.h"

#include <cmath>

#include "platform/display/Button.h"

namespace glimmer {

std::shared_ptr<DisplayObject> TouchInput::down(int pointerId, Point design) {
  if (active_) return nullptr;
  active_ = pointerId;
  downAt_ = design;
  downTime_ = stage_->clock().now();
  auto target = stage_->hitTest(design);
  downTarget_ = target;
  if (auto* b = buttonOf(target.get())) b->pressed = true;
  PointerEvent e(events::kPointerDown, design);
  target->dispatchEvent(e);
  return target;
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
  if (active_ != pointerId) return;
  active_.reset();
  if (auto t = downTarget_.lock())
    if (auto* b = buttonOf(t.get())) b->pressed = false;
  downTarget_.reset();
}

void TouchInput::up(int pointerId, Point design) {
  if (active_ != pointerId) return;
  active_.reset();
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
  if (!started || started != target || !target->stage()) return;
  if (auto* b = buttonOf(target.get()); b && !b->enabled) return;
  PointerEvent click(events::kClick, design);
  target->dispatchEvent(click);
}

}  // namespace glimmer
