#include "platform/sdl/StageRenderer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/Rasterizer.h"
#include "platform/symbols/SvgArt.h"

namespace glimmer {

namespace {

// Textures unused for this many frames drawn are let go; a large one (a
// screen, a picture) as soon as a frame is drawn without it, since a screen
// that leaves rarely comes back at once and the memory is better free.
constexpr long kEvictAfterFrames = 90;
constexpr std::size_t kLargeTexture = 256 * 1024;
// Past this many bytes of textures not in the frame, the least recently used
// go first: an animation that scales its art leaves a texture at every scale
// it passed through, which together outweigh the screen they decorate.
constexpr std::size_t kIdleBudget = 2 * 1024 * 1024;
// The pixels a batch of missing art may make at once: small pieces share the
// threads, a screen-sized one is made alone, so that its raster, librsvg's
// layers for it and its texture are not standing beside three more.
constexpr std::size_t kBatchBytes = 4 * 1024 * 1024;
// Past this many bytes of sharp zoom art let go in one frame, the rest goes
// in the next (freeing a 3x picture's texture costs some 5 ms).
constexpr std::size_t kDropZoomedBytes = 16 * 1024 * 1024;
// A text field that changes again within this many frames, three times
// running, is drawn by characters.
constexpr long kOftenFrames = 30;
constexpr int kOftenStreak = 2;

// A box blur of `radius` pixels run twice each way over opaque pixels.
void boxBlur(cairo_surface_t* surface, int radius) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  std::vector<std::uint32_t> line;
  auto pass = [&](int count, int length, int along, int across) {
    line.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < count; ++i) {
      std::uint32_t* at = px + static_cast<std::ptrdiff_t>(i) * across;
      for (int k = 0; k < length; ++k) line[k] = at[static_cast<std::ptrdiff_t>(k) * along];
      for (int k = 0; k < length; ++k) {
        unsigned sum[4] = {0, 0, 0, 0};
        int n = 0;
        for (int d = -radius; d <= radius; ++d) {
          const std::uint32_t v = line[std::clamp(k + d, 0, length - 1)];
          for (int c = 0; c < 4; ++c) sum[c] += (v >> (8 * c)) & 0xff;
          ++n;
        }
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= ((sum[c] + n / 2) / n) << (8 * c);
        at[static_cast<std::ptrdiff_t>(k) * along] = out;
      }
    }
  };
  for (int round = 0; round < 2; ++round) {
    pass(h, w, 1, stride);  // rows
    pass(w, h, stride, 1);  // columns
  }
  cairo_surface_mark_dirty(surface);
}

std::uint64_t colorKeyOf(const ColorTransform& ct) {
  if (ct.identity()) return 0;
  std::uint64_t h = 1469598103934665603ull;
  for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.redOffset,
                   ct.greenOffset, ct.blueOffset, ct.alphaOffset}) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h | 1;
}

