/*
 * Rasterizes a leaf once per exact scale and keeps the result, an empty one too, so repeats cost a
 * lookup.
 */
#include "platform/symbols/RasterCache.h"

namespace glimmer {

std::optional<Raster> RasterCache::get(const DisplayObject& leaf, double scale) {
  auto key = std::make_tuple(&leaf, scale);
  auto it = rasters_.find(key);
  if (it == rasters_.end()) it = rasters_.emplace(key, Rasterizer::rasterize(leaf, scale)).first;
  return it->second;
}

}  // namespace glimmer
