#pragma once

#include <cstdint>
#include <string>

#include "platform/display/DisplayObject.h"

namespace glimmer {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
  std::string font = "DejaVu Sans";
  double size = 24;  // pixels in design units
  bool bold = false;
  std::uint32_t color = 0x000000;
  TextAlign align = TextAlign::Left;
  bool operator==(const TextFormat&) const = default;
};

// A box of text. Its content rectangle is the box, whatever the text, so the
// geometry is the same with or without a font renderer.
class TextField : public DisplayObject {
 public:
  TextField() = default;

  const std::string& text() const { return text_; }
  void setText(std::string t) {
    if (t != text_) text_ = std::move(t), ++version_;
  }
  const TextFormat& format() const { return format_; }
  void setFormat(const TextFormat& f) {
    if (!(f == format_)) format_ = f, ++version_;
  }
  // The box in own coordinates; text is laid out inside it.
  Rect box{0, 0, 100, 30};
  bool multiline = false;  // wrap at the box width; otherwise one line
  // Number of lines the text holds ('\n' separated).
  int numLines() const;
  // Changes whenever the text or its format does, so a renderer can cache it.
  std::uint64_t version() const { return version_; }

  std::optional<Rect> contentBounds() const override { return box; }
  bool interactive() const override { return false; }

 private:
  std::string text_;
  TextFormat format_;
  std::uint64_t version_ = 1;
};

template <>
struct DisplayTypeName<TextField> {
  static constexpr const char* value = "text field";
};

}  // namespace glimmer
