#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/Graphic.h"

namespace glimmer {

class SvgArt;

// Large art drawn at an angle on SDL's software renderer. That renderer
// turns a texture by making a turned copy of it on every draw: a surface as
// large as the turned bounds (7 MB for the won screen's rays), filled by a
// smooth rotation, then blended; about 20 ms a frame under Xvfb. Here the
// art is rasterised at its own angle over just the pixels being drawn, and
// that raster is copied without resampling; no upright texture is kept for
// it. The raster is made again only when the art's matrix or colours change,
// straight into a texture kept for the art, so turning allocates nothing.
class TurnedArt {
 public:
  explicit TurnedArt(SDL_Renderer* renderer);
  ~TurnedArt();
  TurnedArt(const TurnedArt&) = delete;
  TurnedArt& operator=(const TurnedArt&) = delete;

  // Whether the leaf under `m` (its pixels' matrix) is drawn here: SVG art,
  // turned, at least kLargePixels at its scale, on the software renderer.
  // Art drawn here stays here while it is drawn, also when it comes upright
  // (a turning that starts again from 0 degrees keeps its surface).
  bool takes(const DisplayObject& leaf, const Matrix& m) const;
  // Draws it into the renderer's clip rectangle (or the whole output).
  void draw(const DisplayObject& leaf, const Matrix& m, const ColorTransform& ct, double alpha);
  // Lets go of what no draw since the last call used.
  void endFrame();
  // Textures kept: for tests.
  std::size_t textures() const;
  // Rasters made since the start: for tests.
  std::size_t made() const { return made_; }

  // Below this many pixels SDL's own turning is cheap enough.
  static constexpr double kLargePixels = 256.0 * 256.0;

 private:
  struct Entry {
    Matrix m;
    ColorTransform ct;
    SDL_Rect area{};
    SDL_Texture* texture = nullptr;  // of the area's size; the frame's pixels are `from` of it
    SDL_Rect from{}, at{};           // at: where `from` goes; empty when nothing shows
  };
  // By art, not by object: a timeline shows each of its frames with an
  // object of its own, and the same art turning a step further each frame
  // then draws into the same surface. A frame's first draw of an art takes
  // its first entry, the second its second, and so on.
  struct ArtEntries {
    std::shared_ptr<const ArtSource> keep;  // so the address stays this art's
    std::vector<Entry> entries;
    std::size_t drawn = 0;  // in this frame
  };
  void make(Entry& e, const SvgArt& svg, const SDL_Rect& area);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::map<const SvgArt*, ArtEntries> arts_;
  std::size_t made_ = 0;
};

}  // namespace glimmer
