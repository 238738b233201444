/*
 * Drives the runtime from code: moves the clock by hand, finds objects by name and turns taps,
 * swipes and drags into touch calls. A tap by name resolves the path, takes the centre of the
 * object's bounds and sends an ordinary touch there.
 */
#include "platform/headless/HeadlessBackend.h"

#include <vector>

namespace glimmer {

// The stage needs the clock and the touch input needs the stage, so the class must go on declaring
// them in that order, which is the order of construction.
HeadlessBackend::HeadlessBackend() : stage(Stage::create(clock)), touch(stage) {}

void HeadlessBackend::advance(double ms) {
  TimeUs end = clock.now() + msToUs(ms);
  tasks.drain();
  // nextDue() is read afresh each round because callbacks and tasks may schedule more. With frames
  // running, advance(100) from time 0 stops at steps 1, 2 and 3, the last at exactly 100 ms, as
  // the end is included.
  for (TimeUs next = clock.nextDue(); next >= 0 && next <= end; next = clock.nextDue()) {
    clock.advanceTo(next);
    tasks.drain();
  }
  clock.advanceTo(end);
  tasks.drain();
}

std::shared_ptr<DisplayObject> HeadlessBackend::tapAt(Point design) {
  auto hit = touch.down(0, design);
  touch.up(0, design);
  return hit;
}

std::shared_ptr<DisplayObject> HeadlessBackend::tap(std::string_view namePath) {
  auto obj = findVisible(*stage, namePath);
  if (!obj) return nullptr;
  auto centre = stageCentre(*obj);
  if (!centre) return nullptr;
  return tapAt(*centre);
}

bool HeadlessBackend::swipe(std::string_view namePath, int direction) {
  auto obj = findVisible(*stage, namePath);
  if (!obj) return false;
  auto centre = stageCentre(*obj);
  if (!centre) return false;
  // A swipe belongs to the object where it begins.
  double sign = direction < 0 ? -1 : 1;
  // Twice the minimum distance, so the drag clears the swipe threshold; direction 0 counts as
  // rightward.
  swipeAt(*centre, {centre->x + sign * 2 * TouchInput::kSwipeMinDistance, centre->y});
  return true;
}

void HeadlessBackend::swipeAt(Point from, Point to) {
  touch.down(0, from);
  advance(100);
  touch.up(0, to);
}

void HeadlessBackend::dragAt(Point from, Point to) {
  constexpr int kSteps = 8;
  touch.down(0, from);
  for (int i = 1; i <= kSteps; ++i) {
    // Runs from 1/8 to 1, so the last move already stands at `to` when the finger lifts.
    const double t = static_cast<double>(i) / kSteps;
    touch.move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  touch.up(0, to);
}

namespace {

// Depth-first, front to back, through visible objects only.
std::shared_ptr<DisplayObject> findBelow(const Container& root, std::string_view name) {
  const auto& kids = root.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const auto& k = *it;
    if (!k->visible) continue;
    // Tested before going deeper, so a container wins over a descendant of the same name, and a
    // front child's whole subtree comes before the siblings behind it.
    if (k->name == name) return k;
    if (auto* c = dynamic_cast<const Container*>(k.get()))
      if (auto found = findBelow(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<DisplayObject> findVisible(const Container& root, std::string_view namePath) {
  std::vector<std::string_view> parts;
  while (!namePath.empty()) {
    auto slash = namePath.find('/');
    parts.push_back(namePath.substr(0, slash));
    namePath = slash == std::string_view::npos ? std::string_view{} : namePath.substr(slash + 1);
  }
  if (parts.empty() || !root.visibleOnTree()) return nullptr;
  std::shared_ptr<DisplayObject> at;
  const Container* scope = &root;
  for (auto part : parts) {
    if (!scope) return nullptr;
    at = findBelow(*scope, part);
    if (!at) return nullptr;
    // Null for an object that is no container, so a further name in the path ends the search with
    // null.
    scope = dynamic_cast<const Container*>(at.get());
  }
  return at;
}

std::optional<Point> stageCentre(const DisplayObject& obj) {
  const DisplayObject* top = obj.root();
  auto b = obj.getBounds(top);
  if (!b) return std::nullopt;
  return b->center();
}

}  // namespace glimmer
