/*
 * Draws level pictures as numbered tiles under a title on a single image and saves it as a PNG.
 * Each cell takes its size from the first picture, so the pictures are expected to share one size.
 * A later null picture leaves its cell blank without shifting the others.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "platform/symbols/OffscreenCompositor.h"

namespace glimmer {

bool writeContactSheet(const std::vector<CairoSurface>& pictures, int columns,
                       const std::string& title, const std::filesystem::path& path,
                       std::string& error) {
  if (pictures.empty() || !pictures.front()) {
    error = "no pictures";
    return false;
  }
  int tw = cairo_image_surface_get_width(pictures.front().get());
  int th = cairo_image_surface_get_height(pictures.front().get());
  const int gap = 10, header = 36;
  // Rounds up so that a partly filled last row still gets its space: 25 pictures in 4 columns give
  // (25 + 3) / 4 = 7 rows. `columns` must be at least 1.
  int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  int w = columns * tw + (columns + 1) * gap, h = header + rows * th + (rows + 1) * gap;
  auto sheet = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.28);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 20);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, gap, 26);
  cairo_show_text(cr, title.c_str());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (!pictures[i]) continue;
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    double x = gap + col * (tw + gap), y = header + gap + row * (th + gap);
    cairo_set_source_surface(cr, pictures[i].get(), x, y);
    cairo_paint(cr);
    // The number comes from the index, not from a count of drawn tiles, so it still matches the
    // level when a picture before it was skipped.
    std::string label = std::to_string(i + 1);
    cairo_set_source_rgba(cr, 0.16, 0.12, 0.28, 0.85);
    cairo_rectangle(cr, x, y + th - 24, 34, 24);
    cairo_fill(cr);
    cairo_set_font_size(cr, 16);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x + 6, y + th - 6);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet.get());
  return OffscreenCompositor::writePng(sheet, path, &error);
}

}  // namespace glimmer
