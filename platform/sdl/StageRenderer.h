#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sdl/RasterWorker.h"
#include "platform/sdl/TurnedArt.h"
#include "platform/sdl/WorkPool.h"
#include "platform/symbols/Rasterizer.h"

namespace glimmer {

// Draws the display tree into an SDL renderer, letterboxed at the output's
// pixel size; the bars beside the stage show the stage's margin art, blurred
// and dimmed (or stay black), and when the stage shows its margins, what
// stands there on the display tree over that art. Leaves are rasterised once per scale (and colour
// transform) into textures that are reused while they stay in use; a text field or a shape gets a
// new texture only when its version changes; a one-line text field whose text keeps changing (a
// clock) is drawn a character at a time from textures kept per character. A frame that would show
// exactly what the last one showed is not drawn at all.
// Art seen through a clip moves and scales behind it (a zoomed picture): at a
// scale it has no raster for, it (and art or a shape that has just come out
// from behind a clip) is drawn at once from its raster at another scale, stretched, while
// the workers make the sharp ones, which all come in together in one frame
// when the last is done.
class StageRenderer {
 public:
  explicit StageRenderer(SDL_Renderer* renderer);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // What the bars beside the stage show when the output's shape differs from the stage's.
  enum class Bars { MarginArt, Black };
  void setBars(Bars b) { bars_ = b; }

  // Draws the stage and the bars, unless every leaf would land where it did
  // in the last frame drawn, as it was then, in an output of the same size;
  // whether it drew (and so whether there is anything to present).
  bool draw(const Stage& stage);
  // The next draw draws whatever it finds: the window lost its pixels.
  void invalidate() { lastPlan_ = 0; }
  // Whether art drawn stretched waits for its sharp raster: a draw soon will show it.
  bool sharpening() const { return !sharpening_.empty() || !sharpened_.empty(); }

  // The art of a screen rasterised before the window that shows it exists
  // (on `threads` threads, the caller's among them), at the scale it will
  // have when the screen stands on the stage at its own size and the
  // stage's letterbox scale is `outputScale`. It touches only `screen` and
  // the art in it. adopt() makes them textures, so the first frame showing
  // the screen has nothing left to draw; a guess that proves wrong (the
  // window came out another size) costs the time it took and no more.
  class Prepared {
   public:
    std::size_t size() const { return pieces_.size(); }
    // Whether every piece has its pixels, made or read back.
    bool ready() const;
    // The pixels, each piece with a hash of the art it was made from, its
    // scale and its colour, for read() in a later run; false when the
    // pieces are not ready or not all art can be hashed.
    bool write(std::ostream& out) const;
    // Takes pixels that write() gave for these very pieces (the same art,
    // scale and colour, in the same order) instead of making them; false,
    // the pieces left unmade, when anything differs or the data is short.
    bool read(std::istream& in);

   private:
    friend class StageRenderer;
    struct Piece;
    std::vector<std::shared_ptr<Piece>> pieces_;
  };
  static Prepared prepare(const DisplayObject& screen, double outputScale, unsigned threads);
  // prepare() in two steps: the pieces the screen needs, then (unless they
  // were read back) their pixels.
  static Prepared plan(const DisplayObject& screen, double outputScale);
  static void make(Prepared& prepared, unsigned threads);
  void adopt(Prepared prepared);

  // Textures alive now, and textures made since the start: for tests and benchmarks.
  std::size_t cachedTextures() const { return cache_.size(); }
  std::uint64_t texturesMade() const { return made_; }
  // Announced texts laid out ahead to load their fonts, since the start.
  std::uint64_t textsLaidOutAhead() const { return warmed_; }
  // Bytes of the cached textures' pixels now, and the most that ever stood at once.
  std::size_t cachedBytes() const { return bytes_; }
  std::size_t mostCachedBytes() const { return mostBytes_; }
  // Bytes of pixels let go since the last call: textures dropped, and the
  // rasters freed once their textures were made.
  std::size_t takeFreedBytes() { return std::exchange(freedBytes_, 0); }
  const TurnedArt& turnedArt() const { return turned_; }

