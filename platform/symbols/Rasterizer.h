#pragma once

#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/symbols/CairoSurface.h"

namespace glimmer {

// Pixels for one leaf of the display tree and the rectangle of the leaf's own
// coordinates they cover.
struct Raster {
  CairoSurface surface;  // premultiplied ARGB32
  Rect local;
  double scale = 1;  // pixels per design unit
};

// Draws the leaves a backend shows: SVG art (librsvg), text fields (pango)
// and shapes (cairo), each at a chosen scale. Stateless: backends cache.
class Rasterizer {
 public:
  // The leaf's pixels, or nullopt for what draws nothing (hit areas,
  // containers, empty text, art that cannot be read).
  static std::optional<Raster> rasterize(const DisplayObject& leaf, double scale);

  // Applies a colour transform to premultiplied pixels in place; the alpha
  // multiplier is left out when a backend applies it at draw time.
  static void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct,
                                  bool includeAlphaMultiplier);

  // The scale at which content under matrix `m` appears (pixels per unit).
  static double effectiveScale(const Matrix& m);
};

}  // namespace glimmer
