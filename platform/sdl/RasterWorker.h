#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/symbols/CairoSurface.h"
#include "platform/symbols/Rasterizer.h"

namespace glimmer {

// A raster as a texture takes it: fully transparent margins left out (`left`
// and `top` pixels of the raster, `width` x `height` kept, rows packed),
// straight alpha, and whether every pixel kept is opaque. The pixels are
// the raster's own, converted in place, so making a texture copies nothing
// twice; none when nothing is drawn.
struct TexturePixels {
  CairoSurface surface;
  int left = 0, top = 0, width = 0, height = 0;
  bool opaque = false;
  const std::uint32_t* pixels() const;
  std::size_t bytes() const { return static_cast<std::size_t>(width) * height * 4; }
};
TexturePixels texturePixels(CairoSurface surface);
// A premultiplied pixel (cairo's) with straight alpha (what SDL's blending expects).
inline std::uint32_t straightAlpha(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  auto channel = [a](std::uint32_t c) { return std::min((c * 255 + a / 2) / a, 255u); };
  return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) |
         channel(p & 0xff);
}

// A raster in a colour transform, as a texture takes it: the raster keeps its
// placement, its pixels move into `pixels`. No raster, nothing to draw.
struct MadePixels {
  std::optional<Raster> raster;
  TexturePixels pixels;
};
MadePixels asTexturePixels(std::optional<Raster> raster, const ColorTransform& ct);

// Makes the pixels of art ahead of time on a thread of its own: a job names
// a leaf, a scale and a colour transform (the art measures itself once,
// whichever thread asks first); the owner collects what is done and makes
// the textures itself.
class RasterWorker {
 public:
  struct Job {
    std::uint64_t tag = 0;
    std::shared_ptr<const DisplayObject> leaf;
    double scale = 1;
    ColorTransform ct;
  };
  struct Done {
    std::uint64_t tag = 0;
    MadePixels made;
  };

  RasterWorker() = default;
  // Stops after the job under way; jobs not started are dropped.
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void submit(Job job);
  // What is done since the last call, in the order submitted.
  std::vector<Done> takeDone();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace glimmer
