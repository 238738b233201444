#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/display/Graphic.h"
#include "platform/symbols/CairoSurface.h"

namespace glimmer {

// A piece of SVG art in a clip's own coordinates: the fragment (with the
// wrappers that carry its inherited style and transform) and the document
// preamble it needs (namespaces, defs). Its bounds are the ink rectangle that
// librsvg computes from the geometry alone, so a backend without pixels gets
// the same rectangle as one that draws. Art may be cut to a rectangle: it
// then keeps only the pixels wholly inside it, at any scale. Any thread may
// measure and render it: it is measured once, by whichever asks first.
class SvgArt : public ArtSource {
 public:
  // `preamble` is the text between <svg ...> and the fragment (defs, styles);
  // `namespaces` the extra xmlns attributes of the source's root element.
  SvgArt(std::string namespaces, std::string preamble, std::string fragment, std::string origin,
         std::optional<Rect> cut = std::nullopt);

  // The ink rectangle (within the cut); empty when the fragment draws nothing
  // or cannot be read.
  Rect bounds() const override;
  // The geometric rectangle without strokes and paint: for hit areas of invisible shapes.
  Rect logicalBounds() const;
  const std::optional<Rect>& cut() const { return cut_; }
  // The ink rectangle of all the fragment draws, the cut left aside.
  Rect uncutBounds() const;

  // Pixels of the art at `scale`: `width` x `height` pixels whose top-left
  // corner is pixel (`left`, `top`) of the grid where the art's origin is
  // pixel (0, 0). Premultiplied ARGB32; null when librsvg fails (the reason
  // goes to stderr once).
  CairoSurface render(int left, int top, int width, int height, double scale) const;
  // Draws the art onto `cr` (of `width` x `height` pixels, its clip kept)
  // under any matrix from the art's units to those pixels: turned, scaled
  // and placed. False when librsvg fails (the reason goes to stderr once).
  bool renderOnto(cairo_t* cr, const Matrix& m, int width, int height) const;

  const std::string& fragment() const { return fragment_; }
  // "file.svg: <g id=...>": where the art comes from, for messages.
  const std::string& origin() const { return origin_; }

 private:
  void measure() const;  // once, through measured_
  bool measurePass(const Rect& box, double viewportW, double viewportH, Rect& ink, Rect& logical,
                   std::string& error) const;
  std::string document(const std::string& rootAttributes) const;

  std::string namespaces_, preamble_, fragment_, origin_;
  std::optional<Rect> cut_;
  mutable std::once_flag measured_;
  mutable std::optional<Rect> ink_, logical_, uncutInk_;
  mutable std::atomic<bool> reported_ = false;
};

}  // namespace glimmer
