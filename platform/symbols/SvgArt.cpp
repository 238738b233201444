#include "platform/symbols/SvgArt.h"

#include <librsvg/rsvg.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/log/Diagnostics.h"

namespace glimmer {

namespace {

// Geometry is measured with a viewBox far larger than any symbol mapped onto
// a tiny viewport: nothing is clipped, and librsvg's offscreen layers for
// group opacity stay small. The result is scaled back to user units.
constexpr double kMeasureHalf = 1.0e5;
constexpr double kMeasureViewport = 64;
constexpr double kMaxMeasurePixels = 4096;

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle load(const std::string& doc, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* h =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(doc.data()), doc.size(), &err);
  if (!h) {
    error = err ? err->message : "unreadable SVG";
    if (err) g_error_free(err);
    return nullptr;
  }
  return Handle(h);
}

std::string num(double v, int digits = 6) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The part of `r` inside `cut`, empty (size 0) when they do not meet.
Rect within(const Rect& r, const Rect& cut) {
  double l = std::max(r.x, cut.x), t = std::max(r.y, cut.y);
  double rr = std::min(r.right(), cut.right()), bb = std::min(r.bottom(), cut.bottom());
  return {l, t, std::max(0.0, rr - l), std::max(0.0, bb - t)};
}

}  // namespace

SvgArt::SvgArt(std::shared_ptr<const Document> document, std::string fragment, std::string origin,
               std::optional<Rect> cut)
    : document_(std::move(document)), origin_(std::move(origin)), cut_(cut) {
  if (!document_) document_ = std::make_shared<Document>();
  // Short text packs to little less than itself; SVG paths pack to a fifth.
  constexpr std::size_t kPackFrom = 4096;
  if (fragment.size() >= kPackFrom) {
    uLongf packed = compressBound(static_cast<uLong>(fragment.size()));
    std::string out(packed, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &packed,
                  reinterpret_cast<const Bytef*>(fragment.data()),
                  static_cast<uLong>(fragment.size()), Z_BEST_SPEED) == Z_OK) {
      out.resize(packed);
      out.shrink_to_fit();
      plainSize_ = fragment.size();
      fragment_ = std::move(out);
      return;
    }
  }
  fragment_ = std::move(fragment);
  fragment_.shrink_to_fit();
}

std::string SvgArt::fragment() const {
  if (plainSize_ == 0) return fragment_;
  std::string out(plainSize_, '\0');
  uLongf size = static_cast<uLongf>(plainSize_);
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(fragment_.data()),
                 static_cast<uLong>(fragment_.size())) != Z_OK ||
      size != plainSize_)
    return {};  // cannot happen to what we packed ourselves; draws nothing
  return out;
}

std::uint64_t SvgArt::hash() const {
  // FNV-1a over each part and its length, so no two splits of a text agree.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](const void* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  };
  auto text = [&](const std::string& t) {
    const std::uint64_t n = t.size();
    mix(&n, sizeof n);
    mix(t.data(), t.size());
  };
  if (document_) text(document_->namespaces), text(document_->preamble);
  // The packed form stands for the text: the same text packs the same way.
  text(fragment_);
  const std::uint64_t plain = plainSize_;
  mix(&plain, sizeof plain);
  if (cut_) {
    const double c[] = {cut_->x, cut_->y, cut_->width, cut_->height};
    mix(c, sizeof c);
  }
  return h ? h : 1;
}

std::string SvgArt::document(const std::string& rootAttributes) const {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
         document_->namespaces + " " + rootAttributes + ">" + document_->preamble + fragment() +
         "</svg>";
}

bool SvgArt::measurePass(const Rect& box, double viewportW, double viewportH, Rect& ink,
                         Rect& logical, std::string& error) const {
  std::string doc =
      document("width=\"" + num(viewportW) + "\" height=\"" + num(viewportH) + "\" viewBox=\"" +
               num(box.x) + " " + num(box.y) + " " + num(box.width) + " " + num(box.height) +
               "\" " + "preserveAspectRatio=\"none\"");
  Handle h = load(doc, error);
  if (!h) return false;
  RsvgRectangle viewport{0, 0, viewportW, viewportH}, i{}, l{};
  GError* err = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(h.get(), nullptr, &viewport, &i, &l, &err)) {
    error = err ? err->message : "no geometry";
    if (err) g_error_free(err);
    return false;
  }
  double kx = box.width / viewportW, ky = box.height / viewportH;
  ink = {box.x + i.x * kx, box.y + i.y * ky, i.width * kx, i.height * ky};
  logical = {box.x + l.x * kx, box.y + l.y * ky, l.width * kx, l.height * ky};
  return true;
}

