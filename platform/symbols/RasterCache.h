#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/display/DisplayObject.h"
#include "platform/symbols/Rasterizer.h"

namespace glimmer {

// Rasters of leaves by leaf and scale, for tools that draw one tree many
// times (a checker rendering a level with each patch in turn). The leaves
// must outlive the cache and keep their content.
class RasterCache {
 public:
  std::optional<Raster> get(const DisplayObject& leaf, double scale);
  std::size_t size() const { return rasters_.size(); }

 private:
  std::map<std::tuple<const DisplayObject*, double>, std::optional<Raster>> rasters_;
};

}  // namespace glimmer
