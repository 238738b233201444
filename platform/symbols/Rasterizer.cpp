#include "platform/symbols/Rasterizer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/display/Graphic.h"
#include "platform/display/PictureArt.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SvgArt.h"

namespace glimmer {

namespace {

// A rectangle of whole pixels of the grid where the leaf's origin is pixel (0, 0).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  Rect local(double scale) const {
    return {x0 / scale, y0 / scale, width() / scale, height() / scale};
  }
};

// A pixel coordinate as an int: geometry far beyond any screen (or not a
// number) is held within a range no arithmetic on it overflows.
int pixel(double v) {
  constexpr double kLimit = 1 << 28;
  if (!(v > -kLimit)) return static_cast<int>(-kLimit);
  if (!(v < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(v);
}

// The pixels that `r` touches at `scale`, at least one.
PixelBox outerPixels(const Rect& r, double scale) {
  PixelBox b{pixel(std::floor(r.x * scale + 1e-6)), pixel(std::floor(r.y * scale + 1e-6)),
             pixel(std::ceil(r.right() * scale - 1e-6)),
             pixel(std::ceil(r.bottom() * scale - 1e-6))};
  b.x1 = std::max(b.x1, b.x0 + 1);
  b.y1 = std::max(b.y1, b.y0 + 1);
  return b;
}

// The pixels wholly inside `r` at `scale` (possibly none).
PixelBox innerPixels(const Rect& r, double scale) {
  return {pixel(std::ceil(r.x * scale - 1e-6)), pixel(std::ceil(r.y * scale - 1e-6)),
          pixel(std::floor(r.right() * scale + 1e-6)),
          pixel(std::floor(r.bottom() * scale + 1e-6))};
}

CairoSurface blank(const PixelBox& b) {
  return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, b.width()),
                                                 std::max(1, b.height())));
}

Raster rasterOf(CairoSurface surface, const PixelBox& b, double scale) {
  return Raster{std::move(surface), b.local(scale), scale, b.x0, b.y0};
}

void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                        (rgb & 0xff) / 255.0, alpha);
}

// A pango layout of `text` in a format at a scale, on a scratch context
// (the surface drawn into must hold text that overflows its box).
struct TextLayout {
  CairoSurface scratch;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  TextLayout(const TextFormat& f, const std::string& text, double scale);
  ~TextLayout() {
    g_object_unref(layout);
    cairo_destroy(cr);
  }
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
};

TextLayout::TextLayout(const TextFormat& f, const std::string& text, double scale)
    : scratch(adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1))) {
  cr = cairo_create(scratch.get());
  layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  pango_layout_context_changed(layout);
  cairo_font_options_destroy(fo);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, f.font.c_str());
  pango_font_description_set_weight(desc, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc, f.size * scale * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), -1);
}

// Where a text field's layout starts in its pixels: lines are centred
// vertically in the box; a single line is placed by the alignment, since a
// layout without a width has nothing to align within.
Point textOrigin(const TextField& t, const PangoRectangle& logical, double scale) {
  const TextFormat& f = t.format();
  double boxX = t.box.x * scale, boxY = t.box.y * scale;
  double boxW = t.box.width * scale, boxH = t.box.height * scale;
  double ox = boxX, oy = boxY + (boxH - logical.height) / 2;
  if (!t.multiline) {
    if (f.align == TextAlign::Center) ox = boxX + (boxW - logical.width) / 2;
    if (f.align == TextAlign::Right) ox = boxX + boxW - logical.width;
    ox -= logical.x;
  }
  return {ox, oy};
}

