#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/TextField.h"
#include "platform/symbols/CairoSurface.h"

namespace glimmer {

// Pixels for one leaf of the display tree and the rectangle of the leaf's own
// coordinates they cover. Every raster of a leaf lies on the pixel grid
// where the leaf's origin is pixel (0, 0): the surface starts at pixel
// (`left`, `top`) of that grid.
struct Raster {
  CairoSurface surface;  // premultiplied ARGB32
  Rect local;
  double scale = 1;  // pixels per design unit
  int left = 0, top = 0;
};

// Where a raster lands in the output when it can be copied pixel for pixel.
struct PixelSpot {
  int x = 0, y = 0;
};

// One character of a one-line text field where the whole line's layout puts
// it: its pen position on the baseline, in whole pixels of the grid where
// the field's origin is pixel (0, 0).
struct TextPiece {
  std::string character;  // one character, UTF-8
  int x = 0, y = 0;
};

// Draws the leaves a backend shows: SVG art (librsvg), text fields (pango)
// and shapes (cairo), each at a chosen scale. Stateless: backends cache.
class Rasterizer {
 public:
  // The leaf's pixels, or nullopt for what draws nothing (hit areas,
  // containers, empty text, art that cannot be read).
  static std::optional<Raster> rasterize(const DisplayObject& leaf, double scale);

  // Text that changes often (a clock) can be drawn a character at a time
  // from rasters kept per character: a change then costs a layout, not a
  // raster. The pieces of a one-line field at `scale` (none for several
  // lines), and the raster of one character in a format, placed relative to
  // its piece's pen position.
  static std::vector<TextPiece> textPieces(const TextField& field, double scale);
  static std::optional<Raster> rasterizeCharacter(const TextFormat& format,
                                                  const std::string& character, double scale);

  // Applies a colour transform to premultiplied pixels in place; the alpha
  // multiplier is left out when a backend applies it at draw time.
  static void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct,
                                  bool includeAlphaMultiplier);

  // The scale at which content under matrix `m` appears (pixels per unit).
  static double effectiveScale(const Matrix& m);

  // The scale to rasterise a leaf at when it stands under matrix `m` in an
  // output of `outputScale` pixels per design unit: the output's own scale
  // times the leaf's design scale in 1/64 steps, so an object at a whole
  // design scale is drawn at exactly the output's scale and a tween of its
  // scale does not make a raster every frame.
  static double rasterScale(const Matrix& m, double outputScale);

  // Where a raster made at rasterScale(m, ...) lands when the leaf stands
  // upright, unmirrored and at exactly the raster's scale: the leaf's origin
  // rounded to a whole output pixel, plus the raster's own whole-pixel
  // offset. Leaves that share an origin so share one pixel grid, and a patch
  // agrees with the picture under it. Nullopt when the raster must be
  // resampled (rotated, mirrored or between scale steps).
  static std::optional<PixelSpot> pixelSpot(const Matrix& m, const Raster& raster);
};

}  // namespace glimmer
