#include "SeamCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "PictureDiff.h"

namespace glimmer {
namespace {

constexpr double kMargin = 3;  // design px around a patch where its showing could leak
// Scales at which a patch's change is measured; few design coordinates land
// on whole pixels at the odd ones.
const double kReferenceScales[] = {1, 1.37, 0.53};
constexpr int kShade = 2;  // channel steps too small to see

std::string num(double v, const char* f = "%.0f") {
  char buf[32];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

std::uint32_t pixelAt(const CairoSurface& s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
}

// How far two premultiplied pixels are apart: the largest step of a channel.
int stepBetween(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                   static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// A value per pixel over a window of output pixels; 0 is "no".
struct Bitmap {
  PixelWindow at;
  std::vector<unsigned char> on;
  explicit Bitmap(PixelWindow w)
      : at(w), on(static_cast<std::size_t>(std::max(0, w.width) * std::max(0, w.height)), 0) {}
  bool inside(int x, int y) const {
    return x >= at.x && y >= at.y && x < at.x + at.width && y < at.y + at.height;
  }
  int get(int x, int y) const {
    return inside(x, y) ? on[static_cast<std::size_t>((y - at.y) * at.width + (x - at.x))] : 0;
  }
  void set(int x, int y, int v = 1) {
    if (inside(x, y))
      on[static_cast<std::size_t>((y - at.y) * at.width + (x - at.x))] =
          static_cast<unsigned char>(std::clamp(v, 0, 255));
  }
};

// One scale: rasters kept between the renders of its states.
struct Pictures {
  const PlacedSymbol& placed;
  double scale;
  std::set<std::string> allHidden;
  RasterCache cache;
  int width = 0, height = 0;

  Pictures(const PlacedSymbol& p, double s, std::set<std::string> hidden)
      : placed(p), scale(s), allHidden(std::move(hidden)) {
    width = std::max(1, static_cast<int>(std::ceil(p.area.width * s - 1e-6)));
    height = std::max(1, static_cast<int>(std::ceil(p.area.height * s - 1e-6)));
  }

  CairoSurface render(const std::set<std::string>& hidden, std::optional<PixelWindow> window) {
    CompositeOptions o;
    o.scale = scale;
    o.background = 0xffffff;
    o.hidden = hidden;
    o.window = window;
    o.cache = &cache;
    return OffscreenCompositor::render(*placed.clip, placed.area, o);
  }

  // The output pixels around a design-stage rectangle, inside the picture.
  PixelWindow around(const Rect& r) const {
    int x0 = static_cast<int>(std::floor((r.x - placed.area.x - kMargin) * scale));
    int y0 = static_cast<int>(std::floor((r.y - placed.area.y - kMargin) * scale));
    int x1 = static_cast<int>(std::ceil((r.right() - placed.area.x + kMargin) * scale));
    int y1 = static_cast<int>(std::ceil((r.bottom() - placed.area.y + kMargin) * scale));
    x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // How far `shown` (rendered over `window`) differs from `whole` in each pixel of the window.
  Bitmap changed(const CairoSurface& whole, const CairoSurface& shown, PixelWindow window) const {
    Bitmap out(window);
    for (int y = 0; y < window.height; ++y)
      for (int x = 0; x < window.width; ++x)
        out.set(window.x + x, window.y + y,
                stepBetween(pixelAt(shown, x, y), pixelAt(whole, window.x + x, window.y + y)));
    return out;
  }
};

// The patch's rectangle in output pixels of `p`'s scale (fractional).
struct Edges {
  double x0, y0, x1, y1;
};

Edges edgesOf(const Pictures& p, const Rect& r) {
  double s = p.scale;
  return {(r.x - p.placed.area.x) * s, (r.y - p.placed.area.y) * s,
          (r.right() - p.placed.area.x) * s, (r.bottom() - p.placed.area.y) * s};
}

// Whether pixel (x, y) lies on the patch's rectangle: within `reach` pixels of an edge.
bool alongEdge(const Edges& e, int x, int y, double reach) {
  double cx = x + 0.5, cy = y + 0.5;
  bool spanX = cx > e.x0 - reach && cx < e.x1 + reach;
  bool spanY = cy > e.y0 - reach && cy < e.y1 + reach;
  return (spanY && (std::fabs(cx - e.x0) < reach || std::fabs(cx - e.x1) < reach)) ||
         (spanX && (std::fabs(cy - e.y0) < reach || std::fabs(cy - e.y1) < reach));
}

std::string at(const Pictures& p, int x, int y) {
  // Appended piece by piece: GCC 12's -O2 sees a false overlap in "(" + string.
  std::string out = "(";
  out += num(x / p.scale + p.placed.area.x);
  out += ", ";
  out += num(y / p.scale + p.placed.area.y);
  out += ")";
  return out;
}

}  // namespace

std::vector<std::string> checkSeams(const PlacedSymbol& placed,
                                    const std::vector<std::string>& patches,
                                    const std::set<std::string>& alwaysHidden,
                                    const std::vector<double>& scales, const PictureLayout& layout,
                                    int edgePixels) {
  std::vector<std::string> faults;
  auto where = namedBounds(*placed.clip);
  std::set<std::string> all(alwaysHidden);
  all.insert(patches.begin(), patches.end());
  std::vector<Rect> rects;
  for (const auto& name : patches) {
    auto it = where.find(name);
    if (it == where.end()) {
      faults.push_back("seams: no " + name);
      return faults;
    }
    rects.push_back(it->second);
  }

  // What a patch changes, in design pixels: what changes at scale 1, where
  // the pictures lie on the design grid itself, and at two scales where
  // hardly an edge falls on a whole pixel. Where an object in front shares
  // an edge with the changed one, the changed one shows through that edge at
  // some scales only; the odd scales bring such edges into the change.
  std::vector<Bitmap> changes;
  for (std::size_t k = 0; k < patches.size(); ++k) {
    Pictures ref(placed, 1, all);
    changes.emplace_back(ref.around(rects[k]));
  }
  for (double r : kReferenceScales) {
    Pictures ref(placed, r, all);
    CairoSurface whole = ref.render(all, std::nullopt);
    for (std::size_t k = 0; k < patches.size(); ++k) {
      std::set<std::string> others(all);
      others.erase(patches[k]);
      PixelWindow w = ref.around(rects[k]);
      Bitmap change = ref.changed(whole, ref.render(others, w), w);
      Edges e = edgesOf(ref, rects[k]), design = edgesOf(Pictures(placed, 1, {}), rects[k]);
      int ring = 0;
      for (int y = w.y; y < w.y + w.height; ++y) {
        for (int x = w.x; x < w.x + w.width; ++x) {
          if (!change.get(x, y)) continue;
          // What changes along the edge is a seam or a cut-off change, never
          // part of the change; coarser pixels than the design's may straddle
          // the edge from inside, so only finer ones count as faults.
          if (alongEdge(e, x, y, 1.0)) {
            ring += r >= 1;
            continue;
          }
          int u0 = static_cast<int>(std::floor(x / r)),
              u1 = static_cast<int>(std::ceil((x + 1) / r));
          int v0 = static_cast<int>(std::floor(y / r)),
              v1 = static_cast<int>(std::ceil((y + 1) / r));
          for (int v = v0; v < v1; ++v)
            for (int u = u0; u < u1; ++u)
              if (!alongEdge(design, u, v, 1.0)) changes[k].set(u, v);
        }
      }
      if (ring && r == 1)
        faults.push_back(patches[k] + ": its change reaches the edge of its rectangle in " +
                         std::to_string(ring) + " pixels");
      else if (ring)
        faults.push_back(patches[k] + " at scale " + num(r, "%g") + ": " + std::to_string(ring) +
                         " pixels change along its rectangle");
    }
  }

  for (double s : scales) {
    std::string scaleTag = "at scale " + num(s, "%g");
    Pictures pics(placed, s, all);
    CairoSurface whole = pics.render(all, std::nullopt);
    PictureDiff same = comparePictures(whole, s, layout.half, layout.top, layout.divider);
    if (!same.pixels.empty()) {
      const Point& f = same.pixels.front();
      faults.push_back(scaleTag + ", with every patch hidden the pictures differ in " +
                       std::to_string(same.pixels.size()) + " pixels, the first at " +
                       at(pics, static_cast<int>(f.x), static_cast<int>(f.y)));
    }
    if (s == 1) continue;  // a patch's change at scale 1 is its change
    for (std::size_t k = 0; k < patches.size(); ++k) {
      std::set<std::string> others(all);
      others.erase(patches[k]);
      PixelWindow w = pics.around(rects[k]);
      Bitmap diff = pics.changed(whole, pics.render(others, w), w);
      // The change at scale 1 carried to this scale, widened by the
      // antialiasing an edge may take.
      Bitmap allowed(w);
      const Bitmap& c = changes[k];
      for (int v = c.at.y; v < c.at.y + c.at.height; ++v) {
        for (int u = c.at.x; u < c.at.x + c.at.width; ++u) {
          if (!c.get(u, v)) continue;
          int x0 = static_cast<int>(std::floor(u * s)) - edgePixels;
          int x1 = static_cast<int>(std::ceil((u + 1) * s)) + edgePixels;
          int y0 = static_cast<int>(std::floor(v * s)) - edgePixels;
          int y1 = static_cast<int>(std::ceil((v + 1) * s)) + edgePixels;
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) allowed.set(x, y);
        }
      }
      Edges e = edgesOf(pics, rects[k]);
      int stray = 0, seam = 0, fx = 0, fy = 0;
      for (int y = w.y; y < w.y + w.height; ++y) {
        for (int x = w.x; x < w.x + w.width; ++x) {
          if (!diff.get(x, y) || allowed.get(x, y)) continue;
          // Inside, where shapes of one colour overlap, a shade of rounding
          // follows their edges wherever they fall; on the rectangle even a
          // shade is a seam.
          bool edge = alongEdge(e, x, y, 1.5);
          if (!edge && diff.get(x, y) <= kShade) continue;
          if (!stray++) fx = x, fy = y;
          seam += edge;
        }
      }
      if (stray)
        faults.push_back(patches[k] + " " + scaleTag + ": " + std::to_string(stray) +
                         " pixels change beyond what it changes at scale 1, " +
                         std::to_string(seam) + " of them along its rectangle, the first at " +
                         at(pics, fx, fy));
    }
  }
  return faults;
}

bool parseScales(const std::string& text, std::vector<double>& out) {
  out.clear();
  if (text == "all") {
    out = kWindowScales;
    return true;
  }
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    double v = std::strtod(item.c_str(), &end);
    if (item.empty() || *end || !(v > 0) || v > 16) return false;
    out.push_back(v);
  }
  return !out.empty();
}

}  // namespace glimmer
