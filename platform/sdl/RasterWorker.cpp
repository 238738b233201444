#include "platform/sdl/RasterWorker.h"

#include <algorithm>
#include <utility>

namespace glimmer {

TexturePixels texturePixels(cairo_surface_t* s) {
  TexturePixels out;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || w <= 0 || h <= 0) return out;
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  };
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixel(x, y) >> 24)
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
  if (x1 < 0) return out;  // nothing drawn
  out.left = x0, out.top = y0, out.width = x1 - x0 + 1, out.height = y1 - y0 + 1;
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  out.opaque = true;
  // SDL's blending expects straight alpha; cairo gives premultiplied pixels.
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t p = pixel(x0 + x, y0 + y);
      std::uint32_t a = p >> 24;
      out.opaque = out.opaque && a == 255;
      std::size_t at = static_cast<std::size_t>(y) * out.width + x;
      if (a == 0 || a == 255) {
        out.pixels[at] = a == 0 ? 0 : p;
        continue;
      }
      std::uint32_t rr = (((p >> 16) & 0xff) * 255 + a / 2) / a;
      std::uint32_t gg = (((p >> 8) & 0xff) * 255 + a / 2) / a;
      std::uint32_t bb = ((p & 0xff) * 255 + a / 2) / a;
      out.pixels[at] =
          (a << 24) | (std::min(rr, 255u) << 16) | (std::min(gg, 255u) << 8) | std::min(bb, 255u);
    }
  }
  return out;
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RasterWorker::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

std::vector<RasterWorker::Done> RasterWorker::takeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void RasterWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Done d;
    d.tag = job.tag;
    d.raster = Rasterizer::rasterize(*job.leaf, job.scale);
    if (d.raster) {
      if (!job.ct.identity())
        Rasterizer::applyColorTransform(d.raster->surface.get(), job.ct, false);
      d.pixels = texturePixels(d.raster->surface.get());
      d.raster->surface = nullptr;  // its pixels now live in `pixels`
    }
    job.leaf.reset();  // let go of the art here, not under the lock
    lock.lock();
    done_.push_back(std::move(d));
  }
}

}  // namespace glimmer
