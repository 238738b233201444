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

// Makes the pixels of art ahead of time on threads of its own (one unless
// told): a job names a leaf, a scale and a colour transform (the art measures
// itself once, whichever thread asks first); the owner collects what is done
// and makes the textures itself.
class RasterWorker {
 public:
  struct Job {
    std::uint64_t tag = 0;
    std::shared_ptr<const DisplayObject> leaf;
    double scale = 1;
    ColorTransform ct;
    MadePixels discarded;  // without a leaf: pixels to let go of
  };
  struct Done {
    std::uint64_t tag = 0;
    MadePixels made;
  };

  explicit RasterWorker(unsigned threads = 1) : threads_(std::max(1u, threads)) {}
  // Stops after the job under way; jobs not started are dropped.
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void submit(Job job);
  // Drops a job not yet started; false when it is under way or done (its
  // result still comes).
  bool forget(std::uint64_t tag);
  // What is done since the last call; in the order submitted on one thread.
  std::vector<Done> takeDone();
  // Lets go of pixels on a worker thread, where giving a large raster's
  // memory back to the system holds up no frame.
  void discard(MadePixels made);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Done> done_;
  bool stopping_ = false;
  unsigned threads_;
  std::size_t busy_ = 0;  // jobs under way
  std::vector<std::thread> running_;
};

}  // namespace glimmer
