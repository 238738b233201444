/*
 * Draws a display tree into a cairo image surface and measures its named objects. render() maps
 * design units to output pixels and hands the root to Painter, which walks down the tree carrying
 * matrix, colour transform, alpha and slash path, and paints leaves from rasters made by
 * Rasterizer or kept in the cache. placeSymbol() prepares a clip and an area to pass to render();
 * namedBounds() walks a tree without drawing it.
 */
#include "platform/symbols/OffscreenCompositor.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/symbols/Rasterizer.h"

namespace glimmer {

namespace {

cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

struct Painter {
  cairo_t* cr;
  const CompositeOptions& options;
  double outputScale;

  bool hidden(const DisplayObject& o, const std::string& path) const {
    return options.hidden.count(o.name) || options.hidden.count(path);
  }

  void draw(const DisplayObject& o, const Matrix& parentToPixels, ColorTransform ct, double alpha,
            const std::string& path) {
    if (!o.visible || o.alpha <= 0 || hidden(o, path)) return;
    if (o.clip) {
      // The clip is in the parent's coordinates, so it is mapped without the object's own matrix,
      // and set under an identity matrix because the result is already in pixels.
      const Rect px = parentToPixels.mapRect(*o.clip);
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_rectangle(cr, px.x, px.y, px.width, px.height);
      cairo_clip(cr);
      drawUnclipped(o, parentToPixels, ct, alpha, path);
      cairo_restore(cr);
      return;
    }
    drawUnclipped(o, parentToPixels, ct, alpha, path);
  }

  void drawUnclipped(const DisplayObject& o, const Matrix& parentToPixels, ColorTransform ct,
                     double alpha, const std::string& path) {
    Matrix m = parentToPixels * o.localMatrix();
    ct = o.colorTransform.concat(ct);
    alpha *= o.alpha;
    if (auto* c = dynamic_cast<const Container*>(&o)) {
      for (const auto& k : c->children()) {
        // Paths below the root run "a", then "a/b"; an unnamed child of the root gets "/?" and its
        // child b "/?/b".
        std::string kp =
            k->name.empty() ? path + "/?" : (path.empty() ? k->name : path + "/" + k->name);
        draw(*k, m, ct, alpha, kp);
      }
      return;
    }
    auto raster = rasterOf(o, m);
    if (!raster) return;
    CairoSurface pixels = raster->surface;
    // The alpha multiplier is left to the final paint, so a leaf that is merely faded needs no
    // copy of its pixels.
    double a = alpha * ct.alphaMultiplier;
    ColorTransform rest = ct;
    rest.alphaMultiplier = 1;
    if (!rest.identity()) {
      int w = cairo_image_surface_get_width(pixels.get()),
          h = cairo_image_surface_get_height(pixels.get());
      // The transform writes in place and the raster may belong to the cache, so it works on a
      // copy.
      auto copy = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
      cairo_t* cc = cairo_create(copy.get());
      cairo_set_source_surface(cc, pixels.get(), 0, 0);
      cairo_paint(cc);
      cairo_destroy(cc);
      Rasterizer::applyColorTransform(copy.get(), rest, false);
      pixels = copy;
    }
    cairo_save(cr);
    // An unrotated raster at the matrix's own scale goes onto whole pixels: tx 10.4 and left -3
    // give x 7.
    if (auto spot = Rasterizer::pixelSpot(m, *raster)) {
      // Pixel for pixel, as the window copies it.
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, pixels.get(), spot->x, spot->y);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    } else {
      int pw = cairo_image_surface_get_width(pixels.get());
      int ph = cairo_image_surface_get_height(pixels.get());
      // Takes raster pixels to local units, then to output: 40 pixels over a local width of 20
      // starting at -5 put pixel 0 at -5 and pixel 40 at 15.
      Matrix place =
          m * Matrix{raster->local.width / pw, 0, 0, raster->local.height / ph, raster->local.x,
                     raster->local.y};
      cairo_matrix_t cm = toCairo(place);
      cairo_set_matrix(cr, &cm);
      cairo_set_source_surface(cr, pixels.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    }
    cairo_paint_with_alpha(cr, std::clamp(a, 0.0, 1.0));
    cairo_restore(cr);
  }

