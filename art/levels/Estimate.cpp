/*
 * Measures how much a change shows by drawing a scene before and after it with cairo and comparing
 * pixels. draw fills the items' recorded polygons on a white image, and pixels copies that image
 * out as 0xRRGGBB values. measureChange does the comparing in the region's own pixels, and both
 * forms of estimateChange then shift its box to picture coordinates. One form crops scenes that a
 * SceneRaster drew once, which suits many tests against one scene; the other draws both scenes
 * anew for the area.
 */
#include "art/levels/Estimate.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "art/levels/Objects.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {
namespace {

constexpr int kRim = 2;
constexpr int kFaintest = 6;  // of 255, in any channel

// Whether two pixels differ by more than the shading of an edge drawn twice.
bool visiblyApart(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    // The channels become signed before subtracting, as an unsigned difference would wrap below
    // zero. A step from 0x10 to 0x16 is 6 and passes as equal; 0x17 does not.
    int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (d > kFaintest || d < -kFaintest) return true;
  }
  return false;
}

// Gives back the surface's reference when a CairoImage goes out of scope, on early returns too.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoImage = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The items near `area`, whole (as a patch draws them), on a w x h white
// image whose corner is the area's.
CairoImage draw(const std::vector<Item>& items, const Box& area, int w, int h) {
  Svg svg = Svg::recording();
  // Backdrops are drawn whatever their box, and other items only when their box meets the area.
  // The order of items is the painting order, so it must be kept.
  for (const Item& it : items)
    if (traits(it.kind).backdrop() || itemBox(it).intersects(area)) drawItem(it, svg);
  CairoImage s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_t* cr = cairo_create(s.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Moves the area's corner to pixel (0, 0), so the polygons can keep their picture coordinates.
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
  // Cairo asks for a flush before the pixel memory is read directly, as pixels does next.
  cairo_surface_flush(s.get());
  return s;
}

// The weights add up to 1, so white gives 1 and black 0.
double luma(std::uint32_t px) {
  return (0.2126 * ((px >> 16) & 0xff) + 0.7152 * ((px >> 8) & 0xff) + 0.0722 * (px & 0xff)) /
         255.0;
}

std::vector<std::uint32_t> pixels(cairo_surface_t* s, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Cairo may pad its rows, so each one is found by the stride in bytes and not by w.
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // The top byte of an RGB24 pixel is unused and may hold anything; masking it lets equal
    // colours compare equal.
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
    // Loads columns 0 to r - 1 only, because the loop below adds column x + r before it reads the
    // count.
    for (int x = 0; x < std::min(r, w); ++x) inWindow += mask[at(x, y)];
    for (int x = 0; x < w; ++x) {
      if (x + r < w) inWindow += mask[at(x + r, y)];
      // The window spans x - r to x + r. With r = 2, the step to x = 3 adds column 5 and drops
      // column 0, so the cost per pixel does not grow with r.
      if (x - r - 1 >= 0) inWindow -= mask[at(x - r - 1, y)];
      rows[at(x, y)] = inWindow > 0;
    }
  }
  // This pass reads the widened rows, not the mask; that is what makes the neighbourhood a square
  // and not a cross.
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

// Returns all zeros and an empty box when the width is not positive or the two pictures differ in
// size.
ChangeEstimate measureChange(const std::vector<std::uint32_t>& before,
                             const std::vector<std::uint32_t>& after, int w) {
  ChangeEstimate e;
  if (w <= 0 || before.size() != after.size()) return e;
  int h = static_cast<int>(before.size()) / w;
  std::vector<char> changed(before.size(), 0);
  double sum = 0;
  // The bounds start inside out, so the first differing pixel sets all four; x1 still at -1 means
  // none differed.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t i = static_cast<std::size_t>(y * w + x);
      std::uint32_t a = before[i], b = after[i];
      if (a == b) continue;
      // The box grows before the rim and faintness tests, so `changed` can hold a box while the
      // area stays 0.
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      // The region's own rim is left out: a patch drawn over the picture may
      // shade its edge pixels a little differently from the picture beneath.
      bool rim = x < kRim || y < kRim || x >= w - kRim || y >= h - kRim;
      if (rim || !visiblyApart(a, b)) continue;
      changed[i] = 1;
      e.area += 1;
      sum += std::fabs(luma(a) - luma(b));
    }
  // The far edges lie one past the last pixel: a single pixel at (4, 7) gives the box 4, 7, 5, 8.
  if (x1 >= 0) e.changed = {double(x0), double(y0), double(x1 + 1), double(y1 + 1)};
  if (e.area == 0) return e;
  e.meanLuminance = sum / e.area;
  // The ring is the widened mask less the mask itself. Pixels that differ only faintly, or lie in
  // the rim, are not in the mask and so may count as ring.
  std::vector<char> near = dilate(changed, w, h, kSurroundWidth);
  double ringSum = 0, ringCount = 0, inBefore = 0, inAfter = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (near[i] && !changed[i]) ringSum += luma(before[i]), ringCount += 1;
  // Without a ring there is nothing to compare with, and surround stays 0.
  if (ringCount == 0) return e;
  double ring = ringSum / ringCount;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (changed[i])
      inBefore += std::fabs(luma(before[i]) - ring), inAfter += std::fabs(luma(after[i]) - ring);
  // With a ring at 0.5 and pixels going from 0.5 to 0.9, the distances average 0 before and 0.4
  // after, so surround is 0.4. Taking the larger keeps an object that vanishes as noticeable as
  // one that appears.
  e.surround = std::max(inBefore, inAfter) / e.area;
  return e;
}

