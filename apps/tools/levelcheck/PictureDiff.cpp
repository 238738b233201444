#include "PictureDiff.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace glimmer {
namespace {

double luma(std::uint32_t px) {
  return (0.2126 * ((px >> 16) & 0xff) + 0.7152 * ((px >> 8) & 0xff) + 0.0722 * (px & 0xff)) /
         255.0;
}

}  // namespace

PictureDiff comparePictures(const CairoSurface& frame, double scale, double half, double top,
                            double divider) {
  PictureDiff out;
  if (!frame) return out;
  cairo_surface_t* s = frame.get();
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Offsets must be whole output pixels, or the halves cannot match exactly.
  int shift = static_cast<int>(std::lround(half * scale));
  int firstRow = static_cast<int>(std::ceil(top * scale));
  // The divider is art of its own whose edge may fall half a pixel either
  // way: one more column on each side is left out.
  int firstCol = static_cast<int>(std::ceil(divider * scale)) + 1;
  int lastCol = static_cast<int>(std::floor((half - divider) * scale)) - 1;
  double sum = 0;
  for (int y = firstRow; y < h; ++y) {
    auto row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = firstCol; x < lastCol && x + shift < w; ++x) {
      std::uint32_t a = row[x], b = row[x + shift];
      if (a == b) continue;
      out.pixels.push_back({static_cast<double>(x), static_cast<double>(y)});
      sum += std::fabs(luma(a) - luma(b));
    }
  }
  if (!out.pixels.empty()) out.meanLuminanceChange = sum / static_cast<double>(out.pixels.size());
  return out;
}

}  // namespace glimmer
