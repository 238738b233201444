#pragma once

#include <cairo.h>

#include <memory>

namespace glimmer {

// An owned cairo surface; shared so that caches and callers can hold the same pixels.
using CairoSurface = std::shared_ptr<cairo_surface_t>;

// Takes ownership of a surface returned by cairo (null stays null).
inline CairoSurface adoptSurface(cairo_surface_t* s) {
  return CairoSurface(s, [](cairo_surface_t* p) {
    if (p) cairo_surface_destroy(p);
  });
}

}  // namespace glimmer
