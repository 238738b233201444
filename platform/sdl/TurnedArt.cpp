/*
 * Draws big SVG art at its own angle on the software renderer from textures that survive between
 * frames. A caller asks takes(), then draw(), which picks the art's next entry for this frame and
 * calls make() if the matrix, colours or clip area differ from the entry's. make() lets Cairo
 * paint into the locked texture, and draw() copies that patch to the output. endFrame() must
 * follow a frame's draws: it resets the per-art counters that match draws to entries, and frees
 * what went unused.
 */
#include "platform/sdl/TurnedArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/display/Graphic.h"
#include "platform/sdl/RasterWorker.h"
#include "platform/symbols/Rasterizer.h"
#include "platform/symbols/SvgArt.h"

namespace glimmer {

namespace {

// Null unless the leaf is a Graphic holding uncut SVG art; takes() and draw() both ask here, so
// they agree on what qualifies.
const SvgArt* svgOf(const DisplayObject& leaf) {
  auto* g = dynamic_cast<const Graphic*>(&leaf);
  auto* svg = g ? dynamic_cast<const SvgArt*>(g->art().get()) : nullptr;
  // Cut art is a patch of a picture, upright by nature.
  return svg && !svg->cut() ? svg : nullptr;
}

// Exact equality, without a tolerance: the smallest step of a turning has to give a new raster.
bool sameMatrix(const Matrix& x, const Matrix& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameColors(const ColorTransform& x, const ColorTransform& y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

TurnedArt::TurnedArt(SDL_Renderer* renderer) : renderer_(renderer) {
  // If the renderer cannot be queried, software_ stays false and takes() refuses everything.
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
              std::strcmp(info.name, "software") == 0;
}

TurnedArt::~TurnedArt() {
  for (auto& [art, a] : arts_)
    for (auto& e : a.entries)
      if (e.texture) SDL_DestroyTexture(e.texture);
}

std::size_t TurnedArt::textures() const {
  std::size_t n = 0;
  for (const auto& [art, a] : arts_) n += a.entries.size();
  return n;
}

bool TurnedArt::takes(const DisplayObject& leaf, const Matrix& m) const {
  if (!software_) return false;
  const SvgArt* svg = svgOf(leaf);
  if (!svg) return false;
  // Comes before the angle and size tests, so art that already has an entry passes whatever its
  // matrix is now.
  if (arts_.count(svg)) return true;
  // With b and c both zero the matrix only scales, mirrors or moves, so the art counts as upright.
  if (std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9) return false;
  const Rect b = svg->bounds();
  // The determinant is the factor by which the matrix scales area: 200 by 200 bounds at scale 2
  // give 40000 * 4 = 160000, above the limit of 65536.
  return b.width * b.height * std::fabs(m.a * m.d - m.b * m.c) >= kLargePixels;
}

void TurnedArt::draw(const DisplayObject& leaf, const Matrix& m, const ColorTransform& ct,
                     double alpha) {
  const SvgArt* svg = svgOf(leaf);
  if (!svg) return;
  SDL_Rect area{};
  SDL_RenderGetClipRect(renderer_, &area);
  // An empty clip rectangle is what SDL reports when clipping is off, so the whole output is used.
  if (SDL_RectEmpty(&area)) {
    area.x = area.y = 0;
    SDL_GetRendererOutputSize(renderer_, &area.w, &area.h);
  }
  ArtEntries& a = arts_[svg];
  if (!a.keep) a.keep = static_cast<const Graphic&>(leaf).art();
  // Growing the vector may move its entries, so the reference below is taken afterwards.
  if (a.drawn == a.entries.size()) a.entries.emplace_back();
  Entry& e = a.entries[a.drawn++];
  // Alpha is not compared: it is applied to the texture at copy time, so a fade needs no new
  // raster.
  if (!e.texture || !sameMatrix(e.m, m) || !sameColors(e.ct, ct) ||
      !SDL_RectEquals(&e.area, &area)) {
    // make() reads the matrix and colours from the entry, but the area is left for it to update,
    // since it compares the old one to decide whether the texture still fits.
    e.m = m, e.ct = ct;
    make(e, *svg, area);
  }
  if (!e.texture || SDL_RectEmpty(&e.at)) return;
  SDL_SetTextureAlphaMod(e.texture,
                         static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
  SDL_RenderCopy(renderer_, e.texture, &e.from, &e.at);
}

void TurnedArt::make(Entry& e, const SvgArt& svg, const SDL_Rect& area) {
  ++made_;
  // Emptied first, so that each early return below leaves an entry that draw() skips.
  e.at = {};
  if (!SDL_RectEquals(&e.area, &area) || !e.texture) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  area.w, area.h);
    e.area = area;
    if (!e.texture) return;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  }
  // The pixels the turned bounds touch, a pixel more for the edges'
  // smoothing, within the area drawn; in the texture's pixels.
  const Rect turned = e.m.mapRect(svg.bounds());
  // For example, with the area at 0, turned bounds from 10.3 to 20.2 start at 10 - 1 = 9 and get a
  // width of 21 + 1 - 9 = 13, covering pixels 9 to 21.
  SDL_Rect box{static_cast<int>(std::floor(turned.x)) - 1 - area.x,
               static_cast<int>(std::floor(turned.y)) - 1 - area.y, 0, 0};
  box.w = static_cast<int>(std::ceil(turned.right())) + 1 - area.x - box.x;
  box.h = static_cast<int>(std::ceil(turned.bottom())) + 1 - area.y - box.y;
  const SDL_Rect whole{0, 0, area.w, area.h};
  if (!SDL_IntersectRect(&box, &whole, &box)) return;

  // Cairo draws straight into the texture's own pixels (the software
  // renderer keeps them in memory), premultiplied; they are then made
  // straight alpha in place, as SDL blends them.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture, &box, &pixels, &pitch) != 0) return;
  auto* data = static_cast<unsigned char*>(pixels);
  // The texture still holds an earlier raster, which would show through the new one. Rows step by
  // pitch because it may exceed the box's width in bytes.
  for (int y = 0; y < box.h; ++y)
    std::memset(data + y * pitch, 0, static_cast<std::size_t>(box.w) * 4);
  CairoSurface surface = adoptSurface(
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, box.w, box.h, pitch));
  bool drawn = cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  if (drawn) {
    cairo_t* cr = cairo_create(surface.get());
    Matrix toBox = e.m;
    // Moves the origin to the box's corner: with the area at 100 and the box at 9, output pixel
    // 109 lands in column 0.
    toBox.tx -= area.x + box.x, toBox.ty -= area.y + box.y;
    drawn = svg.renderOnto(cr, toBox, box.w, box.h);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    if (drawn && !e.ct.identity()) Rasterizer::applyColorTransform(surface.get(), e.ct, false);
  }
  // The surface borrows the texture's memory, so it has to go before the pixels are rewritten and
  // unlocked.
  surface.reset();
  if (drawn)
    for (int y = 0; y < box.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * pitch);
      for (int x = 0; x < box.w; ++x) row[x] = straightAlpha(row[x]);
    }
  SDL_UnlockTexture(e.texture);
  if (!drawn) return;
  e.from = box;
  e.at = {box.x + area.x, box.y + area.y, box.w, box.h};
}

void TurnedArt::endFrame() {
  for (auto it = arts_.begin(); it != arts_.end();) {
    auto& entries = it->second.entries;
    // Art drawn twice last frame and once in this one keeps its first entry and loses the second.
    for (std::size_t i = it->second.drawn; i < entries.size(); ++i)
      if (entries[i].texture) SDL_DestroyTexture(entries[i].texture);
    entries.resize(it->second.drawn);
    it->second.drawn = 0;
    // Erasing the art's record also drops its shared pointer, so the art may then be freed.
    it = entries.empty() ? arts_.erase(it) : std::next(it);
  }
}

}  // namespace glimmer
