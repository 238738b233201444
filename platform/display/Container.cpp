/*
 * Keeps the ordered child list and each child's parent link in step, and tells subtrees when they
 * enter or leave the stage. Both add methods detach a child from its old container, then meet in
 * attach; removals by object go through removeChildAt. Stage notices run handlers in the middle of
 * these changes, so the code holds strong references and looks at the tree again afterwards.
 * Lookups by path and the bounds of a subtree are also worked out here.
 */
#include "platform/display/Container.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace glimmer {

void broadcastStageNotice(DisplayObject& obj, const char* type) {
  // Children first collected: a handler may rearrange the tree.
  Event e(type);
  // Holds the object through its own handlers, which may drop the last other reference. An object
  // not owned by a shared_ptr gives null here instead of throwing.
  auto keep = obj.weak_from_this().lock();
  obj.dispatchEvent(e);
  if (auto* c = dynamic_cast<Container*>(&obj)) {
    // Copied after the object's own handlers ran, so it reflects their changes; the copied
    // pointers keep each child alive while its siblings' handlers run.
    auto kids = c->children();
    for (auto& k : kids) broadcastStageNotice(*k, type);
  }
}

Container::~Container() {
  // Children can outlive the container when others hold them, so their plain back-pointers must be
  // cleared. No removal notice is sent.
  for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> Container::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child) return nullptr;
  if (child->parent_ == this) {
    setChildIndex(*child, children_.size() - 1);
    return child;
  }
  if (child->parent_) child->parent_->removeChild(*child);
  attach(child, children_.size());
  return child;
}

std::shared_ptr<DisplayObject> Container::addChildAt(std::shared_ptr<DisplayObject> child,
                                                     std::size_t index) {
  if (!child) return nullptr;
  if (child->parent_ == this) {
    // The child already counts in the size, so the last valid place is size - 1; a newcomer may go
    // in at size itself.
    setChildIndex(*child, std::min(index, children_.size() - 1));
    return child;
  }
  if (child->parent_) child->parent_->removeChild(*child);
  attach(child, std::min(index, children_.size()));
  return child;
}

void Container::attach(const std::shared_ptr<DisplayObject>& child, std::size_t index) {
  // A cycle would make every walk up the parent links endless, so the container itself and its
  // ancestors are refused as children.
  if (child.get() == this || (dynamic_cast<Container*>(child.get()) &&
                              static_cast<Container*>(child.get())->contains(*this)))
    throw std::invalid_argument("cannot add " + child->path() + " inside itself");
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  // Set before the notice, so that handlers on the child can already reach the stage through it.
  child->parent_ = this;
  if (Stage* s = stage()) {
    s->wake();  // the newcomer may play or listen for enterFrame
    broadcastStageNotice(*child, events::kAddedToStage);
  }
  childListChanged();
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject& child) {
  int i = getChildIndex(child);
  return i < 0 ? nullptr : removeChildAt(static_cast<std::size_t>(i));
}

std::shared_ptr<DisplayObject> Container::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  auto child = children_[index];
  if (stage()) {
    // Sent while the child is still attached, so its handlers can still find the stage and their
    // ancestors.
    broadcastStageNotice(*child, events::kRemovedFromStage);
    // A handler may already have moved or removed it.
    if (child->parent_ != this) return child;
    // Handlers may have added or removed siblings, so the old index can point at another child.
    index = static_cast<std::size_t>(getChildIndex(*child));
  }
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_ = nullptr;
  childListChanged();
  return child;
}

void Container::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

bool Container::contains(const DisplayObject& obj) const {
  for (const DisplayObject* o = &obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

const std::shared_ptr<DisplayObject>& Container::getChildAt(std::size_t index) const {
  if (index >= children_.size())
    throw LookupError("no child at index " + std::to_string(index) + " in " + path());
  return children_[index];
}

int Container::getChildIndex(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return static_cast<int>(i);
  return -1;
}

void Container::setChildIndex(const DisplayObject& child, std::size_t index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  // Keeps the child alive between erase and insert. The index counts in the list without it:
  // moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C, A].
  auto keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  childListChanged();
}

std::shared_ptr<DisplayObject> Container::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name == name) return c;
  return nullptr;
}

std::shared_ptr<DisplayObject> Container::child(std::string_view p) const {
  auto c = findPath(p);
  if (!c) throw LookupError("missing child " + path() + "." + std::string(p));
  return c;
}

std::string Container::wrongTypeMessage(std::string_view p, const char* type) const {
  // Only a match at position 0 means a leading vowel: "hit area" matches at 1 and gets "a".
  const char* article = std::string_view(type).find_first_of("aeiou") == 0 ? "an " : "a ";
  return "child " + path() + "." + std::string(p) + " is not " + article + type;
}

// For "a/b" the first round finds a and leaves "b", the second finds b in it and empties the path.
// A step below something that is not a container gives null, as does an empty path.
std::shared_ptr<DisplayObject> Container::findPath(std::string_view p) const {
  const Container* at = this;
  std::shared_ptr<DisplayObject> found;
  while (!p.empty()) {
    auto slash = p.find('/');
    auto part = p.substr(0, slash);
    if (!at) return nullptr;
    found = at->getChildByName(part);
    if (!found) return nullptr;
    at = dynamic_cast<const Container*>(found.get());
    p = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
  }
  return found;
}

void Container::accumulateBounds(const Matrix& toSpace, std::optional<Rect>& acc) const {
  DisplayObject::accumulateBounds(toSpace, acc);
  for (const auto& c : children_) {
    if (!c->visible) continue;
    // The child's matrix applies first, then the one leading to the target space. A hidden child
    // is skipped with its whole subtree.
    c->accumulateBounds(toSpace * c->localMatrix(), acc);
  }
}

}  // namespace glimmer
