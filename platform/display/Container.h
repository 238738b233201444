#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace glimmer {

// A child asked for by name is missing, or is not of the type asked for.
class LookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A display object with an ordered list of children, back to front.
class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  bool mouseChildren = true;  // false: taps on children count as taps on this container

  // Adds on top (or moves to the top when already a child here); a child of
  // another container leaves it first. Returns the child.
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child,
                                            std::size_t index);
  // Removing something that is not a child does nothing and returns null.
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
  void removeChildren();
  // True for this container itself and every descendant, as the classic runtime has it.
  bool contains(const DisplayObject& obj) const;
  std::size_t numChildren() const { return children_.size(); }
  const std::shared_ptr<DisplayObject>& getChildAt(std::size_t index) const;
  // Index of a child, or -1.
  int getChildIndex(const DisplayObject& child) const;
  void setChildIndex(const DisplayObject& child, std::size_t index);
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // First direct child of that name, or null.
  [[nodiscard]] std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  // The child at a name or a path "a/b/c"; a missing step is a LookupError
  // naming the full path.
  std::shared_ptr<DisplayObject> child(std::string_view path) const;
  // Typed forms, by name or path: find returns null also for a wrong type;
  // get fails loudly, naming the path and the kind it wanted.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> find(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(findPath(path));
  }
  template <class T>
  std::shared_ptr<T> get(std::string_view path) const {
    auto typed = std::dynamic_pointer_cast<T>(child(path));
    if (!typed) throw LookupError(wrongTypeMessage(path, DisplayTypeName<T>::value));
    return typed;
  }
  // Follows "a/b/c" through direct children; null when a step is missing.
  [[nodiscard]] std::shared_ptr<DisplayObject> findPath(std::string_view path) const;

 protected:
  void accumulateBounds(const Matrix& toSpace, std::optional<Rect>& acc) const override;
  // Called once a child has joined, left or changed its place in the list,
  // so a container can answer to what now lies on top.
  virtual void childListChanged() {}

 private:
  std::string wrongTypeMessage(std::string_view name, const char* type) const;
  void attach(const std::shared_ptr<DisplayObject>& child, std::size_t index);
  std::vector<std::shared_ptr<DisplayObject>> children_;
};

// Sends addedToStage or removedFromStage to an object and all its descendants.
void broadcastStageNotice(DisplayObject& obj, const char* type);

}  // namespace glimmer
