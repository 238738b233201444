#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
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
  // What every piece of art from one file shares: the extra xmlns attributes
  // of its root element and the text between <svg ...> and a fragment (defs,
  // styles). A chapter's pictures are a thousand pieces; one copy serves them.
  struct Document {
    std::string namespaces, preamble;
  };
  SvgArt(std::shared_ptr<const Document> document, std::string fragment, std::string origin,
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

  // The fragment's text (kept packed when it is long).
  std::string fragment() const;
  // A hash of everything the pixels come from (the text, its document's
  // preamble, the cut), the same in every run for the same art; never 0.
  std::uint64_t hash() const;
  // "file.svg: <g id=...>": where the art comes from, for messages.
  const std::string& origin() const { return origin_; }

 private:
  void measure() const;  // once, through measured_
  bool measurePass(const Rect& box, double viewportW, double viewportH, Rect& ink, Rect& logical,
                   std::string& error) const;
  std::string document(const std::string& rootAttributes) const;

  std::shared_ptr<const Document> document_;
  // Long fragments are held deflated: the art is text read only when it is
  // measured or drawn, a few times in its life, and a chapter's pictures are
  // megabytes of it. `plainSize_` is 0 for a fragment held as it is.
  std::string fragment_;
  std::size_t plainSize_ = 0;
  std::string origin_;
  std::optional<Rect> cut_;
  mutable std::once_flag measured_;
  mutable std::optional<Rect> ink_, logical_, uncutInk_;
  mutable std::atomic<bool> reported_ = false;
};

}  // namespace glimmer
