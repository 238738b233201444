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
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Surface draw(const std::vector<Item>& items, const Box& area, int w, int h) {
  Svg svg = Svg::recording();
  svg.setClip(area);
  for (const Item& it : items)
    if (traits(it.kind).backdrop() || itemBox(it).intersects(area)) drawItem(it, svg);
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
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

}  // namespace

ChangeEstimate estimateChange(const std::vector<Item>& before, const std::vector<Item>& after,
                              const Box& area) {
  int w = static_cast<int>(std::lround(area.width())),
      h = static_cast<int>(std::lround(area.height()));
  ChangeEstimate e;
  if (w <= 0 || h <= 0) return e;
  Surface a = draw(before, area, w, h), b = draw(after, area, w, h);
  int stride = cairo_image_surface_get_stride(a.get());
  const unsigned char* pa = cairo_image_surface_get_data(a.get());
  const unsigned char* pb = cairo_image_surface_get_data(b.get());
  double count = 0, sum = 0;
  for (int y = 0; y < h; ++y) {
    auto ra = reinterpret_cast<const std::uint32_t*>(pa + static_cast<std::ptrdiff_t>(y) * stride);
    auto rb = reinterpret_cast<const std::uint32_t*>(pb + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t u = ra[x] & 0xffffff, v = rb[x] & 0xffffff;
      if (u == v) continue;
      e.changed.add(area.x0 + x, area.y0 + y);
      e.changed.add(area.x0 + x + 1, area.y0 + y + 1);
      count += 1;
      sum += std::fabs(luma(u) - luma(v));
    }
  }
  e.area = count;
  e.meanLuminance = count > 0 ? sum / count : 0;
  return e;
}

}  // namespace glimmer::levels
