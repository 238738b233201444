#include "art/levels/Estimate.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "art/levels/Objects.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoImage = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

CairoImage draw(const std::vector<Item>& items, const Box& area, int w, int h) {
  Svg svg = Svg::recording();
  svg.setClip(area);
  for (const Item& it : items)
    if (traits(it.kind).backdrop() || itemBox(it).intersects(area)) drawItem(it, svg);
  CairoImage s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, -area.x0, -area.y0);
  for (const auto& p : svg.polygons()) {
    cairo_move_to(cr, p.xy[0], p.xy[1]);
    for (std::size_t i = 2; i + 1 < p.xy.size(); i += 2) cairo_line_to(cr, p.xy[i], p.xy[i + 1]);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ((p.color >> 16) & 0xff) / 255.0, ((p.color >> 8) & 0xff) / 255.0,
                         (p.color & 0xff) / 255.0);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

double luma(std::uint32_t px) {
  return (0.2126 * ((px >> 16) & 0xff) + 0.7152 * ((px >> 8) & 0xff) + 0.0722 * (px & 0xff)) /
         255.0;
}

std::vector<std::uint32_t> pixels(cairo_surface_t* s, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(y * w + x)] = row[x] & 0xffffff;
  }
  return out;
}

// Grows a mask by r pixels in every direction (a square neighbourhood), one
// direction at a time with running counts.
std::vector<char> dilate(const std::vector<char>& mask, int w, int h, int r) {
  std::vector<char> rows(mask.size(), 0), out(mask.size(), 0);
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
  for (int y = 0; y < h; ++y) {
    int inWindow = 0;
    for (int x = 0; x < std::min(r, w); ++x) inWindow += mask[at(x, y)];
    for (int x = 0; x < w; ++x) {
      if (x + r < w) inWindow += mask[at(x + r, y)];
      if (x - r - 1 >= 0) inWindow -= mask[at(x - r - 1, y)];
      rows[at(x, y)] = inWindow > 0;
    }
  }
  for (int x = 0; x < w; ++x) {
    int inWindow = 0;
    for (int y = 0; y < std::min(r, h); ++y) inWindow += rows[at(x, y)];
    for (int y = 0; y < h; ++y) {
      if (y + r < h) inWindow += rows[at(x, y + r)];
      if (y - r - 1 >= 0) inWindow -= rows[at(x, y - r - 1)];
      out[at(x, y)] = inWindow > 0;
    }
  }
  return out;
}

}  // namespace

ChangeEstimate measureChange(const std::vector<std::uint32_t>& before,
                             const std::vector<std::uint32_t>& after, int w) {
  ChangeEstimate e;
  if (w <= 0 || before.size() != after.size()) return e;
  int h = static_cast<int>(before.size()) / w;
  std::vector<char> changed(before.size(), 0);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) {
      double x = static_cast<double>(static_cast<int>(i) % w),
             y = static_cast<double>(static_cast<int>(i) / w);
      e.changed.add(x, y), e.changed.add(x + 1, y + 1);
    }
  double sum = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) {
      changed[i] = 1;
      e.area += 1;
      sum += std::fabs(luma(before[i]) - luma(after[i]));
    }
  if (e.area == 0) return e;
  e.meanLuminance = sum / e.area;
  std::vector<char> near = dilate(changed, w, h, kSurroundWidth);
  double ringSum = 0, ringCount = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (near[i] && !changed[i]) ringSum += luma(before[i]), ringCount += 1;
  if (ringCount == 0) return e;
  double ring = ringSum / ringCount, inBefore = 0, inAfter = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (changed[i])
      inBefore += std::fabs(luma(before[i]) - ring), inAfter += std::fabs(luma(after[i]) - ring);
  e.surround = std::max(inBefore, inAfter) / e.area;
  return e;
}

ChangeEstimate estimateChange(const std::vector<Item>& before, const std::vector<Item>& after,
                              const Box& area) {
  int w = static_cast<int>(std::lround(area.width())),
      h = static_cast<int>(std::lround(area.height()));
  if (w <= 0 || h <= 0) return {};
  CairoImage a = draw(before, area, w, h), b = draw(after, area, w, h);
  ChangeEstimate e = measureChange(pixels(a.get(), w, h), pixels(b.get(), w, h), w);
  if (!e.changed.empty())
    e.changed = {e.changed.x0 + area.x0, e.changed.y0 + area.y0, e.changed.x1 + area.x0,
                 e.changed.y1 + area.y0};
  return e;
}

}  // namespace glimmer::levels