void SvgArt::measure() const {
  ink_ = Rect{};
  logical_ = Rect{};
  uncutInk_ = Rect{};
  std::string error;
  Rect ink, logical;
  // A coarse pass over a huge area finds roughly where the art is (librsvg
  // rounds to its tiny viewport's pixels, outwards); a pass at one pixel per
  // unit over that area gives the exact rectangles.
  bool ok = measurePass({-kMeasureHalf, -kMeasureHalf, 2 * kMeasureHalf, 2 * kMeasureHalf},
                        kMeasureViewport, kMeasureViewport, ink, logical, error);
  if (ok) {
    Rect coarse = ink.united(logical);
    if (coarse.width <= 0 && coarse.height <= 0) return;
    coarse = {coarse.x - 4, coarse.y - 4, coarse.width + 8, coarse.height + 8};
    double k = std::max({1.0, coarse.width / kMaxMeasurePixels, coarse.height / kMaxMeasurePixels});
    ok = measurePass(coarse, std::ceil(coarse.width / k), std::ceil(coarse.height / k), ink,
                     logical, error);
  }
  if (!ok) {
    if (!reported_.exchange(true)) diagnostic() << origin_ << ": " << error << "\n";
    return;
  }
  if (ink.width > 0 && ink.height > 0) uncutInk_ = ink;
  if (cut_) ink = within(ink, *cut_), logical = within(logical, *cut_);
  if (ink.width > 0 && ink.height > 0) ink_ = ink;
  if (logical.width > 0 || logical.height > 0) logical_ = logical;
}

Rect SvgArt::bounds() const {
  std::call_once(measured_, [this] { measure(); });
  return *ink_;
}

Rect SvgArt::uncutBounds() const {
  std::call_once(measured_, [this] { measure(); });
  return *uncutInk_;
}

Rect SvgArt::logicalBounds() const {
  std::call_once(measured_, [this] { measure(); });
  return *logical_;
}

CairoSurface SvgArt::render(int left, int top, int width, int height, double scale) const {
  int pw = std::max(1, width), ph = std::max(1, height);
  auto surface = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
  cairo_t* cr = cairo_create(surface.get());
  // The document's units are output pixels and the art sits under one exact
  // matrix, so every piece of art at this scale lands on the same pixel grid
  // wherever its own surface starts.
  const bool drawn = renderOnto(
      cr, {scale, 0, 0, scale, static_cast<double>(-left), static_cast<double>(-top)}, pw, ph);
  cairo_destroy(cr);
  if (!drawn) return nullptr;
  cairo_surface_flush(surface.get());
  return surface;
}

bool SvgArt::renderOnto(cairo_t* cr, const Matrix& m, int width, int height) const {
  int pw = std::max(1, width), ph = std::max(1, height);
  std::string doc =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" " +
      document_->namespaces + " width=\"" + std::to_string(pw) + "\" height=\"" +
      std::to_string(ph) + "\" viewBox=\"0 0 " + std::to_string(pw) + " " + std::to_string(ph) +
      "\">" + document_->preamble + "<g transform=\"matrix(" + num(m.a, 17) + " " + num(m.b, 17) +
      " " + num(m.c, 17) + " " + num(m.d, 17) + " " + num(m.tx, 17) + " " + num(m.ty, 17) + ")\">" +
      fragment() + "</g></svg>";
  std::string error;
  Handle h = load(doc, error);
  if (h) {
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(h.get(), cr, &viewport, &err)) {
      error = err ? err->message : "cannot render";
      if (err) g_error_free(err);
      h.reset();
    }
  }
  if (!h) {
    if (!reported_.exchange(true)) diagnostic() << origin_ << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace glimmer
