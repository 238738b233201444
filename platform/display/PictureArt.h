#pragma once

#include <memory>
#include <utility>

#include "platform/display/Graphic.h"
#include "platform/display/Picture.h"

namespace glimmer {

// A decoded picture as art: one design unit a pixel, its top-left corner at
// the origin. Shared by every Graphic that shows it, so a backend keeps one
// texture for them all.
class PictureArt : public ArtSource {
 public:
  explicit PictureArt(Picture picture) : picture_(std::move(picture)) {}
  Rect bounds() const override {
    return {0, 0, static_cast<double>(picture_.width), static_cast<double>(picture_.height)};
  }
  const Picture& picture() const { return picture_; }

 private:
  Picture picture_;
};

}  // namespace glimmer