 private:
  struct Key {
    const void* source;
    std::uint64_t version;
    double scale;
    std::uint64_t colorKey;
    bool operator==(const Key&) const = default;
    bool operator<(const Key& o) const {
      return std::tie(source, version, scale, colorKey) <
             std::tie(o.source, o.version, o.scale, o.colorKey);
    }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // null: the leaf draws nothing at this scale
    Rect local;
    Raster placement;     // the raster's scale and pixel offset, trimmed; no pixels kept
    bool opaque = false;  // every pixel fully opaque
    std::shared_ptr<const void> keepSource;    // art kept alive so its address stays unique
    std::weak_ptr<const DisplayObject> owner;  // for per-object keys
    long lastUsed = 0;
    std::size_t bytes = 0;                 // of the texture's pixels
    bool ahead = false;                    // made for an announcement, not drawn since
    std::optional<SDL_ScaleMode> ownMode;  // while it is stretched coarsely in another's place
    bool zoomed = false;                   // sharp art made for a zoom
  };

  // One leaf as the frame shows it: where, in what colours, how opaque.
  struct Item {
    const DisplayObject* leaf;
    Matrix m;
    ColorTransform baked;  // without the alpha multiplier, which is `alpha`
    double alpha;
    bool turned = false;  // drawn by turned_, not from an upright texture; decided once a frame
    std::optional<Rect> clip;    // output pixels it may cover, from the clips of it and its parents
    std::optional<Key> standIn;  // the raster at another scale drawn stretched in its place
  };
  // The leaves a frame shows, back to front, and a digest of the frame.
  static void collect(const DisplayObject& o, const Matrix& parentToPx, ColorTransform ct,
                      double alpha, std::vector<Item>& out,
                      std::optional<Rect> clip = std::nullopt);
  std::uint64_t digest(const Stage& stage) const;
  void drawLeaf(const Item& item);
  // Whether a text field changes often enough to be drawn by characters.
  bool changesOften(const TextField& t);
  // Draws a text field by characters when it stands upright at its raster scale.
  bool drawPieces(const TextField& t, const Item& item, double scale);
  Entry* character(const TextFormat& f, const TextPiece& piece, double scale,
                   const ColorTransform& ct);
  Entry* texture(const DisplayObject& leaf, double scale, const ColorTransform& ct);
  // The cache key of a leaf's texture; false for what draws nothing.
  static bool keyOf(const DisplayObject& leaf, double scale, const ColorTransform& ct, Key& key,
                    std::shared_ptr<const void>& keep, bool& perObject);
  // The texture of what was made, if anything was.
  void fill(Entry& e, const MadePixels& made);
  // The rest of the entry: where the texture lands, and its bytes.
  void place(Entry& e, const MadePixels& made);
  // An entry for what was made (also nothing), stored as used in this frame.
  void keepMade(const Key& key, std::shared_ptr<const void> keep, MadePixels made,
                bool ahead = false);
  // Lets go of what was made for announcements that lapsed before it was
  // shown, drawn frame or not: a still screen would otherwise keep it.
  void dropLapsed();
  // Has the art of the stage's announced objects made on the worker, keeps
  // what is made while the announcement lasts, and takes in what is done.
  void prepareAhead(const Stage& stage, const Matrix& designToPx);
  // The scale a leaf of the frame is rasterised at.
  double scaleOf(const Item& item) const;
  // In a frame that draws nothing, lays out one announced text whose font
  // and size have not been laid out yet: a font's first use at a size costs
  // about a millisecond, which the frame showing the text would pay.
  void warmText();
  // Makes the textures of the plan's art that has none, several at once.
  void rasterizeMissing();
  // Clipped art with no raster at its scale but one at another: that one
  // stands in, and the sharp one is asked of the workers.
  void chooseStandIns();
  // Fills the textures of what the workers made, in what is left of the frame.
  void fillSharpened(Uint64 frameStart);
  // Takes in what the workers made for stood-in art, all at once when the last is filled.
  void takeSharpened();
  // The plan over the stage's pixels `area` (white where nothing is drawn,
  // unless `ground` is off), cut to `view`.
  void drawStage(const SDL_Rect& area, const SDL_Rect& view, bool ground = true);
  // Whether the leaf's texture is opaque and covers `area`, where it is drawn.
  bool coversOpaque(const Item& item, const SDL_Rect& area);
  // Black, and the margin art over the bars around the stage's pixels
  // `stageArea`, or over the whole output for a stage that shows its margins.
  void drawBars(const Stage& stage, int ow, int oh, const SDL_Rect& stageArea);
  void makeMargins(const std::shared_ptr<const DisplayObject>& art, int ow, int oh);
  void evict();
  void markPlanUsed();  // the cached textures of the frame's plan count as used in it
  std::map<Key, Entry>::iterator store(const Key& key, Entry&& e);
  std::map<Key, Entry>::iterator drop(std::map<Key, Entry>::iterator it);  // with its texture

