#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/display/Graphic.h"
#include "platform/display/Shape.h"
#include "platform/sdl/StageRenderer.h"
#include "platform/symbols/Rasterizer.h"

// Zoomed art: while a zoom moves, art behind a clip is drawn stretched from
// the nearest texture already made, and the sharp rasters for the new scale
// are made on the workers and taken in together once all are filled, so a
// frame never waits for a raster and never shows a sharp piece beside a soft one.

namespace glimmer {

namespace {

// Sharp art made for a zoom fills its textures within the first kFillUntilMs
// of a frame, a band of kFillBand bytes at a time; a new texture (whose
// pixels are cleared first, some 6 ms for a 3x picture) is begun only within
// the first kStartFillMs. After kStarvedFrames frames without time, a frame
// fills a band regardless.
constexpr double kFillUntilMs = 7, kStartFillMs = 3;
constexpr std::size_t kFillBand = 1024 * 1024;
constexpr int kStarvedFrames = 8;

}  // namespace

double StageRenderer::scaleOf(const Item& item) const {
  // Art behind a clip stands at whatever scale a zoom gives it; a raster at
  // exactly that scale is copied pixel for pixel, one a step away would be
  // stretched by a hair on every frame. It is made once the zoom holds still.
  return item.clip ? Rasterizer::effectiveScale(item.m)
                   : Rasterizer::rasterScale(item.m, outputScale_);
}

void StageRenderer::chooseStandIns() {
  std::set<const DisplayObject*> clipped;
  for (Item& item : plan_) {
    item.standIn.reset();
    if (item.clip) clipped.insert(item.leaf);
    auto* shape = dynamic_cast<const Shape*>(item.leaf);
    if (item.turned || (!shape && !dynamic_cast<const Graphic*>(item.leaf))) continue;
    if (!item.clip && !clippedBefore_.count(item.leaf)) continue;
    const double scale = scaleOf(item);
    Key key;
    std::shared_ptr<const void> keep;
    bool perObject = false;
    if (!keyOf(*item.leaf, scale, item.baked, key, keep, perObject) || cache_.count(key)) continue;
    // The nearest scale made of the same art in the same colours.
    double gap = INFINITY;
    for (auto it = cache_.lower_bound(Key{key.source, key.version, -INFINITY, 0});
         it != cache_.end() && it->first.source == key.source && it->first.version == key.version;
         ++it) {
      if (it->first.colorKey != key.colorKey || !it->second.texture) continue;
      if (perObject && it->second.owner.lock().get() != item.leaf) continue;
      if (const double g = std::fabs(std::log(it->first.scale / scale)); g < gap)
        gap = g, item.standIn = it->first;
    }
    if (!item.standIn) continue;  // nothing to stretch: made as any art is
    auto asked = [&key](const auto& k) { return k == key; };
    if (std::any_of(sharpening_.begin(), sharpening_.end(),
                    [&](const auto& job) { return asked(job.second.key); }) ||
        std::any_of(sharpened_.begin(), sharpened_.end(),
                    [&](const Sharpened& d) { return asked(d.key); }))
      continue;
    // A scale the leaf has passed through need not be made.
    auto [latest, first] = latestSharp_.try_emplace(item.leaf, 0);
    if (!first && sharpener_.forget(latest->second)) sharpening_.erase(latest->second);
    latest->second = ++nextTag_;
    Sharpened job{key, keep, {}, {}};
    std::shared_ptr<const DisplayObject> leaf = item.leaf->shared_from_this();
    if (shape) {
      // Drawn from a copy: the shape may be drawn anew while the worker reads it.
      auto copy = std::make_shared<Shape>();
      copy->graphics() = shape->graphics();
      job.owner = leaf;
      leaf = copy;
    }
    sharpening_.emplace(nextTag_, std::move(job));
    sharpener_.submit({nextTag_, std::move(leaf), scale, item.baked, {}});
  }
  clippedBefore_ = std::move(clipped);
}

void StageRenderer::takeSharpened() {
  for (auto& d : sharpener_.takeDone()) {
    auto it = sharpening_.find(d.tag);
    if (it == sharpening_.end()) continue;
    // A scale the zoom has passed is not filled in: its leaf was asked for another since.
    const bool passed = std::none_of(latestSharp_.begin(), latestSharp_.end(),
                                     [&d](const auto& latest) { return latest.second == d.tag; });
    if (passed) {
      sharpener_.discard(std::move(d.made));
    } else {
      it->second.made = std::move(d.made);
      sharpened_.push_back(std::move(it->second));
    }
    sharpening_.erase(it);
  }
  const bool uploaded = std::all_of(sharpened_.begin(), sharpened_.end(), [](const Sharpened& d) {
    return !d.made.pixels.pixels() || d.rows >= d.made.pixels.height;
  });
  if (!sharpening_.empty() || sharpened_.empty() || !uploaded) return;
  // All at once: a picture sharp beside its twin still soft would point at a difference.
  for (Sharpened& d : sharpened_) {
    if (cache_.count(d.key)) {
      if (d.texture) SDL_DestroyTexture(d.texture);
      continue;
    }
    if (d.key.source != d.keep.get() && d.owner.expired()) {  // a shape gone meanwhile
      if (d.texture) SDL_DestroyTexture(d.texture);
      sharpener_.discard(std::move(d.made));
      continue;
    }
    Entry e;
    e.keepSource = std::move(d.keep);
    e.owner = d.owner;
    e.texture = d.texture;
    place(e, d.made);
    e.lastUsed = frame_;
    e.zoomed = true;
    store(d.key, std::move(e));
    sharpener_.discard(std::move(d.made));  // the raster, its texture filled
  }
  sharpened_.clear();
  latestSharp_.clear();
  lastPlan_ = 0;  // the same plan, drawn sharp
}

void StageRenderer::fillSharpened(Uint64 frameStart) {
  // The textures of sharp art are filled a band at a time in what is left of
  // a frame: a whole 3x picture at once would hold its frame up by more than
  // a frame's time. A frame that never leaves time still fills a band.
  const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
  auto spent = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / perMs;
  };
  bool filled = false;
  for (Sharpened& d : sharpened_) {
    const TexturePixels& px = d.made.pixels;
    if (!px.pixels() || d.rows >= px.height) continue;
    if (!d.texture) {
      if (spent() > kStartFillMs && starved_ < kStarvedFrames) break;
      d.texture =
          SDL_CreateTexture(renderer_, px.opaque ? opaqueFormat_ : Uint32{SDL_PIXELFORMAT_ARGB8888},
                            SDL_TEXTUREACCESS_STATIC, px.width, px.height);
      if (!d.texture) {
        d.rows = px.height;  // never sharp: drawn as any art once the zoom moves
        continue;
      }
      SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
      filled = true;
    }
    const std::size_t row = static_cast<std::size_t>(px.width) * 4;
    while (d.rows < px.height &&
           (spent() < kFillUntilMs || (!filled && starved_ >= kStarvedFrames))) {
      const int n = std::clamp(static_cast<int>(kFillBand / row), 1, px.height - d.rows);
      const SDL_Rect band{0, d.rows, px.width, n};
      SDL_UpdateTexture(d.texture, &band, px.pixels() + static_cast<std::size_t>(d.rows) * px.width,
                        static_cast<int>(row));
      d.rows += n;
      filled = true;
    }
    if (d.rows < px.height) break;
  }
  starved_ = filled ? 0 : starved_ + 1;
}

}  // namespace glimmer
