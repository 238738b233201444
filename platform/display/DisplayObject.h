#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace glimmer {

class Container;
class Stage;

// The name a typed lookup's error gives the type it wanted ("a clip", "a text
// field"); each display class names itself beside its declaration.
template <class T>
struct DisplayTypeName {
  static constexpr const char* value = "display object of the requested kind";
};

// A node of the display tree. Owned by its parent through shared_ptr; the
// parent link is a plain back-pointer.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override = default;

  std::string name;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees, clockwise on screen
  double alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;  // false: this object itself takes no taps
  ColorTransform colorTransform;
  // A rectangle of the parent's coordinates the object shows in: what falls
  // outside is neither drawn nor hit. Kept in the parent's space, so the
  // object can move and scale behind a window that stays where it is.
  std::optional<Rect> clip;

  Container* parent() const { return parent_; }
  // The stage this object is shown on, or null while it is off the tree.
  Stage* stage() const;
  // The topmost ancestor (this object when it has no parent).
  const DisplayObject* root() const;

  // Own coordinates to the parent's.
  Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
  // Own coordinates to the root's (the stage's when on stage).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const;

  // The rectangle around this object's content and its visible children in
  // the coordinates of `space` (own coordinates when null); empty content gives nullopt.
  std::optional<Rect> getBounds(const DisplayObject* space = nullptr) const;
  // Width and height of the bounds in the parent's coordinates.
  double width() const;
  double height() const;

  // The object's own drawn content in its own coordinates, children excluded.
  virtual std::optional<Rect> contentBounds() const { return std::nullopt; }
  // Whether a point (own coordinates) lies on the object's own content.
  virtual bool hitsContent(Point local) const;
  // Non-interactive objects (plain art, shapes, labels) pass the taps they
  // receive to their parent, as a drawn part of it.
  virtual bool interactive() const { return true; }

  // Visible and every ancestor visible.
  bool visibleOnTree() const;
  // "stage.game_mc.bg": names from the root down, for messages.
  std::string path() const;
  void removeFromParent();

  std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

 protected:
  void collectBubblePath(std::vector<std::shared_ptr<EventDispatcher>>& out) override;
  std::shared_ptr<EventDispatcher> selfReference() override { return weak_from_this().lock(); }
  void listenerAdded(const std::string& type) override;
  // Bounds of the subtree in the coordinates given by `toSpace` (maps own coordinates).
  virtual void accumulateBounds(const Matrix& toSpace, std::optional<Rect>& acc) const;

 private:
  friend class Container;
  Container* parent_ = nullptr;
};

template <>
struct DisplayTypeName<DisplayObject> {
  static constexpr const char* value = "display object";
};

}  // namespace glimmer
