#pragma once

#include <memory>
#include <optional>

#include "platform/display/DisplayObject.h"

namespace glimmer {

// Drawn art that a backend knows how to paint (an SVG element, a picture).
// The display tree only needs its rectangle.
class ArtSource {
 public:
  virtual ~ArtSource() = default;
  virtual Rect bounds() const = 0;
};

// A leaf showing one piece of art: a drawn part of its parent clip.
class Graphic : public DisplayObject {
 public:
  explicit Graphic(std::shared_ptr<const ArtSource> art) : art_(std::move(art)) {}
  const std::shared_ptr<const ArtSource>& art() const { return art_; }
  std::optional<Rect> contentBounds() const override {
    return art_ ? std::optional<Rect>(art_->bounds()) : std::nullopt;
  }
  bool interactive() const override { return false; }

 private:
  std::shared_ptr<const ArtSource> art_;
};

// A transparent rectangle that takes taps: an invisible twin, a touch area.
class HitArea : public DisplayObject {
 public:
  explicit HitArea(Rect r) : rect(r) {}
  Rect rect;
  std::optional<Rect> contentBounds() const override { return rect; }
  bool interactive() const override { return false; }
};

template <>
struct DisplayTypeName<Graphic> {
  static constexpr const char* value = "graphic";
};

template <>
struct DisplayTypeName<HitArea> {
  static constexpr const char* value = "hit area";
};

}  // namespace glimmer
