/*
 * Answers questions about a node by walking its parent links: its root and stage, its place in
 * root coordinates, its visibility, its path and the ancestors an event bubbles through. Bounds go
 * the other way, down the subtree, with a matrix that carries each rectangle into the space asked
 * for.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace glimmer {

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Stage* DisplayObject::stage() const {
  // Being on stage means that the topmost ancestor is a Stage; a detached subtree ends in some
  // other object and gives null.
  return const_cast<Stage*>(dynamic_cast<const Stage*>(root()));
}

// Off stage there is nothing to wake; Container::attach wakes the stage when the object joins it.
void DisplayObject::listenerAdded(const std::string& type) {
  // The timeline may be resting; enterFrame needs it running.
  if (type == events::kEnterFrame)
    if (Stage* s = stage()) s->wake();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor is multiplied on the left, so it applies after those below it: x 5 under a
  // parent at x 10 with scale 2 lands at 20.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::globalToLocal(Point p) const {
  auto inv = concatenatedMatrix().inverted();
  // A zero scale on the object or an ancestor leaves no inverse, and the origin stands in.
  return inv ? inv->apply(p) : Point{0, 0};
}

bool DisplayObject::hitsContent(Point local) const {
  auto b = contentBounds();
  return b && b->contains(local);
}

void DisplayObject::accumulateBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
  if (auto b = contentBounds()) uniteInto(acc, toSpace.mapRect(*b));
}

std::optional<Rect> DisplayObject::getBounds(const DisplayObject* space) const {
  Matrix toSpace;  // identity: own coordinates
  if (space && space != this) {
    auto inv = space->concatenatedMatrix().inverted();
    if (!inv) return std::nullopt;
    // Goes up to root coordinates and down into space, so both objects must share a root.
    toSpace = *inv * concatenatedMatrix();
  }
  std::optional<Rect> acc;
  accumulateBounds(toSpace, acc);
  return acc;
}

double DisplayObject::width() const {
  std::optional<Rect> acc;
  // The local matrix brings in scale and rotation: content 10 by 20 turned by 90 degrees has a
  // width of about 20.
  accumulateBounds(localMatrix(), acc);
  return acc ? acc->width : 0;
}

double DisplayObject::height() const {
  std::optional<Rect> acc;
  accumulateBounds(localMatrix(), acc);
  return acc ? acc->height : 0;
}

bool DisplayObject::visibleOnTree() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible) return false;
  return true;
}

std::string DisplayObject::path() const {
  std::string out;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    std::string part = o->name.empty() ? (dynamic_cast<const Stage*>(o) ? "stage" : "?") : o->name;
    out = out.empty() ? part : part + "." + out;
  }
  return out;
}

void DisplayObject::removeFromParent() {
  // If the parent held the last reference, this object is gone once the call ends, so nothing may
  // touch it afterwards.
  if (parent_) parent_->removeChild(*this);
}

void DisplayObject::collectBubblePath(std::vector<std::shared_ptr<EventDispatcher>>& out) {
  for (DisplayObject* p = parent_; p; p = p->parent_) {
    // Nearest ancestor first. The strong references keep the ancestors alive while out holds them;
    // one not owned by a shared_ptr is left out.
    if (auto strong = p->weak_from_this().lock()) out.push_back(strong);
  }
}

}  // namespace glimmer