SceneRaster::SceneRaster(const std::vector<Item>& items, const Box& picture)
    : picture_(picture),
      width_(static_cast<int>(std::lround(picture.width()))),
      height_(static_cast<int>(std::lround(picture.height()))) {
  // The cairo image lives only in this constructor; the copied pixels are what crop reads later.
  CairoImage s = draw(items, picture, width_, height_);
  pixels_ = pixels(s.get(), width_, height_);
}

std::vector<std::uint32_t> SceneRaster::crop(const Box& area, int w, int h) const {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                 0xffffff);
  // The offset is rounded to a whole pixel, so a crop copies pixels and never blends them.
  int ox = static_cast<int>(std::lround(area.x0 - picture_.x0)),
      oy = static_cast<int>(std::lround(area.y0 - picture_.y0));
  for (int y = 0; y < h; ++y) {
    int py = oy + y;
    if (py < 0 || py >= height_) continue;
    for (int x = 0; x < w; ++x) {
      int px = ox + x;
      if (px >= 0 && px < width_)
        out[static_cast<std::size_t>(y * w + x)] =
            pixels_[static_cast<std::size_t>(py * width_ + px)];
    }
  }
  return out;
}

// Compares exactly, with no rim or tolerance, so even the faintest difference widens the box.
Box changedBox(const SceneRaster& before, const SceneRaster& after, const Box& area) {
  int w = static_cast<int>(std::lround(area.width())),
      h = static_cast<int>(std::lround(area.height()));
  Box b;
  if (w <= 0 || h <= 0) return b;
  std::vector<std::uint32_t> pa = before.crop(area, w, h), pb = after.crop(area, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pa[static_cast<std::size_t>(y * w + x)] != pb[static_cast<std::size_t>(y * w + x)])
        b.add(area.x0 + x, area.y0 + y), b.add(area.x0 + x + 1, area.y0 + y + 1);
  return b;
}

ChangeEstimate estimateChange(const SceneRaster& before, const SceneRaster& after,
                              const Box& area) {
  int w = static_cast<int>(std::lround(area.width())),
      h = static_cast<int>(std::lround(area.height()));
  if (w <= 0 || h <= 0) return {};
  ChangeEstimate e = measureChange(before.crop(area, w, h), after.crop(area, w, h), w);
  // With area.x0 at 200, a box from 4 to 9 in the region becomes 204 to 209 in the picture.
  if (!e.changed.empty())
    e.changed = {e.changed.x0 + area.x0, e.changed.y0 + area.y0, e.changed.x1 + area.x0,
                 e.changed.y1 + area.y0};
  return e;
}

// Here the images start at the area's exact corner, while the crops above start at a rounded one,
// so an area off the pixel grid can measure a little differently.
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
