#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace glimmer {

// Filled figures drawn by code, in the object's own coordinates.
struct FillCommand {
  enum class Kind { RoundRect, Ellipse } kind = Kind::RoundRect;
  Rect rect;
  double cornerWidth = 0, cornerHeight = 0;  // ellipse of the corners, for RoundRect
  std::uint32_t rgb = 0;
  double alpha = 1;
  // Above 0 the figure's outline is drawn this wide, centred on its edge,
  // instead of its inside.
  double lineWidth = 0;

  // What the figure covers, its outline's outer half included.
  Rect extent() const {
    const double h = lineWidth / 2;
    return {rect.x - h, rect.y - h, rect.width + lineWidth, rect.height + lineWidth};
  }
};

// A small vector drawing API: enough for a busy spinner of bars, a panel or
// an outline about a spot.
class Graphics {
 public:
  void clear() { commands_.clear(); }
  void beginFill(std::uint32_t rgb, double alpha = 1) { rgb_ = rgb, alpha_ = alpha; }
  void endFill() {}
  void drawRect(double x, double y, double w, double h) { drawRoundRect(x, y, w, h, 0, 0); }
  void drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    commands_.push_back({FillCommand::Kind::RoundRect, {x, y, w, h}, ew, eh, rgb_, alpha_});
    ++version_;
  }
  // The outline of a rounded rectangle, `lineWidth` wide about its edge.
  void strokeRoundRect(double x, double y, double w, double h, double ew, double eh,
                       double lineWidth) {
    commands_.push_back(
        {FillCommand::Kind::RoundRect, {x, y, w, h}, ew, eh, rgb_, alpha_, lineWidth});
    ++version_;
  }
  void drawCircle(double cx, double cy, double r) {
    commands_.push_back(
        {FillCommand::Kind::Ellipse, {cx - r, cy - r, 2 * r, 2 * r}, 0, 0, rgb_, alpha_});
    ++version_;
  }
  const std::vector<FillCommand>& commands() const { return commands_; }
  // Changes whenever the drawing does, so a renderer can cache it.
  std::uint64_t version() const { return version_; }
  std::optional<Rect> bounds() const {
    std::optional<Rect> acc;
    for (auto& c : commands_) uniteInto(acc, c.extent());
    return acc;
  }

 private:
  std::vector<FillCommand> commands_;
  std::uint32_t rgb_ = 0;
  double alpha_ = 1;
  std::uint64_t version_ = 0;
};

class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  std::optional<Rect> contentBounds() const override { return graphics_.bounds(); }
  bool interactive() const override { return false; }

 private:
  Graphics graphics_;
};

template <>
struct DisplayTypeName<Shape> {
  static constexpr const char* value = "shape";
};

}  // namespace glimmer
