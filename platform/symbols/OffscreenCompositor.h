#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/symbols/CairoSurface.h"
#include "platform/symbols/RasterCache.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// A rectangle of output pixels.
struct PixelWindow {
  int x = 0, y = 0, width = 0, height = 0;
};

// How an offscreen picture is made.
struct CompositeOptions {
  double scale = 1;  // output pixels per design unit
  // Objects skipped with everything below them: a name matches an object of
  // that name at any depth, a path "a/b" the object at that path below the root.
  std::set<std::string> hidden;
  std::optional<std::uint32_t> background;  // opaque 0xRRGGBB fill; transparent when absent
  // Only these pixels of the whole picture, exactly as they are in it.
  std::optional<PixelWindow> window;
  // Rasters kept between renders of the same tree (null: made afresh).
  RasterCache* cache = nullptr;
};

// Renders display trees into image surfaces without a window, through the
// same rasteriser the window uses: for tools, checks and tests.
class OffscreenCompositor {
 public:
  // Pixels of `root` (drawn with its own position, scale and rotation, as if
  // on the design stage) covering the design rectangle `area`.
  static CairoSurface render(const DisplayObject& root, const Rect& area,
                             const CompositeOptions& options = {});
  // Writes a PNG; false with a reason in `error` when it cannot.
  static bool writePng(const CairoSurface& surface, const std::filesystem::path& path,
                       std::string* error = nullptr);
};

// A symbol's frame ready to render: an instance placed the way screens are,
// its registration point at (533, 400) of the design stage, and the design
// rectangle it covers (its viewBox there, else its bounds).
struct PlacedSymbol {
  std::shared_ptr<MovieClip> clip;
  Rect area;
};

// Creates the symbol and shows `frame` (clamped to its frames); throws SymbolError like create.
PlacedSymbol placeSymbol(const SymbolLibrary& library, const std::string& name, int frame = 1);

// Every named object below `root` by its slash path ("pauseMc/pause_btn"),
// with its bounds in the coordinates of root's parent (the design stage for
// a placed symbol). An object that draws nothing gives its origin and size 0.
std::map<std::string, Rect> namedBounds(const DisplayObject& root);

}  // namespace glimmer