  std::optional<Raster> rasterOf(const DisplayObject& o, const Matrix& m) {
    // The scale is rounded to 64ths of the output scale, so nearly equal ones share a cache entry:
    // 2.02 at output scale 2 becomes 2 * 65/64 = 2.03125, and the smooth paint makes up the
    // difference.
    double scale = Rasterizer::rasterScale(m, outputScale);
    if (!options.cache) return Rasterizer::rasterize(o, scale);
    return options.cache->get(o, scale);
  }
};

void collectNamed(const DisplayObject& root, const Container& at, const std::string& prefix,
                  std::map<std::string, Rect>& out) {
  Matrix rootMatrix = root.localMatrix();
  for (const auto& k : at.children()) {
    // An unnamed container is passed over with all it holds. Of siblings sharing a name, the last
    // one's bounds are kept.
    if (k->name.empty()) continue;
    std::string path = prefix.empty() ? k->name : prefix + "/" + k->name;
    if (auto b = k->getBounds(&root)) {
      out[path] = rootMatrix.mapRect(*b);
    } else {
      Point origin = rootMatrix.apply(root.globalToLocal(k->localToGlobal({0, 0})));
      out[path] = {origin.x, origin.y, 0, 0};
    }
    if (auto* c = dynamic_cast<const Container*>(k.get())) collectNamed(root, *c, path, out);
  }
}

}  // namespace

CairoSurface OffscreenCompositor::render(const DisplayObject& root, const Rect& area,
                                         const CompositeOptions& options) {
  double s = options.scale > 0 ? options.scale : 1;
  // The small allowance keeps rounding noise from adding a pixel: 300.0000001 gives 300, 300.2
  // gives 301, and an empty area still gives 1.
  int w = std::max(1, static_cast<int>(std::ceil(area.width * s - 1e-6)));
  int h = std::max(1, static_cast<int>(std::ceil(area.height * s - 1e-6)));
  PixelWindow win = options.window.value_or(PixelWindow{0, 0, w, h});
  auto surface = adoptSurface(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, std::max(1, win.width), std::max(1, win.height)));
  // A window is a part of the whole picture's pixels, not a picture of its own.
  cairo_surface_set_device_offset(surface.get(), -win.x, -win.y);
  cairo_t* cr = cairo_create(surface.get());
  if (options.background) {
    std::uint32_t c = *options.background;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                         (c & 0xff) / 255.0);
    cairo_paint(cr);
  }
  Painter p{cr, options, s};
  // With area.x 100 and scale 2, design x 100 lands on pixel 0 and 110 on pixel 20.
  Matrix designToPixels{s, 0, 0, s, -area.x * s, -area.y * s};
  p.draw(root, designToPixels, ColorTransform{}, 1, "");
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

bool OffscreenCompositor::writePng(const CairoSurface& surface, const std::filesystem::path& path,
                                   std::string* error) {
  if (!surface) {
    if (error) *error = "no picture";
    return false;
  }
  cairo_status_t st = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(st);
    return false;
  }
  return true;
}

PlacedSymbol placeSymbol(const SymbolLibrary& library, const std::string& name, int frame) {
  PlacedSymbol out;
  out.clip = library.create(name);
  out.clip->x = Stage::kDesignWidth / 2;
  out.clip->y = Stage::kDesignHeight / 2;
  out.clip->gotoAndStop(frame);
  // Position and frame are set before this, since the area is taken through the clip's matrix and
  // the fallback bounds are measured on the clip as it then stands.
  if (auto vb = library.viewBox(name)) {
    out.area = out.clip->localMatrix().mapRect(*vb);
  } else if (auto b = out.clip->getBounds()) {
    out.area = out.clip->localMatrix().mapRect(*b);
  } else {
    out.area = {out.clip->x, out.clip->y, 1, 1};
  }
  return out;
}

std::map<std::string, Rect> namedBounds(const DisplayObject& root) {
  std::map<std::string, Rect> out;
  if (auto* c = dynamic_cast<const Container*>(&root)) collectNamed(root, *c, "", out);
  return out;
}

}  // namespace glimmer