  SDL_Renderer* renderer_;
  TurnedArt turned_;  // large art at an angle, on the software renderer
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;  // of opaque textures and the stage target
  bool software_ = false;   // smooth stretching costs a picture 14-20 ms a frame here
  SDL_Rect clipNow_{};      // output pixels the leaf being drawn may cover
  double outputScale_ = 1;  // the stage's letterbox scale in the frame being drawn
  Bars bars_ = Bars::MarginArt;
  // The margin art made for an output size: small, blurred, stretched over the output.
  struct Margins {
    std::shared_ptr<const DisplayObject> art;  // kept, so its address names it
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    SDL_Rect to{};
  } margins_;
  std::map<Key, Entry> cache_;
  std::vector<Item> plan_;
  // How often each text field has changed lately, and its pieces.
  struct TextChanges {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t version = 0;
    long changedAt = 0;
    int streak = 0;
    double piecesScale = 0;
    std::uint64_t piecesVersion = 0;
    std::vector<TextPiece> pieces;
  };
  std::map<const TextField*, TextChanges> texts_;
  struct GlyphKey {
    TextFormat format;
    std::string character;
    double scale;
    std::uint64_t colorKey;
    bool operator<(const GlyphKey& o) const {
      return std::tie(format.font, format.size, format.bold, format.color, character, scale,
                      colorKey) < std::tie(o.format.font, o.format.size, o.format.bold,
                                           o.format.color, o.character, o.scale, o.colorKey);
    }
  };
  std::map<GlyphKey, Entry> glyphs_;
  RasterWorker worker_;
  RasterWorker sharpener_{2};  // both pictures of a zoom at once
  // The latest job for each leaf: a newer scale drops one not yet begun.
  std::map<const DisplayObject*, std::uint64_t> latestSharp_;
  struct Sharpened {
    Key key;
    std::shared_ptr<const void> keep;
    std::weak_ptr<const DisplayObject> owner;  // for per-object keys
    MadePixels made;
    SDL_Texture* texture = nullptr;  // filled from the top
    int rows = 0;                    // of it filled
  };
  int starved_ = 0;                                // frames in a row that left no time to fill them
  std::map<std::uint64_t, Sharpened> sharpening_;  // by job
  std::vector<Sharpened> sharpened_;               // done, waiting for the rest
  std::set<const DisplayObject*> clippedBefore_;   // leaves under a clip in the last frame drawn
  WorkPool pool_{std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1)};
  std::uint64_t nextTag_ = 0;
  std::map<std::uint64_t, std::pair<Key, std::shared_ptr<const void>>> ahead_;  // by job
  std::set<Key> aheadKeys_;
  std::set<Key> announcedKeys_;  // made for an announcement that still lasts
  // Announced texts waiting for a frame that draws nothing, and the fonts
  // (family, size in pixels, weight) already laid out once.
  std::vector<std::pair<std::weak_ptr<const DisplayObject>, double>> textsAhead_;
  std::set<std::tuple<std::string, double, bool>> fontsUsed_;
  std::uint64_t warmed_ = 0;
  std::uint64_t lastPlan_ = 0;  // the digest of the frame drawn last; 0 before any
  long frame_ = 0;
  std::uint64_t made_ = 0;
  std::size_t bytes_ = 0, mostBytes_ = 0;  // of the textures in cache_, as they come and go
  std::size_t freedBytes_ = 0;
};

// A piece of a prepared screen: the art it shows, at what scale and colour,
// and once made (or read back) its pixels.
struct StageRenderer::Prepared::Piece {
  Key key;
  std::shared_ptr<const void> keep;
  const DisplayObject* leaf = nullptr;  // until its pixels are made or read
  double scale = 1;
  ColorTransform ct;
  std::uint64_t artHash = 0;  // of the art's text; 0 for art that has none
  MadePixels made;
};

}  // namespace glimmer