std::optional<Raster> rasterizeText(const TextField& t, double scale) {
  if (t.text().empty()) return std::nullopt;
  const TextFormat& f = t.format();
  TextLayout text(f, t.text(), scale);
  PangoLayout* layout = text.layout;
  PangoAlignment align = f.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                         : f.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                       : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, align);
  if (t.multiline) {
    pango_layout_set_width(layout, static_cast<int>(t.box.width * scale * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const auto [ox, oy] = textOrigin(t, logical, scale);
  Rect inkDesign{(ox + ink.x - 1) / scale, (oy + ink.y - 1) / scale, (ink.width + 2) / scale,
                 (ink.height + 2) / scale};
  PixelBox area = outerPixels(t.box.united(inkDesign), scale);

  auto surface = blank(area);
  cairo_t* cr = cairo_create(surface.get());
  cairo_translate(cr, ox - area.x0, oy - area.y0);
  setRgb(cr, f.color, 1);
  pango_cairo_update_layout(cr, layout);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return rasterOf(surface, area, scale);
}

// The whole pixel cairo puts a glyph's origin on: its image surfaces round
// glyph positions, so a character drawn alone at that pixel has the pixels
// it has in the line drawn at once.
int glyphPixel(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

std::optional<Raster> rasterizeShape(const Shape& s, double scale) {
  auto b = s.graphics().bounds();
  if (!b || b->empty()) return std::nullopt;
  PixelBox area = outerPixels(*b, scale);
  auto surface = blank(area);
  cairo_t* cr = cairo_create(surface.get());
  cairo_translate(cr, -area.x0, -area.y0);
  cairo_scale(cr, scale, scale);
  for (const auto& c : s.graphics().commands()) {
    const Rect& r = c.rect;
    cairo_new_path(cr);
    if (c.kind == FillCommand::Kind::Ellipse) {
      cairo_save(cr);
      cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
      cairo_scale(cr, r.width / 2, r.height / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
    } else if (c.cornerWidth > 0 && c.cornerHeight > 0) {
      double rx = std::min(c.cornerWidth / 2, r.width / 2),
             ry = std::min(c.cornerHeight / 2, r.height / 2);
      cairo_save(cr);
      cairo_translate(cr, r.x, r.y);
      cairo_scale(cr, rx, ry);
      double w = r.width / rx, h = r.height / ry;
      cairo_arc(cr, w - 1, 1, 1, -M_PI / 2, 0);
      cairo_arc(cr, w - 1, h - 1, 1, 0, M_PI / 2);
      cairo_arc(cr, 1, h - 1, 1, M_PI / 2, M_PI);
      cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      cairo_restore(cr);
    } else {
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    setRgb(cr, c.rgb, c.alpha);
    if (c.lineWidth > 0) {
      cairo_set_line_width(cr, c.lineWidth);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return rasterOf(surface, area, scale);
}

// A picture scaled into pixels: its straight RGBA premultiplied into a
// cairo surface, then painted with a smooth filter at the scale.
std::optional<Raster> rasterizePicture(const PictureArt& art, double scale) {
  const Picture& p = art.picture();
  if (p.width <= 0 || p.height <= 0 ||
      p.rgba.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4)
    return std::nullopt;
  auto source = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height));
  if (cairo_surface_status(source.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  cairo_surface_flush(source.get());
  unsigned char* data = cairo_image_surface_get_data(source.get());
  const int stride = cairo_image_surface_get_stride(source.get());
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* in = p.rgba.data() + static_cast<std::size_t>(y) * p.width * 4;
    for (int x = 0; x < p.width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
    }
  }
  cairo_surface_mark_dirty(source.get());
  PixelBox area = outerPixels(art.bounds(), scale);
  auto surface = blank(area);
  cairo_t* cr = cairo_create(surface.get());
  cairo_translate(cr, -area.x0, -area.y0);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return rasterOf(surface, area, scale);
}

}  // namespace

double Rasterizer::effectiveScale(const Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

double Rasterizer::rasterScale(const Matrix& m, double outputScale) {
  if (!(outputScale > 0)) return effectiveScale(m);
  double design = effectiveScale(m) / outputScale;
  double steps = std::max(1.0, std::round(design * 64));
  return outputScale * (steps / 64);
}

std::optional<PixelSpot> Rasterizer::pixelSpot(const Matrix& m, const Raster& raster) {
  double s = raster.scale;
  double tolerance = 1e-9 * std::max(1.0, s);
  if (std::fabs(m.b) > 1e-12 || std::fabs(m.c) > 1e-12 || std::fabs(m.a - s) > tolerance ||
      std::fabs(m.d - s) > tolerance)
    return std::nullopt;
  return PixelSpot{static_cast<int>(std::lround(m.tx)) + raster.left,
                   static_cast<int>(std::lround(m.ty)) + raster.top};
}

std::vector<TextPiece> Rasterizer::textPieces(const TextField& t, double scale) {
  std::vector<TextPiece> pieces;
  if (t.text().empty() || t.multiline || t.text().find('\n') != std::string::npos || !(scale > 0) ||
      scale > 64)
    return pieces;
  TextLayout text(t.format(), t.text(), scale);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(text.layout, &ink, &logical);
  const Point origin = textOrigin(t, logical, scale);
  const int baseline = pango_layout_get_baseline(text.layout);
  const std::string& s = t.text();
  for (std::size_t at = 0; at < s.size();) {
    // One character: a lead byte and its continuation bytes.
    std::size_t next = at + 1;
    while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xc0) == 0x80) ++next;
    PangoRectangle pos;
    pango_layout_index_to_pos(text.layout, static_cast<int>(at), &pos);
    TextPiece p;
    p.character = s.substr(at, next - at);
    p.x = glyphPixel(origin.x + static_cast<double>(pos.x) / PANGO_SCALE);
    p.y = glyphPixel(origin.y + static_cast<double>(baseline) / PANGO_SCALE);
    pieces.push_back(std::move(p));
    at = next;
  }
  return pieces;
}

std::optional<Raster> Rasterizer::rasterizeCharacter(const TextFormat& f,
                                                     const std::string& character, double scale) {
  if (character.empty() || !(scale > 0) || scale > 64) return std::nullopt;
  TextLayout text(f, character, scale);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(text.layout, &ink, &logical);
  // The piece's place, pixel (0, 0), is its pen position on the baseline;
  // the raster holds the character's ink around it, a pixel more on each side.
  const double ox = -logical.x;
  const double oy = -static_cast<double>(pango_layout_get_baseline(text.layout)) / PANGO_SCALE;
  PixelBox area{static_cast<int>(std::floor(ox + ink.x)) - 1,
                static_cast<int>(std::floor(oy + ink.y)) - 1,
                static_cast<int>(std::ceil(ox + ink.x + ink.width)) + 1,
                static_cast<int>(std::ceil(oy + ink.y + ink.height)) + 1};
  auto surface = blank(area);
  cairo_t* cr = cairo_create(surface.get());
  cairo_translate(cr, ox - area.x0, oy - area.y0);
  setRgb(cr, f.color, 1);
  pango_cairo_update_layout(cr, text.layout);
  pango_cairo_show_layout(cr, text.layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return rasterOf(surface, area, scale);
}

std::optional<Raster> Rasterizer::rasterize(const DisplayObject& leaf, double scale) {
  if (!(scale > 0) || scale > 64) return std::nullopt;
  if (auto* t = dynamic_cast<const TextField*>(&leaf)) return rasterizeText(*t, scale);
  if (auto* s = dynamic_cast<const Shape*>(&leaf)) return rasterizeShape(*s, scale);
  if (auto* g = dynamic_cast<const Graphic*>(&leaf)) {
    if (auto* picture = dynamic_cast<const PictureArt*>(g->art().get()))
      return rasterizePicture(*picture, scale);
    auto* svg = dynamic_cast<const SvgArt*>(g->art().get());
    if (!svg) return std::nullopt;
    Rect b = svg->bounds();
    if (b.empty()) return std::nullopt;
    PixelBox area = outerPixels(b, scale);
    if (svg->cut()) {
      // Only whole pixels of the cut: its partly covered edge is left to what
      // lies below, which is what keeps a patch free of a seam.
      PixelBox in = innerPixels(*svg->cut(), scale);
      area = {std::max(area.x0, in.x0), std::max(area.y0, in.y0), std::min(area.x1, in.x1),
              std::min(area.y1, in.y1)};
      if (area.empty()) return std::nullopt;
    }
    if (!svg->cut()) {
      auto surface = svg->render(area.x0, area.y0, area.width(), area.height(), scale);
      if (!surface) return std::nullopt;
      return rasterOf(surface, area, scale);
    }
    // Cut art is drawn over whole rows of all it draws, a few rows more than
    // it keeps. Cairo's scan converter treats each row of a shape by all of
    // the shape's edges in that row, and clamps edges to the surface: a shape
    // drawn on a narrower surface can come out a shade different from the
    // same shape in a picture. Drawn as wide as that picture, it does not.
    constexpr int kPad = 4;
    PixelBox rows = outerPixels(svg->uncutBounds(), scale);
    rows.y0 = std::max(rows.y0, area.y0 - kPad);
    rows.y1 = std::min(rows.y1, area.y1 + kPad);
    auto wide = svg->render(rows.x0, rows.y0, rows.width(), rows.height(), scale);
    if (!wide) return std::nullopt;
    auto surface = blank(area);
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, wide.get(), rows.x0 - area.x0, rows.y0 - area.y0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return rasterOf(surface, area, scale);
  }
  return std::nullopt;
}

void Rasterizer::applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct,
                                     bool includeAlphaMultiplier) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) return;
  double am = includeAlphaMultiplier ? ct.alphaMultiplier : 1;
  auto clamp255 = [](double v) { return std::clamp(v, 0.0, 255.0); };
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      double a = p >> 24;
      if (a == 0 && ct.alphaOffset <= 0) continue;
      double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a > 0) r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
      r = clamp255(r * ct.redMultiplier + ct.redOffset);
      g = clamp255(g * ct.greenMultiplier + ct.greenOffset);
      b = clamp255(b * ct.blueMultiplier + ct.blueOffset);
      a = clamp255(a * am + ct.alphaOffset);
      double k = a / 255;
      row[x] = (static_cast<std::uint32_t>(a + 0.5) << 24) |
               (static_cast<std::uint32_t>(r * k + 0.5) << 16) |
               (static_cast<std::uint32_t>(g * k + 0.5) << 8) |
               static_cast<std::uint32_t>(b * k + 0.5);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace glimmer
