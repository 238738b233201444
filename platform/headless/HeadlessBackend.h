#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/input/TouchInput.h"
#include "platform/time/Clock.h"
#include "platform/time/TaskQueue.h"

namespace glimmer {

// The whole runtime without a window: time moves only when a test says so,
// and input is injected at design-stage points. Taps go through the same hit
// testing as real touches, so a covered object is not reached.
class HeadlessBackend {
 public:
  HeadlessBackend();

  Clock clock;
  TaskQueue tasks;
  std::shared_ptr<Stage> stage;
  Application app;
  TouchInput touch;

  // Moves virtual time on, firing timers, frames and tweens in time order.
  // Posted tasks run between due callbacks, as they would between events.
  void advance(double ms);

  // Down and up at a design-stage point; returns the object that was hit
  // (null when a touch is already down, which the tap does not reach past).
  std::shared_ptr<DisplayObject> tapAt(Point design);
  // Taps the on-stage centre of the first visible object found by a name
  // path ("pauseMc/pause_btn"), searching the topmost children first; each
  // name may be at any depth below the previous one. Returns the object hit
  // there (which may cover the one asked for), or null when no visible
  // object has that path.
  std::shared_ptr<DisplayObject> tap(std::string_view namePath);
  // A horizontal drag from the object's centre; direction -1 leftward, +1 rightward.
  bool swipe(std::string_view namePath, int direction);
  void swipeAt(Point from, Point to);
  // A pinch about a design point that multiplies the zoom by `factor`, as
  // the window makes of two fingers or the mouse wheel.
  void pinchAt(Point centre, double factor) { touch.zoomAt(centre, factor); }
  // One finger down at `from`, moved in steps to `to` and lifted there, all
  // at one instant.
  void dragAt(Point from, Point to);

  void back() { app.keyDown(keys::kBack); }
  void deactivate() { app.deactivate(); }
  void activate() { app.activate(); }
  void invoke(std::string reason, std::vector<std::string> args) {
    app.invoke(std::move(reason), std::move(args));
  }
};

// The first visible object on `root` matching the name path, searched front
// to back; null if there is none.
std::shared_ptr<DisplayObject> findVisible(const Container& root, std::string_view namePath);

// The on-stage centre of an object's bounds, if it has any.
std::optional<Point> stageCentre(const DisplayObject& obj);

}  // namespace glimmer