// `opaqueFormat` is the format opaque pixels are kept in: the same bytes
// with the alpha left unread.
SDL_Texture* toTexture(SDL_Renderer* r, const TexturePixels& px, Uint32 opaqueFormat) {
  if (!px.pixels()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, px.opaque ? opaqueFormat : Uint32{SDL_PIXELFORMAT_ARGB8888},
                                     SDL_TEXTUREACCESS_STATIC, px.width, px.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.pixels(), px.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer) : renderer_(renderer), turned_(renderer) {
  // Opaque art (a screen's backdrop, a level's pictures) is most of what a
  // frame copies. Kept in the window's own format, when that is ours without
  // the alpha, the software renderer copies it row by row instead of
  // converting every pixel (with the fill that an opaque backdrop spares,
  // steady play's median frame went from 2.3 to 1.4 ms under Xvfb).
  SDL_Window* w = SDL_RenderGetWindow(renderer);
  if (w && SDL_GetWindowPixelFormat(w) == SDL_PIXELFORMAT_RGB888)
    opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

StageRenderer::~StageRenderer() {
  for (auto& [k, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [k, e] : glyphs_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  if (margins_.texture) SDL_DestroyTexture(margins_.texture);
  for (auto& d : sharpened_)
    if (d.texture) SDL_DestroyTexture(d.texture);
}

bool StageRenderer::keyOf(const DisplayObject& leaf, double scale, const ColorTransform& ct,
                          Key& key, std::shared_ptr<const void>& keep, bool& perObject) {
  key = Key{&leaf, 0, scale, colorKeyOf(ct)};
  perObject = true;
  if (auto* g = dynamic_cast<const Graphic*>(&leaf)) {
    // Art is shared by every instance of a symbol: one texture serves them all.
    key.source = g->art().get();
    keep = g->art();
    perObject = false;
  } else if (auto* t = dynamic_cast<const TextField*>(&leaf)) {
    key.version = t->version() ^ (static_cast<std::uint64_t>(t->multiline) << 63);
  } else if (auto* s = dynamic_cast<const Shape*>(&leaf)) {
    key.version = s->graphics().version();
  } else {
    return false;  // hit areas and the like draw nothing
  }
  return true;
}

void StageRenderer::fill(Entry& e, const MadePixels& made) {
  if (!made.raster) return;
  e.texture = toTexture(renderer_, made.pixels, opaqueFormat_);
  place(e, made);
}

void StageRenderer::place(Entry& e, const MadePixels& made) {
  if (!made.raster) return;
  const Raster& raster = *made.raster;
  const TexturePixels& px = made.pixels;
  e.opaque = px.opaque;
  e.bytes = px.bytes();
  if (auto* s = px.surface.get())  // the raster goes once its texture is made
    freedBytes_ += static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
                   static_cast<std::size_t>(cairo_image_surface_get_height(s));
  double k = raster.scale > 0 ? 1 / raster.scale : 1;
  e.local = {raster.local.x + px.left * k, raster.local.y + px.top * k, px.width * k,
             px.height * k};
  e.placement.scale = raster.scale;
  e.placement.local = e.local;
  e.placement.left = raster.left + px.left;
  e.placement.top = raster.top + px.top;
  ++made_;
}

StageRenderer::Entry* StageRenderer::texture(const DisplayObject& leaf, double scale,
                                             const ColorTransform& ct) {
  Key key;
  std::shared_ptr<const void> keep;
  bool perObject = true;
  if (!keyOf(leaf, scale, ct, key, keep, perObject)) return nullptr;
  auto it = cache_.find(key);
  if (it != cache_.end() && perObject) {
    auto owner = it->second.owner.lock();
    if (owner.get() != &leaf) {  // a new object at a freed address
      drop(it);
      it = cache_.end();
    }
  }
  if (it == cache_.end()) {
    if (auto* t = dynamic_cast<const TextField*>(&leaf))
      fontsUsed_.insert({t->format().font, t->format().size * scale, t->format().bold});
    Entry e;
    e.keepSource = keep;
    if (perObject) e.owner = leaf.weak_from_this();
    fill(e, asTexturePixels(Rasterizer::rasterize(leaf, scale), ct));
    it = store(key, std::move(e));
  }
  it->second.lastUsed = frame_;
  it->second.ahead = false;
  return &it->second;
}

void StageRenderer::collect(const DisplayObject& o, const Matrix& parentToPx, ColorTransform ct,
                            double alpha, std::vector<Item>& out, std::optional<Rect> clip) {
  if (!o.visible || o.alpha <= 0) return;
  if (o.clip) {
    Rect own = parentToPx.mapRect(*o.clip);
    if (clip) {
      const double l = std::max(own.x, clip->x), t = std::max(own.y, clip->y);
      own = {l, t, std::min(own.right(), clip->right()) - l,
             std::min(own.bottom(), clip->bottom()) - t};
    }
    if (own.empty()) return;
    clip = own;
  }
  Matrix m = parentToPx * o.localMatrix();
  ct = o.colorTransform.concat(ct);
  alpha *= o.alpha;
  if (auto* b = dynamic_cast<const Button*>(&o); b && b->pressed && b->enabled) {
    ColorTransform press;  // a pressed button darkens slightly
    press.redMultiplier = press.greenMultiplier = press.blueMultiplier = 0.85;
    ct = press.concat(ct);
  }
  if (auto* c = dynamic_cast<const Container*>(&o)) {
    for (const auto& k : c->children()) collect(*k, m, ct, alpha, out, clip);
    return;
  }
  double a = std::clamp(alpha * ct.alphaMultiplier, 0.0, 1.0);
  if (a <= 0) return;
  // A leaf wholly outside its clip (a patch panned out of view) is not made at all.
  if (clip)
    if (auto own = o.contentBounds(); own && !m.mapRect(*own).intersects(*clip)) return;
  ColorTransform baked = ct;
  baked.alphaMultiplier = 1;
  out.push_back({&o, m, baked, a, false, clip, std::nullopt});
}

void StageRenderer::rasterizeMissing() {
  struct Missing {
    Key key;
    std::shared_ptr<const void> keep;
    const DisplayObject* leaf;
    double scale;
    ColorTransform ct;
    MadePixels made;
  };
  std::vector<Missing> missing;
  std::set<Key> seen;
  std::vector<const SvgArt*> arts;
  std::set<const SvgArt*> artsSeen;
  for (const Item& item : plan_) {
    auto* g = dynamic_cast<const Graphic*>(item.leaf);
    if (!g) continue;            // texts and shapes are quick: made as they are drawn
    if (item.turned) continue;   // made at its angle as it is drawn
    if (item.standIn) continue;  // made on the workers
    double scale = scaleOf(item);
    Missing m{};
    bool perObject = false;
    if (!keyOf(*item.leaf, scale, item.baked, m.key, m.keep, perObject)) continue;
    if (cache_.count(m.key) || aheadKeys_.count(m.key) || !seen.insert(m.key).second) continue;
    m.leaf = item.leaf, m.scale = scale, m.ct = item.baked;
    missing.push_back(std::move(m));
    if (auto* svg = dynamic_cast<const SvgArt*>(g->art().get()); svg && artsSeen.insert(svg).second)
      arts.push_back(svg);
  }
  if (missing.size() < 2) return;  // nothing to share out
  // Each piece of art measured once, then every raster made, both spread over
  // the pool; the frame waits for them as it would have made them itself.
  pool_.run(arts.size(), [&](std::size_t i) { (void)arts[i]->bounds(); });
  // A few at a time, each batch made into textures before the next: no more
  // rasters stand in memory at once than there are threads to make them, and
  // no more pixels than kBatchBytes unless a single piece is larger.
  auto bytesOf = [](const Missing& m) -> std::size_t {
    auto* g = static_cast<const Graphic*>(m.leaf);
    auto* svg = dynamic_cast<const SvgArt*>(g->art().get());
    if (!svg) return 0;
    Rect b = svg->bounds();
    return static_cast<std::size_t>(std::max(0.0, b.width * m.scale + 2) *
                                    std::max(0.0, b.height * m.scale + 2) * 4);
  };
  const std::size_t threads = pool_.threads();
  for (std::size_t from = 0, n = 0; from < missing.size(); from += n) {
    std::size_t bytes = bytesOf(missing[from]);
    n = 1;
    while (from + n < missing.size() && n < threads) {
      std::size_t more = bytesOf(missing[from + n]);
      if (bytes + more > kBatchBytes) break;
      bytes += more;
      ++n;
    }
    pool_.run(n, [&](std::size_t i) {
      Missing& m = missing[from + i];
      m.made = asTexturePixels(Rasterizer::rasterize(*m.leaf, m.scale), m.ct);
    });
    for (std::size_t i = from; i < from + n; ++i)
      keepMade(missing[i].key, missing[i].keep, std::exchange(missing[i].made, {}));
  }
}

StageRenderer::Prepared StageRenderer::prepare(const DisplayObject& screen, double outputScale,
                                               unsigned threads) {
  Prepared out = plan(screen, outputScale);
  make(out, threads);
  return out;
}

StageRenderer::Prepared StageRenderer::plan(const DisplayObject& screen, double outputScale) {
  Prepared out;
  if (!(outputScale > 0)) return out;
  std::vector<Item> items;
  collect(screen, Matrix{outputScale, 0, 0, outputScale, 0, 0}, ColorTransform{}, 1, items);
  std::set<Key> seen;
  for (const Item& item : items) {
    auto* g = dynamic_cast<const Graphic*>(item.leaf);
    if (!g) continue;  // texts and shapes: made as drawn
    auto piece = std::make_shared<Prepared::Piece>();
    bool perObject = false;
    piece->scale = Rasterizer::rasterScale(item.m, outputScale);
    if (!keyOf(*item.leaf, piece->scale, item.baked, piece->key, piece->keep, perObject)) continue;
    if (perObject || !seen.insert(piece->key).second) continue;
    piece->leaf = item.leaf, piece->ct = item.baked;
    if (auto* svg = dynamic_cast<const SvgArt*>(g->art().get())) piece->artHash = svg->hash();
    out.pieces_.push_back(std::move(piece));
  }
  return out;
}

void StageRenderer::make(Prepared& prepared, unsigned threads) {
  // Each piece measured as it is drawn: art measures itself once, whichever
  // thread asks first, so the longest piece sets the pace, not the longest
  // measure and the longest drawing added.
  WorkPool pool(threads > 1 ? threads - 1 : 0);
  pool.run(prepared.pieces_.size(), [&](std::size_t i) {
    Prepared::Piece& p = *prepared.pieces_[i];
    if (!p.leaf) return;  // read back
    p.made = asTexturePixels(Rasterizer::rasterize(*p.leaf, p.scale), p.ct);
    p.leaf = nullptr;  // the screen may go once this returns
  });
}

void StageRenderer::adopt(Prepared prepared) {
  // Unused by the next frame drawn, a large one goes at once: the guess was wrong.
  // The pixels are shared, not moved: a copy of the pieces may still be
  // reading them (to keep them in a file).
  for (const auto& piece : prepared.pieces_)
    if (!cache_.count(piece->key)) keepMade(piece->key, piece->keep, piece->made);
}

void StageRenderer::keepMade(const Key& key, std::shared_ptr<const void> keep, MadePixels made,
                             bool ahead) {
  Entry e;
  e.keepSource = std::move(keep);
  fill(e, made);
  e.lastUsed = frame_;
  e.ahead = ahead;
  store(key, std::move(e));
}

void StageRenderer::dropLapsed() {
  auto lapsed = [this](const auto& entry) {
    return entry.second.ahead && !announcedKeys_.count(entry.first);
  };
  if (std::none_of(cache_.begin(), cache_.end(), lapsed)) return;
  // What the frame shows stays, whether it was announced or not.
  std::set<Key> shown;
  for (const Item& item : plan_) {
    Key key;
    std::shared_ptr<const void> keep;
    bool perObject = false;
    if (keyOf(*item.leaf, scaleOf(item), item.baked, key, keep, perObject)) shown.insert(key);
  }
  for (auto it = cache_.begin(); it != cache_.end();)
    it = lapsed(*it) && !shown.count(it->first) ? drop(it) : std::next(it);
}

void StageRenderer::prepareAhead(const Stage& stage, const Matrix& designToPx) {
  for (auto& d : worker_.takeDone()) {
    auto it = ahead_.find(d.tag);
    if (it == ahead_.end()) continue;
    auto [key, keep] = std::move(it->second);
    ahead_.erase(it);
    aheadKeys_.erase(key);
    if (cache_.count(key)) continue;  // shown, and so drawn, meanwhile
    keepMade(key, std::move(keep), std::move(d.made), true);
  }
  auto announced = stage.announced();
  announcedKeys_.clear();
  textsAhead_.clear();
  if (announced.empty()) return;
  std::vector<Item> items;
  for (const auto& [object, parentOnStage] : announced)
    collect(*object, designToPx * parentOnStage, ColorTransform{}, 1, items);
  // The worker measures as well as draws (art measures itself once, whoever
  // asks first): measured here, a screen's texts cost its frames 5-12 ms.
  for (const Item& item : items) {
    if (auto* t = dynamic_cast<const TextField*>(item.leaf)) {
      const double px = t->format().size * Rasterizer::rasterScale(item.m, outputScale_);
      if (!fontsUsed_.count({t->format().font, px, t->format().bold}))
        textsAhead_.emplace_back(t->weak_from_this(),
                                 Rasterizer::rasterScale(item.m, outputScale_));
      continue;
    }
    // Art is what takes long; a text or a shape is made quickly when shown.
    auto* g = dynamic_cast<const Graphic*>(item.leaf);
    if (!g || turned_.takes(*item.leaf, item.m)) continue;
    double scale = scaleOf(item);
    Key key;
    std::shared_ptr<const void> keep;
    bool perObject = false;
    if (!keyOf(*item.leaf, scale, item.baked, key, keep, perObject)) continue;
    if (auto it = cache_.find(key); it != cache_.end()) {
      announcedKeys_.insert(key);  // kept while the announcement lasts
      continue;
    }
    if (aheadKeys_.count(key)) continue;
    std::uint64_t tag = ++nextTag_;
    ahead_.emplace(tag, std::make_pair(key, keep));
    aheadKeys_.insert(key);
    worker_.submit({tag, item.leaf->shared_from_this(), scale, item.baked, {}});
  }
}

void StageRenderer::warmText() {
  while (!textsAhead_.empty()) {
    auto [weak, scale] = textsAhead_.back();
    textsAhead_.pop_back();
    auto leaf = weak.lock();
    auto* t = dynamic_cast<const TextField*>(leaf.get());
    if (!t) continue;
    // Its pixels are not kept: a text's texture belongs to the field shown.
    if (fontsUsed_.insert({t->format().font, t->format().size * scale, t->format().bold}).second) {
      (void)Rasterizer::rasterize(*t, scale);
      ++warmed_;
      return;
    }
  }
}

std::uint64_t StageRenderer::digest(const Stage& stage) const {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  auto mixValue = [&mix](const auto& v) { mix(&v, sizeof v); };
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  mixValue(ow), mixValue(oh), mixValue(bars_);
  const DisplayObject* margins = stage.marginArt().get();
  mixValue(margins);
  mixValue(stage.showsMargins());
  Letterbox lb = stage.letterbox();
  mixValue(lb.scale), mixValue(lb.offsetX), mixValue(lb.offsetY);
  for (const Item& it : plan_) {
    // What the leaf draws: its art, or the version of its text or shape.
    const void* source = it.leaf;
    std::uint64_t version = 0;
    if (auto* g = dynamic_cast<const Graphic*>(it.leaf)) source = g->art().get();
    if (auto* t = dynamic_cast<const TextField*>(it.leaf))
      version = t->version() ^ (static_cast<std::uint64_t>(t->multiline) << 63);
    if (auto* sh = dynamic_cast<const Shape*>(it.leaf)) version = sh->graphics().version();
    mixValue(it.leaf), mixValue(source), mixValue(version);
    for (double v : {it.m.a, it.m.b, it.m.c, it.m.d, it.m.tx, it.m.ty, it.alpha}) mixValue(v);
    mixValue(colorKeyOf(it.baked));
    if (it.clip)
      for (double v : {it.clip->x, it.clip->y, it.clip->width, it.clip->height}) mixValue(v);
  }
  return h | 1;
}

bool StageRenderer::changesOften(const TextField& t) {
  auto [it, added] = texts_.try_emplace(&t);
  TextChanges& c = it->second;
  if (added || c.owner.lock().get() != &t) {  // new, or a new field at a freed address
    c = TextChanges{};
    c.owner = t.weak_from_this();
    c.version = t.version();
    c.changedAt = frame_;
    return false;
  }
  if (c.version != t.version()) {
    c.streak = frame_ - c.changedAt <= kOftenFrames ? c.streak + 1 : 0;
    c.version = t.version();
    c.changedAt = frame_;
  }
  return c.streak >= kOftenStreak;
}

StageRenderer::Entry* StageRenderer::character(const TextFormat& f, const TextPiece& piece,
                                               double scale, const ColorTransform& ct) {
  GlyphKey key{f, piece.character, scale, colorKeyOf(ct)};
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    Entry e;
    fill(e, asTexturePixels(Rasterizer::rasterizeCharacter(f, piece.character, scale), ct));
    it = glyphs_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

bool StageRenderer::drawPieces(const TextField& t, const Item& item, double scale) {
  Raster grid;
  grid.scale = scale;
  auto origin = Rasterizer::pixelSpot(item.m, grid);
  if (!origin) return false;  // turned, mirrored or between scales: drawn whole
  TextChanges& c = texts_[&t];
  if (c.piecesVersion != t.version() || c.piecesScale != scale) {
    c.pieces = Rasterizer::textPieces(t, scale);
    c.piecesVersion = t.version();
    c.piecesScale = scale;
  }
  if (c.pieces.empty()) return false;
  const auto alphaMod = static_cast<Uint8>(std::lround(item.alpha * 255));
  for (const TextPiece& p : c.pieces) {
    Entry* e = character(t.format(), p, scale, item.baked);
    if (!e->texture) continue;
    int tw = 0, th = 0;
    SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
    SDL_Rect dst{origin->x + p.x + e->placement.left, origin->y + p.y + e->placement.top, tw, th};
    SDL_SetTextureAlphaMod(e->texture, alphaMod);
    SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
  }
  return true;
}

void StageRenderer::drawLeaf(const Item& item) {
  const DisplayObject& o = *item.leaf;
  const Matrix& m = item.m;
  const double a = item.alpha;
  const double scale = scaleOf(item);
  if (auto* t = dynamic_cast<const TextField*>(&o); t && changesOften(*t))
    if (drawPieces(*t, item, scale)) return;
  if (item.turned) {
    turned_.draw(o, m, item.baked, a);
    return;
  }
  Entry* e = nullptr;
  if (item.standIn) {
    if (auto it = cache_.find(*item.standIn); it != cache_.end()) e = &it->second;
  } else {
    e = texture(o, scale, item.baked);
  }
  if (!e || !e->texture) return;
  // Standing in for a few frames, a picture is stretched coarsely where
  // smoothing would cost the frame; drawn as itself again, as it was.
  if (item.standIn && software_ && !e->ownMode) {
    SDL_ScaleMode own = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(e->texture, &own);
    e->ownMode = own;
    SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeNearest);
  } else if (!item.standIn && e->ownMode) {
    SDL_SetTextureScaleMode(e->texture, *std::exchange(e->ownMode, std::nullopt));
  }
  SDL_SetTextureAlphaMod(e->texture, static_cast<Uint8>(std::lround(a * 255)));
  // An opaque picture drawn at full alpha is a copy, not a blend: in the
  // software renderer that is what keeps full-screen pictures cheap.
  SDL_SetTextureBlendMode(e->texture,
                          e->opaque && a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Rect& l = e->local;
  if (auto spot = Rasterizer::pixelSpot(m, e->placement)) {
    int tw = 0, th = 0;
    SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
    SDL_Rect dst{spot->x, spot->y, tw, th};
    SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
    return;
  }
  if (std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9) {
    double x0 = m.a * l.x + m.tx, y0 = m.d * l.y + m.ty;
    double w = m.a * l.width, h = m.d * l.height;
    int flip = SDL_FLIP_NONE;
    if (w < 0) x0 += w, w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) y0 += h, h = -h, flip |= SDL_FLIP_VERTICAL;
    int tw = 0, th = 0;
    SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
    // At the texture's own size, land on whole pixels so art stays crisp.
    if (std::fabs(w - tw) < 0.5 && std::fabs(h - th) < 0.5) {
      x0 = std::round(x0), y0 = std::round(y0), w = tw, h = th;
    }
    if (item.clip && flip == SDL_FLIP_NONE && (w != tw || h != th)) {
      // Stretched behind a clip (a zoomed picture), only the texels that show
      // are copied: SDL stretches art that overhangs the window whole first.
      const double kx = w / tw, ky = h / th;
      const double vx0 = std::max<double>(x0, clipNow_.x), vy0 = std::max<double>(y0, clipNow_.y);
      const double vx1 = std::min<double>(x0 + w, clipNow_.x + clipNow_.w),
                   vy1 = std::min<double>(y0 + h, clipNow_.y + clipNow_.h);
      if (vx1 <= vx0 || vy1 <= vy0) return;
      const int sx0 = std::clamp(static_cast<int>(std::floor((vx0 - x0) / kx)), 0, tw),
                sy0 = std::clamp(static_cast<int>(std::floor((vy0 - y0) / ky)), 0, th),
                sx1 = std::clamp(static_cast<int>(std::ceil((vx1 - x0) / kx)), 0, tw),
                sy1 = std::clamp(static_cast<int>(std::ceil((vy1 - y0) / ky)), 0, th);
      const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
      const SDL_FRect part{static_cast<float>(x0 + sx0 * kx), static_cast<float>(y0 + sy0 * ky),
                           static_cast<float>(src.w * kx), static_cast<float>(src.h * ky)};
      SDL_RenderCopyF(renderer_, e->texture, &src, &part);
      return;
    }
    SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                  static_cast<float>(h)};
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, 0, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    return;
  }
  double sx = std::hypot(m.a, m.b), sy = (m.a * m.d - m.b * m.c) / std::max(sx, 1e-12);
  double angle = std::atan2(m.b, m.a) * 180 / M_PI;
  Point c = m.apply(l.center());
  double w = l.width * sx, h = l.height * std::fabs(sy);
  SDL_FRect dst{static_cast<float>(c.x - w / 2), static_cast<float>(c.y - h / 2),
                static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, angle, nullptr,
                    sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void StageRenderer::evict() {
  for (auto it = glyphs_.begin(); it != glyphs_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = glyphs_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(texts_, [](const auto& t) { return t.second.owner.expired(); });
  std::size_t zoomedBytes = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    bool dead = !it->second.keepSource && it->second.owner.expired();
    bool idle =
        it->second.lastUsed < frame_ && !announcedKeys_.count(it->first) &&
        (it->second.bytes >= kLargeTexture || frame_ - it->second.lastUsed > kEvictAfterFrames);
    if (idle && it->second.zoomed && it->second.bytes >= kLargeTexture) {
      if (zoomedBytes > 0 && zoomedBytes + it->second.bytes > kDropZoomedBytes) {
        lastPlan_ = 0;  // a frame more, soon, to let go of the rest
        ++it;
        continue;
      }
      zoomedBytes += it->second.bytes;
    }
    if (dead || idle) {
      it = drop(it);
    } else {
      ++it;
    }
  }
  std::vector<std::map<Key, Entry>::iterator> unused;
  std::size_t unusedBytes = 0;
  for (auto it = cache_.begin(); it != cache_.end(); ++it)
    if (it->second.lastUsed < frame_ && !announcedKeys_.count(it->first)) {
      unused.push_back(it);
      unusedBytes += it->second.bytes;
    }
  if (unusedBytes <= kIdleBudget) return;
  std::sort(unused.begin(), unused.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : unused) {
    if (unusedBytes <= kIdleBudget) break;
    unusedBytes -= it->second.bytes;
    drop(it);
  }
}

std::map<StageRenderer::Key, StageRenderer::Entry>::iterator StageRenderer::store(const Key& key,
                                                                                  Entry&& e) {
  const std::size_t bytes = e.bytes;
  auto [it, added] = cache_.try_emplace(key, std::move(e));
  if (added) bytes_ += bytes, mostBytes_ = std::max(mostBytes_, bytes_);
  return it;
}

std::map<StageRenderer::Key, StageRenderer::Entry>::iterator StageRenderer::drop(
    std::map<Key, Entry>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  freedBytes_ += it->second.bytes;
  return cache_.erase(it);
}

void StageRenderer::markPlanUsed() {
  for (const Item& item : plan_) {
    if (item.turned) continue;  // its upright texture is not drawn
    Key key;
    std::shared_ptr<const void> keep;
    bool perObject = false;
    const double scale = scaleOf(item);
    if (!keyOf(*item.leaf, scale, item.baked, key, keep, perObject)) continue;
    if (auto it = cache_.find(key); it != cache_.end()) it->second.lastUsed = frame_;
    if (item.standIn)
      if (auto it = cache_.find(*item.standIn); it != cache_.end()) it->second.lastUsed = frame_;
  }
}

bool StageRenderer::draw(const Stage& stage) {
  Letterbox lb = stage.letterbox();
  outputScale_ = lb.scale;
  SDL_Rect clip{static_cast<int>(std::lround(lb.offsetX)),
                static_cast<int>(std::lround(lb.offsetY)),
                static_cast<int>(std::lround(Stage::kDesignWidth * lb.scale)),
                static_cast<int>(std::lround(Stage::kDesignHeight * lb.scale))};
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const bool bars = clip.x > 0 || clip.y > 0 || clip.w < ow || clip.h < oh;
  // A screen laid out for the output's width draws beyond the stage, over the
  // margin art; anything else is cut at the stage's edge.
  SDL_Rect view = clip;
  if (stage.showsMargins()) {
    const Rect shown = stage.shownArea();
    const Point from = lb.toOutput({shown.x, shown.y}),
                to = lb.toOutput({shown.right(), shown.bottom()});
    const int x0 = std::max(0, static_cast<int>(std::lround(from.x))),
              y0 = std::max(0, static_cast<int>(std::lround(from.y)));
    view = {x0, y0, std::min(ow, static_cast<int>(std::lround(to.x))) - x0,
            std::min(oh, static_cast<int>(std::lround(to.y))) - y0};
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  const Matrix designToPx{lb.scale, 0, 0, lb.scale, lb.offsetX, lb.offsetY};
  takeSharpened();
  prepareAhead(stage, designToPx);
  plan_.clear();
  for (const auto& k : stage.children()) collect(*k, designToPx, ColorTransform{}, 1, plan_);
  for (Item& item : plan_) item.turned = turned_.takes(*item.leaf, item.m);
  dropLapsed();
  std::uint64_t d = digest(stage);
  if (d == lastPlan_) {
    fillSharpened(start);
    warmText();
    return false;
  }
  lastPlan_ = d;
  ++frame_;
  chooseStandIns();
  // What the last screen showed and this frame does not is let go before the
  // new screen's art is made, so the two screens never stand at once.
  markPlanUsed();
  evict();
  rasterizeMissing();
  if (bars) drawBars(stage, ow, oh, clip);
  // A screen laid out for the whole output lies on the margin art, which
  // shows wherever it leaves the stage bare (around pictures made smaller).
  drawStage(clip, view, !(bars && stage.showsMargins()));
  turned_.endFrame();
  fillSharpened(start);
  return true;
}

bool StageRenderer::coversOpaque(const Item& item, const SDL_Rect& area) {
  if (item.alpha < 1 || !dynamic_cast<const Graphic*>(item.leaf)) return false;
  if (item.turned || item.clip) return false;
  Entry* e = texture(*item.leaf, scaleOf(item), item.baked);
  if (!e || !e->texture || !e->opaque) return false;
  auto spot = Rasterizer::pixelSpot(item.m, e->placement);
  if (!spot) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(e->texture, nullptr, nullptr, &tw, &th);
  return spot->x <= area.x && spot->y <= area.y && spot->x + tw >= area.x + area.w &&
         spot->y + th >= area.y + area.h;
}

void StageRenderer::drawStage(const SDL_Rect& area, const SDL_Rect& view, bool ground) {
  SDL_RenderSetClipRect(renderer_, &view);
  // The stage is white where nothing is drawn; a screen's opaque backdrop
  // over all of it spares filling it first.
  if (ground && (plan_.empty() || !coversOpaque(plan_.front(), area))) {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer_, &area);
  }
  // A leaf draws within the view (the stage, or with it the margins a wide
  // screen shows), a clipped one within its clip as well; the clip is set
  // only where it changes between leaves.
  const std::optional<Rect>* current = nullptr;
  bool shut = false;  // the current clip lies outside the view
  for (const Item& item : plan_) {
    if (!current || *current != item.clip) {
      current = &item.clip;
      SDL_Rect at = view;
      if (item.clip) {
        const Rect& c = *item.clip;
        const int l = std::max(view.x, static_cast<int>(std::lround(c.x)));
        const int t = std::max(view.y, static_cast<int>(std::lround(c.y)));
        const int r = std::min(view.x + view.w, static_cast<int>(std::lround(c.right())));
        const int b = std::min(view.y + view.h, static_cast<int>(std::lround(c.bottom())));
        at = {l, t, r - l, b - t};
      }
      shut = at.w <= 0 || at.h <= 0;
      if (!shut) SDL_RenderSetClipRect(renderer_, &at);
      clipNow_ = at;
    }
    if (!shut) drawLeaf(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void StageRenderer::drawBars(const Stage& stage, int ow, int oh, const SDL_Rect& stageArea) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const auto& art = stage.marginArt();
  if (bars_ != Bars::MarginArt || !art) return;
  if (art != margins_.art || ow != margins_.w || oh != margins_.h) makeMargins(art, ow, oh);
  if (!margins_.texture) return;
  const SDL_Rect s = stage.showsMargins() ? SDL_Rect{0, 0, 0, 0} : stageArea;
  const SDL_Rect around[] = {{0, 0, s.x, oh},
                             {s.x + s.w, 0, ow - s.x - s.w, oh},
                             {s.x, 0, s.w, s.y},
                             {s.x, s.y + s.h, s.w, oh - s.y - s.h}};
  for (const SDL_Rect& bar : around) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_RenderSetClipRect(renderer_, &bar);
    SDL_RenderCopy(renderer_, margins_.texture, nullptr, &margins_.to);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void StageRenderer::makeMargins(const std::shared_ptr<const DisplayObject>& art, int ow, int oh) {
  if (margins_.texture) SDL_DestroyTexture(margins_.texture);
  margins_ = {art, ow, oh, nullptr, {}};
  auto own = art->getBounds();
  if (!own) return;
  // The art as it stands on the stage: what strays beyond (a glow over the
  // sky's edge) is left out, or its bare rim would show as a dark strip
  // along the output's edge once the art is scaled to cover it.
  const Rect placed = art->localMatrix().mapRect(*own);
  const double x0 = std::max(placed.x, 0.0), y0 = std::max(placed.y, 0.0);
  const double x1 = std::min(placed.right(), Stage::kDesignWidth),
               y1 = std::min(placed.bottom(), Stage::kDesignHeight);
  const auto bounds = std::optional<Rect>(Rect{x0, y0, x1 - x0, y1 - y0});
  if (!(bounds->width > 0) || !(bounds->height > 0)) return;
  // Scaled to cover the whole output, centred on it. Drawn at an eighth of
  // that and stretched back with smoothing, then blurred: a soft, dim
  // surround that reads as backdrop and costs a few hundred pixels across.
  const double cover = std::max(ow / bounds->width, oh / bounds->height);
  constexpr double kSoften = 8;
  CompositeOptions o;
  o.scale = cover / kSoften;
  o.background = 0;
  CairoSurface small = OffscreenCompositor::render(*art, *bounds, o);
  if (!small) return;
  const int w = cairo_image_surface_get_width(small.get()),
            h = cairo_image_surface_get_height(small.get());
  if (w < 1 || h < 1) return;
  boxBlur(small.get(), 2);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return;
  SDL_UpdateTexture(t, nullptr, cairo_image_surface_get_data(small.get()),
                    cairo_image_surface_get_stride(small.get()));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Dimmed, so the eye stays on the stage.
  SDL_SetTextureColorMod(t, 150, 150, 150);
  const double tw = bounds->width * cover, th = bounds->height * cover;
  margins_.texture = t;
  margins_.to = {static_cast<int>(std::lround((ow - tw) / 2)),
                 static_cast<int>(std::lround((oh - th) / 2)), static_cast<int>(std::ceil(tw)),
                 static_cast<int>(std::ceil(th))};
}

}  // namespace glimmer
