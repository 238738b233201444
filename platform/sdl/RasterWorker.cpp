/*
 * Rasterizes art on background threads and trims the result to what a texture needs. A job waits
 * in a queue until run() takes it, works on it with the mutex released and puts the result in a
 * second list, which the owner empties with takeDone(). One mutex guards both lists, the thread
 * list, the busy count and the stop flag.
 */
#include "platform/sdl/RasterWorker.h"

#include <algorithm>
#include <utility>

namespace glimmer {

const std::uint32_t* TexturePixels::pixels() const {
  if (!surface || width <= 0) return nullptr;
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
}

TexturePixels texturePixels(CairoSurface surface) {
  TexturePixels out;
  cairo_surface_t* s = surface.get();
  if (!s) return out;
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || w <= 0 || h <= 0) return out;
  auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(data + y * stride); };
  // The box starts inside out and grows with each pixel that is not fully transparent; x1 still at
  // -1 means there was none. Columns 3 to 7 give left 3 and width 7 - 3 + 1 = 5.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (row(y)[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
  if (x1 < 0) return out;  // nothing drawn
  out.left = x0, out.top = y0, out.width = x1 - x0 + 1, out.height = y1 - y0 + 1;
  out.opaque = true;
  // Packed from the top: a pixel moves only to where one before it stood,
  // so the rows can be rewritten in place. SDL's blending expects straight
  // alpha; cairo gives premultiplied pixels.
  auto* packed = reinterpret_cast<std::uint32_t*>(data);
  // In a surface 10 pixels wide with a box 4 wide at (2, 1), row 0 moves from pixel 12 to 0 and
  // row 1 from 22 to 4.
  for (int y = 0; y < out.height; ++y) {
    const std::uint32_t* from = row(y0 + y) + x0;
    std::uint32_t* to = packed + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      out.opaque = out.opaque && (from[x] >> 24) == 255;
      to[x] = straightAlpha(from[x]);
    }
  }
  out.surface = std::move(surface);
  return out;
}

MadePixels asTexturePixels(std::optional<Raster> raster, const ColorTransform& ct) {
  MadePixels out;
  if (!raster) return out;
  // Comes before the trimming, so the margins are measured on the transformed pixels.
  if (!ct.identity()) Rasterizer::applyColorTransform(raster->surface.get(), ct, false);
  out.pixels = texturePixels(std::move(raster->surface));
  out.raster = std::move(raster);
  return out;
}

RasterWorker::~RasterWorker() {
  {
    // Changing the flag under the lock keeps a thread from missing the wake between testing its
    // condition and falling asleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // The lock is released by now: a thread needs it to see the flag and return.
  for (auto& t : running_) t.join();
}

void RasterWorker::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    // With two threads allowed and one running, a single waiting job starts the second if the
    // first is busy (1 > 1 - 1), but not if it is idle (1 > 1 - 0 is false).
    jobs_.push_back(std::move(job));
    // A thread more only while more jobs wait than threads stand idle.
    if (running_.size() < threads_ && jobs_.size() > running_.size() - busy_)
      running_.emplace_back([this] { run(); });
  }
  wake_.notify_one();
}

void RasterWorker::discard(MadePixels made) {
  if (!made.pixels.surface && !made.raster) return;
  Job job;
  job.discarded = std::move(made);
  submit(std::move(job));
}

// Jobs without a leaf are passed over: those from discard() carry the default tag 0, which could
// match a real one.
bool RasterWorker::forget(std::uint64_t tag) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(jobs_.begin(), jobs_.end(),
                         [tag](const Job& j) { return j.leaf && j.tag == tag; });
  if (it == jobs_.end()) return false;
  jobs_.erase(it);
  return true;
}

std::vector<RasterWorker::Done> RasterWorker::takeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void RasterWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Stopping is tested first, so jobs still queued do not delay the end.
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (!job.leaf) {
      lock.unlock();
      // Emptying the job frees its pixels while the lock is open, so submit() is not held up. Such
      // a job adds nothing to the results.
      job = {};
      lock.lock();
      continue;
    }
    ++busy_;
    lock.unlock();
    Done d{job.tag, asTexturePixels(Rasterizer::rasterize(*job.leaf, job.scale), job.ct)};
    job.leaf.reset();  // let go of the art here, not under the lock
    lock.lock();
    --busy_;
    done_.push_back(std::move(d));
  }
}

}  // namespace glimmer
