#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/display/TextField.h"
#include "platform/sdl/StageRenderer.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// Two pictures and a patch written as the level generator writes them: each
// picture with its own origin, the patch cut to its area.
std::string picture(const char* car) {
  return std::string(
             "<rect x=\"0\" y=\"-400\" width=\"533\" height=\"800\" fill=\"#ffffff\"/>"
             "<rect x=\"0\" y=\"-400\" width=\"533\" height=\"300.3\" fill=\"#8fd0f0\"/>"
             "<rect x=\"0\" y=\"-99.7\" width=\"533\" height=\"499.7\" fill=\"#9ccf7a\"/>"
             "<path d=\"M0 -99.7 L180 -160.3 L533 -120.1 L533 -99.7 Z\" fill=\"#6fa85a\"/>"
             "<circle cx=\"250.3\" cy=\"-60.2\" r=\"18.4\" fill=\"") +
         car + "\"/>";
}

// The pixels of a 32-bit surface, row after row.
std::vector<std::uint32_t> pixelsOf(const SDL_Surface* s) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * s->w],
                static_cast<const unsigned char*>(s->pixels) + y * s->pitch, 4 * s->w);
  return out;
}

// A software renderer on a surface the size of the design stage at `scale`, and a stage for it.
struct ScaledOutput {
  explicit ScaledOutput(double scale)
      : w(static_cast<int>(std::lround(1066 * scale))),
        h(static_cast<int>(std::lround(800 * scale))),
        surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        stage(Stage::create(clock)) {
    stage->setOutputSize(w, h);
  }
  ~ScaledOutput() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  int w, h;
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  Clock clock;
  std::shared_ptr<Stage> stage;
};

const Rect kPatch{533 + 200, 400 - 131, 101, 124};  // on the design stage

class SoftwareWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("glimmer_stage_renderer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Level.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-533 -400 1066 800\">"
           "<g id=\"bg\"><g id=\"picture_left\" transform=\"translate(-533 0)\">"
        << picture("#d8322a") << "</g><g id=\"picture_right\">" << picture("#d8322a")
        << "</g></g><g id=\"patch\" data-cut=\"200 -131 101 124\">" << picture("#2a5aa8")
        << "</g></svg>";
    SymbolLibrary library({dir});
    placed = placeSymbol(library, "Level");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stage drawn by the window's renderer into pixels of that size.
  std::vector<std::uint32_t> window(int w, int h,
                                    StageRenderer::Bars bars = StageRenderer::Bars::MarginArt,
                                    std::shared_ptr<const DisplayObject> margins = nullptr,
                                    bool showsMargins = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    auto stage = Stage::create(clock);
    stage->setOutputSize(w, h);
    stage->setMarginArt(std::move(margins));
    stage->setShowsMargins(showsMargins);
    stage->addChild(placed.clip);
    {
      StageRenderer renderer(r);
      renderer.setBars(bars);
      renderer.draw(*stage);
    }
    stage->removeChild(*placed.clip);
    auto out = pixelsOf(s);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
  }

  // The same stage through the offscreen compositor, in the window's letterbox.
  std::vector<std::uint32_t> compositor(int w, int h) {
    auto stage = Stage::create(clock);
    stage->setOutputSize(w, h);
    stage->addChild(placed.clip);
    Letterbox lb = stage->letterbox();
    CompositeOptions o;
    o.scale = lb.scale;
    o.background = 0xffffff;
    auto pic = OffscreenCompositor::render(
        *stage, {-lb.offsetX / lb.scale, -lb.offsetY / lb.scale, w / lb.scale, h / lb.scale}, o);
    stage->removeChild(*placed.clip);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::memcpy(
          &out[static_cast<std::size_t>(y) * w],
          cairo_image_surface_get_data(pic.get()) + y * cairo_image_surface_get_stride(pic.get()),
          4 * w);
    return out;
  }

  Clock clock;
  fs::path dir;
  PlacedSymbol placed;
};

// The largest difference of a colour channel between two pixels.
int step(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                   static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// A player at 800x480 (scale 0.6) or 1920x1080 (1.35) sees the patch change
// only the car, and the window shows what the level checker proves: opaque
// art copied pixel for pixel, the blended edge of a picture within the few
// steps by which SDL's blending rounds otherwise than cairo's.
TEST_F(SoftwareWindow, APatchChangesOnlyItsChangeAndTheWindowDrawsAsTheChecker) {
  for (auto [w, h] : {std::pair{800, 480}, std::pair{1920, 1080}, std::pair{1066, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto patch = placed.clip->getChildByName("patch");
    patch->visible = false;
    auto hidden = window(w, h);
    patch->visible = true;
    auto shown = window(w, h);
    auto checked = compositor(w, h);

    auto stage = Stage::create(clock);
    stage->setOutputSize(w, h);
    Letterbox lb = stage->letterbox();
    // The car's box with a pixel of antialiasing, in output pixels.
    Point c0 = lb.toOutput({533 + 250.3 - 18.4, 400 - 60.2 - 18.4});
    Point c1 = lb.toOutput({533 + 250.3 + 18.4, 400 - 60.2 + 18.4});
    int x0 = static_cast<int>(std::ceil(lb.offsetX)), y0 = static_cast<int>(std::ceil(lb.offsetY));
    // Whole pixels of the stage: the window blends its partly covered edge
    // with a rounding of its own.
    int x1 = static_cast<int>(std::floor(Stage::kDesignWidth * lb.scale + lb.offsetX));
    int y1 = static_cast<int>(std::floor(Stage::kDesignHeight * lb.scale + lb.offsetY));
    int outside = 0, changed = 0, unlike = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        std::size_t at = static_cast<std::size_t>(y) * w + x;
        unlike += step(shown[at], checked[at]) > 3;
        if (hidden[at] == shown[at]) continue;
        ++changed;
        outside += x < c0.x - 2 || x > c1.x + 1 || y < c0.y - 2 || y > c1.y + 1;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0) << "pixels changed beyond the car, as a seam along " << kPatch.x;
    EXPECT_EQ(unlike, 0) << "pixels the window draws unlike the compositor";
  }
}

// On a window wider than the stage (a 20:9 phone) or taller, the bars show
// the margin art, softened, and never the stage's own pixels: an edge column
// stretched across a bar would repeat whatever stands at the edge.
TEST_F(SoftwareWindow, BarsShowTheMarginArtAndNothingOfTheStage) {
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  std::shared_ptr<MovieClip> backdrop = library.create("sceneBackdrop");
  backdrop->x = 533, backdrop->y = 400;
  struct Case {
    int w, h;
    int barX0, barX1, barY0, barY1;  // a bar's pixels
    int edge;                        // the stage's pixel column or row beside it
    bool side;                       // a bar beside the stage, not above or below it
  } cases[] = {
      {2400, 1080, 0, 480, 0, 1080, 481, true},       // left bar: the stage starts at x 480
      {2400, 1080, 1920, 2400, 0, 1080, 1917, true},  // right bar: it ends at 1919
      {1066, 1200, 0, 1066, 0, 200, 201, false},      // top bar: it starts at y 200
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto at = [&c](int x, int y) { return static_cast<std::size_t>(y) * c.w + x; };
    auto shown = window(c.w, c.h, StageRenderer::Bars::MarginArt, backdrop);
    auto black = window(c.w, c.h, StageRenderer::Bars::Black, backdrop);
    auto none = window(c.w, c.h);
    // Along the bar: lines that would all equal the stage's edge if it were stretched.
    int lines = 0, flat = 0, edgeCopies = 0, lit = 0;
    const int across0 = c.side ? c.barX0 : c.barY0, across1 = c.side ? c.barX1 : c.barY1;
    const int along0 = c.side ? c.barY0 : c.barX0, along1 = c.side ? c.barY1 : c.barX1;
    for (int a = along0 + 2; a < along1 - 2; a += 7) {
      ++lines;
      bool same = true, likeEdge = true;
      for (int k = across0; k < across1; ++k) {
        std::size_t p = c.side ? at(k, a) : at(a, k);
        std::size_t first = c.side ? at(across0, a) : at(a, across0);
        std::size_t edge = c.side ? at(c.edge, a) : at(a, c.edge);
        same = same && (shown[p] & 0xffffff) == (shown[first] & 0xffffff);
        likeEdge = likeEdge && (shown[p] & 0xffffff) == (shown[edge] & 0xffffff);
        lit += (shown[p] & 0xffffff) != 0;
        EXPECT_EQ(black[p] & 0xffffff, 0u);
        EXPECT_EQ(none[p] & 0xffffff, 0u) << "margins without margin art";
      }
      flat += same, edgeCopies += likeEdge;
    }
    EXPECT_GT(lit, 0) << "the margin art is not drawn";
    // The art covers the output to its very edge: what of it strays beyond
    // the stage (the sun's glow over the sky's top) leaves no dark strip.
    const int outer = across0 == 0 ? 0 : across1 - 1;
    for (int a = along0 + 2; a < along1 - 2; a += 97) {
      const std::uint32_t p = shown[c.side ? at(outer, a) : at(a, outer)];
      EXPECT_GT(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff), 120u)
          << a << ": a dark strip along the output's edge";
    }
    // The sky is level, the hills and the sun are not: a stretched edge is level everywhere.
    EXPECT_LT(flat, lines * 3 / 4) << "lines of the bar are one colour, as a stretched edge is";
    EXPECT_EQ(edgeCopies, 0) << "lines of the bar repeat the stage's edge pixel";
    // The stage itself is drawn as before.
    for (int a = along0; a < along1; a += 13) {
      std::size_t edge = c.side ? at(c.edge, a) : at(a, c.edge);
      EXPECT_EQ(shown[edge], black[edge]);
    }
  }
}

// What stands beside the stage is drawn there only while the stage shows its
// margins (a level laid out for a wide screen); the stage's white ground
// never spills into them.
TEST_F(SoftwareWindow, ArtBesideTheStageShowsOnlyWhileTheStageShowsItsMargins) {
  const int w = 2400, h = 1080;  // the stage at 1.35 from x 480 to 1919
  placed.clip->x -= 300;         // the pictures' left 300 units in the left margin
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  auto cut = window(w, h, StageRenderer::Bars::Black);
  auto shown = window(w, h, StageRenderer::Bars::Black, nullptr, true);
  placed.clip->x += 300;
  for (int y = 10; y < h; y += 97) {
    EXPECT_EQ(cut[at(300, y)] & 0xffffff, 0u) << y;
    EXPECT_NE(shown[at(300, y)] & 0xffffff, 0u) << y << ": the margin's art is not drawn";
    EXPECT_EQ(shown[at(2200, y)] & 0xffffff, 0u) << y << ": the stage's ground spills";
  }
  // Pictures made smaller than the stage leave it bare around them: the
  // margin art shows there, as beside it, not the white ground.
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  std::shared_ptr<MovieClip> backdrop = library.create("sceneBackdrop");
  backdrop->x = 533, backdrop->y = 400;
  const double x0 = placed.clip->x, y0 = placed.clip->y;
  placed.clip->scaleX = placed.clip->scaleY = 0.9;
  placed.clip->x = 533 - 0.9 * (533 - x0), placed.clip->y = 400 - 0.9 * (400 - y0);
  auto smaller = window(w, h, StageRenderer::Bars::MarginArt, backdrop, true);
  placed.clip->scaleX = placed.clip->scaleY = 1, placed.clip->x = x0, placed.clip->y = y0;
  for (int x = 490; x < 1910; x += 71) {
    const std::uint32_t above = smaller[at(x, 20)] & 0xffffff;
    EXPECT_TRUE(above != 0xffffff && above != 0) << x << ": not the margin art above the pictures";
  }
}

// Textures are kept while in use: a large one (a screen's backdrop) goes as
// soon as a frame is drawn without it, a small one (a coin) is kept a while
// for the next time it shows.
// A picture zoomed behind a clip of its half, as a level's pictures are: the
// window and the compositor draw it only within the clip, alike, and the
// other half is as it was.
TEST_F(SoftwareWindow, AZoomedPictureShowsOnlyWithinItsClip) {
  const auto plain = window(1066, 800);
  auto left = placed.clip->get<Container>("bg/picture_left");
  left->scaleX = left->scaleY = 3;  // about the middle of its half
  left->x = -266.5 + 3 * (-533 + 266.5);
  left->clip = Rect{-533, -400, 533, 800};
  const auto zoomed = window(1066, 800);
  const auto drawn = compositor(1066, 800);
  left->scaleX = left->scaleY = 1, left->x = -533, left->clip.reset();
  long leftChanged = 0, rightChanged = 0, unlike = 0;
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1066; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * 1066 + x;
      (x < 533 ? leftChanged : rightChanged) += step(plain[i], zoomed[i]) > 0;
      unlike += step(zoomed[i], drawn[i]) > 8;
    }
  EXPECT_GT(leftChanged, 1000) << "the left picture shows larger";
  EXPECT_EQ(rightChanged, 0) << "the zoomed picture spilled over its clip";
  EXPECT_LT(unlike, 3000) << "the compositor clips as the window does";
}

// A zoom step shows at once: the picture's raster at the scale it had is
// stretched over its clip in the very frame (no raster made on the way,
// nothing blank, the region the sharp frame shows), and the sharp raster made
// on a worker takes its place in a later frame, pixel for pixel as a window
// that made it outright.
TEST_F(SoftwareWindow, AZoomStepStretchesWhatWasMadeUntilTheSharpPictureComes) {
  auto left = placed.clip->get<Container>("bg/picture_left");
  auto zoomTo = [&](double z) {
    left->scaleX = left->scaleY = z;  // about the middle of its half
    left->x = -266.5 + z * (-533 + 266.5);
    left->clip = Rect{-533, -400, 533, 800};
  };
  zoomTo(1.2);
  const auto sharp = window(1066, 800);
  zoomTo(1);

  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1066, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  auto stage = Stage::create(clock);
  stage->setOutputSize(1066, 800);
  stage->addChild(placed.clip);
  {
    StageRenderer renderer(r);
    ASSERT_TRUE(renderer.draw(*stage));
    const auto made = renderer.texturesMade();
    zoomTo(1.2);
    ASSERT_TRUE(renderer.draw(*stage));
    EXPECT_EQ(renderer.texturesMade(), made) << "the zoomed frame waited for a raster";
    EXPECT_TRUE(renderer.sharpening());
    const auto stretched = pixelsOf(s);
    long unlike = 0, rightUnlike = 0;
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1066; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 1066 + x;
        (x < 533 ? unlike : rightUnlike) += step(stretched[i], sharp[i]) > 48;
      }
    EXPECT_LT(unlike, 533 * 800 / 50) << "the stretched picture shows another region";
    EXPECT_EQ(rightUnlike, 0);

    bool swapped = false;
    for (int i = 0; i < 500 && !swapped; ++i) {
      SDL_Delay(10);
      if (renderer.draw(*stage)) swapped = !renderer.sharpening();
    }
    ASSERT_TRUE(swapped) << "the sharp picture never came";
    EXPECT_GT(renderer.texturesMade(), made);
    EXPECT_EQ(pixelsOf(s), sharp);
    EXPECT_FALSE(renderer.draw(*stage)) << "nothing more to draw";
  }
  stage->removeChild(*placed.clip);
  zoomTo(1);
  left->clip.reset();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

TEST(TextureLifetime, LargeTexturesGoWithTheirLastFrameSmallOnesStayAWhile) {
  ScaledOutput out(1);
  SDL_Renderer* r = out.renderer;
  auto& stage = out.stage;
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto backdrop = library.create("sceneBackdrop");
  backdrop->x = 533, backdrop->y = 400;
  auto coin = library.create("Coin");
  coin->x = 100, coin->y = 100;
  auto mover = std::make_shared<TextField>();  // something to change, so frames are drawn
  mover->setText("x");
  stage->addChild(mover);
  StageRenderer renderer(r);
  renderer.draw(*stage);
  const auto alone = renderer.cachedTextures();
  stage->addChild(backdrop);
  renderer.draw(*stage);
  const auto withBackdrop = renderer.cachedTextures();
  ASSERT_GT(withBackdrop, alone);
  stage->removeChild(*backdrop);
  mover->x += 1;
  renderer.draw(*stage);
  EXPECT_LT(renderer.cachedTextures(), withBackdrop) << "the backdrop's pixels are let go";

  stage->addChild(coin);
  renderer.draw(*stage);
  stage->removeChild(*coin);
  const auto made = renderer.texturesMade();
  for (int i = 0; i < 30; ++i) {
    mover->x += 1;
    renderer.draw(*stage);
  }
  stage->addChild(coin);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.texturesMade(), made) << "the coin came back to its kept texture";
}

// One screen replacing another in a single frame: the old screen's large
// textures are let go before the new screen's are made, so the two never
// stand at once. Then a piece shown in many versions (a colour tween passes
// through one per frame) keeps only a couple of megabytes of those it no
// longer shows, the latest first.
TEST(TextureLifetime, ScreensDoNotStandTogetherAndUnusedTexturesKeepToABudget) {
  ScaledOutput out(1);
  SDL_Renderer* r = out.renderer;
  auto& stage = out.stage;
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto mover = std::make_shared<TextField>();  // something to change, so frames are drawn
  mover->setText("x");
  stage->addChild(mover);
  StageRenderer renderer(r);
  renderer.draw(*stage);
  const auto base = renderer.cachedBytes();

  auto first = library.create("sceneBackdrop");
  first->x = 533, first->y = 400;
  stage->addChild(first);
  renderer.draw(*stage);
  const auto withFirst = renderer.cachedBytes();
  ASSERT_GT(withFirst, base + 1024 * 1024) << "a screen-sized texture";
  auto second = library.create("sceneBackdrop");  // the same art at another scale
  second->x = 533, second->y = 400, second->scaleX = second->scaleY = 0.9;
  stage->removeChild(*first);
  stage->addChild(second);
  renderer.draw(*stage);
  const auto withSecond = renderer.cachedBytes();
  ASSERT_GT(withSecond, base + 1024 * 1024);
  EXPECT_LE(renderer.mostCachedBytes(), std::max(withFirst, withSecond))
      << "the first screen went before the second was made";
  stage->removeChild(*second);

  // A fifth of the backdrop is about 140 KB: small enough to be kept a while.
  auto piece = library.create("sceneBackdrop");
  piece->x = 100, piece->y = 100, piece->scaleX = piece->scaleY = 0.2;
  stage->addChild(piece);
  constexpr int kVersions = 40;
  auto show = [&](int version) {
    piece->colorTransform.redOffset = version;
    renderer.draw(*stage);
  };
  show(0);
  const auto one = renderer.cachedBytes() - base;
  ASSERT_LT(one, 256u * 1024);
  for (int v = 1; v < kVersions; ++v) show(v);
  ASSERT_GT(one * kVersions, 4u * 1024 * 1024) << "more versions made than the budget holds";
  EXPECT_LE(renderer.cachedBytes(), base + 2 * 1024 * 1024 + 2 * one);
  auto made = renderer.texturesMade();
  show(kVersions - 2);
  EXPECT_EQ(renderer.texturesMade(), made) << "a version shown lately is kept";
  show(0);
  EXPECT_EQ(renderer.texturesMade(), made + 1) << "the oldest version went first";
}

// Art announced to the stage has its textures made ahead, off the frame,
// while the stage shows something else; showing it then makes none, and
// the textures last as long as the announcement, however long that is.
TEST(AnnouncedArt, IsMadeAheadKeptWhileAnnouncedAndShownWithoutANewTexture) {
  ScaledOutput out(1);
  SDL_Renderer* r = out.renderer;
  auto& stage = out.stage;
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto shown = library.create("Coin");
  stage->addChild(shown);
  StageRenderer renderer(r);
  renderer.draw(*stage);
  const auto before = renderer.texturesMade();
  auto ahead = library.create("sceneBackdrop");
  ahead->x = 533, ahead->y = 400;
  stage->announce(ahead);
  // Until the worker has been idle a while: every piece of the art is made.
  for (int i = 0, still = 0; i < 500 && still < 20; ++i) {
    auto was = renderer.texturesMade();
    renderer.draw(*stage);
    still = renderer.texturesMade() == was && was > before ? still + 1 : 0;
    SDL_Delay(10);
  }
  ASSERT_GT(renderer.texturesMade(), before) << "made on the worker and taken in";
  const auto made = renderer.texturesMade();
  // Long after its last use a texture would be let go; an announced one stays.
  for (int i = 0; i < 300; ++i) {
    shown->x += 1;  // every frame drawn
    renderer.draw(*stage);
  }
  stage->addChild(ahead);
  EXPECT_TRUE(renderer.draw(*stage));
  EXPECT_EQ(renderer.texturesMade(), made) << "shown from what was made ahead";
}

// What was made for an announcement that lapses before it is shown goes,
// though nothing on the stage moves and no frame is drawn: a player moving
// the pointer over button after button announces screen after screen.
TEST(AnnouncedArt, IsLetGoWhenTheAnnouncementLapsesOnAStillStage) {
  ScaledOutput out(1);
  auto& stage = out.stage;
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  stage->addChild(library.create("Coin"));
  StageRenderer renderer(out.renderer);
  renderer.draw(*stage);
  const auto shownBytes = renderer.cachedBytes();
  auto settle = [&] {
    for (int i = 0, still = 0; i < 500 && still < 20; ++i) {
      auto was = renderer.texturesMade();
      EXPECT_FALSE(renderer.draw(*stage)) << "nothing shown changes";
      still = renderer.texturesMade() == was ? still + 1 : 0;
      SDL_Delay(10);
    }
  };
  auto ahead = library.create("sceneBackdrop");
  ahead->x = 533, ahead->y = 400;
  stage->announce(ahead);
  settle();
  ASSERT_GT(renderer.cachedBytes(), shownBytes + 256 * 1024) << "made ahead and kept";
  ahead.reset();
  renderer.draw(*stage);
  EXPECT_EQ(renderer.cachedBytes(), shownBytes);
  // Lapsed while its pixels are still being made: they are not kept when done.
  ahead = library.create("sceneBackdrop");
  stage->announce(ahead);
  renderer.draw(*stage);
  ahead.reset();
  settle();
  EXPECT_EQ(renderer.cachedBytes(), shownBytes);
}

// An announced screen's texts load their fonts in frames that draw nothing,
// one font and size a frame, each once: the frame that shows the screen
// would pay about a millisecond a font. A frame that draws loads none, and
// a font the stage already drew with is not loaded again.
TEST(AnnouncedText, LoadsEachNewFontOnceInFramesThatDrawNothing) {
  ScaledOutput out(1);
  auto& stage = out.stage;
  auto text = [](const std::string& words, double size, bool bold = false) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = size, f.bold = bold;
    t->setFormat(f);
    t->setText(words);
    return t;
  };
  auto shown = text("shown", 20);
  stage->addChild(shown);
  StageRenderer renderer(out.renderer);
  ASSERT_TRUE(renderer.draw(*stage));
  auto ahead = std::make_shared<Container>();
  for (auto& t : {text("one", 30), text("two", 30), text("bold", 30, true), text("same", 20)})
    ahead->addChild(t);
  stage->announce(ahead);
  shown->setText("changed");
  EXPECT_TRUE(renderer.draw(*stage));
  EXPECT_EQ(renderer.textsLaidOutAhead(), 0u) << "not in a frame that draws";
  EXPECT_FALSE(renderer.draw(*stage));
  EXPECT_EQ(renderer.textsLaidOutAhead(), 1u) << "one a frame";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(renderer.draw(*stage));
  EXPECT_EQ(renderer.textsLaidOutAhead(), 2u) << "size 30 and size 30 bold; size 20 was drawn";
  ahead.reset();
  auto later = std::make_shared<Container>();
  later->addChild(text("again", 30));
  stage->announce(later);
  EXPECT_FALSE(renderer.draw(*stage));
  EXPECT_EQ(renderer.textsLaidOutAhead(), 2u) << "that font was loaded";
}

// The first frame at 1066x800 of a stage showing `screen`, drawn by a
// software renderer that took `prepared` (if any) before it.
struct FirstFrame {
  std::vector<std::uint32_t> pixels;
  std::uint64_t made = 0;  // textures made by the frame itself
  std::size_t kept = 0;
};
FirstFrame firstFrameOf(std::shared_ptr<DisplayObject> screen, StageRenderer::Prepared* prepared) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1066, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  Clock clock;
  auto stage = Stage::create(clock);
  stage->setOutputSize(1066, 800);
  FirstFrame out;
  {
    StageRenderer renderer(r);
    if (prepared) renderer.adopt(std::move(*prepared));
    const auto before = renderer.texturesMade();
    stage->addChild(std::move(screen));
    EXPECT_TRUE(renderer.draw(*stage));
    out.made = renderer.texturesMade() - before;
    out.kept = renderer.cachedTextures();
  }
  out.pixels = pixelsOf(s);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  return out;
}

// A screen's art made before the window exists (the first screen, while the
// window opens) is shown by the first frame without a texture of its own and
// with the pixels that frame would have drawn; made at a scale the window did
// not come out at, it is simply not used, and not kept.
TEST(PreparedScreen, IsShownWithoutNewTexturesAndAWrongGuessIsNotKept) {
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto screenOf = [&library] {
    auto screen = std::make_shared<Container>();
    auto backdrop = library.create("sceneBackdrop");
    backdrop->x = 533, backdrop->y = 400;
    auto coin = library.create("Coin");
    coin->x = 120, coin->y = 90, coin->rotation = -12;
    screen->addChild(backdrop);
    screen->addChild(coin);
    return screen;
  };
  // The screen drawn by the first frame at 1066x800, with what was prepared at `guess`.
  auto firstFrame = [&](double guess) {
    std::optional<StageRenderer::Prepared> prepared;
    if (guess > 0) {
      prepared = StageRenderer::prepare(*screenOf(), guess, 3);
      EXPECT_EQ(prepared->size(), 2u) << "the backdrop and the coin";
    }
    return firstFrameOf(screenOf(), prepared ? &*prepared : nullptr);
  };
  const FirstFrame plain = firstFrame(0);
  ASSERT_EQ(plain.made, 2u);
  const FirstFrame prepared = firstFrame(1.0);
  EXPECT_EQ(prepared.made, 0u) << "nothing left for the frame to make";
  EXPECT_EQ(prepared.pixels, plain.pixels);
  EXPECT_EQ(prepared.kept, plain.kept);
  const FirstFrame wrong = firstFrame(0.6);
  EXPECT_EQ(wrong.made, 2u) << "made again at the window's real scale";
  EXPECT_EQ(wrong.pixels, plain.pixels);
  EXPECT_EQ(wrong.kept, plain.kept + 1) << "only the small coin made for 0.6 waits to be let go";
}

// A prepared screen's pixels, written out and read back by a later run for
// the same screen at the same scale, show the frame that making them shows
// with nothing left to make; data for other art or another scale, or data
// cut short or spoilt, is refused, and the pieces made then show it right.
TEST(PreparedScreen, PixelsReadBackShowTheSameFrameAndOtherDataIsRefused) {
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto screenOf = [&library](const char* second) {
    auto screen = std::make_shared<Container>();
    auto backdrop = library.create("sceneBackdrop");
    backdrop->x = 533, backdrop->y = 400;
    auto piece = library.create(second);
    piece->x = 120, piece->y = 90;
    screen->addChild(backdrop);
    screen->addChild(piece);
    return screen;
  };
  auto firstFrame = [&](const char* second, StageRenderer::Prepared* prepared) {
    return firstFrameOf(screenOf(second), prepared);
  };
  const std::string written = [&] {
    auto screen = screenOf("Coin");
    auto prepared = StageRenderer::plan(*screen, 1.0);
    EXPECT_FALSE(prepared.ready());
    StageRenderer::make(prepared, 2);
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(prepared.write(out));
    return out.str();
  }();
  struct Case {
    const char* what;
    const char* second;
    double scale;
    std::string data;
    bool taken;
  };
  std::string spoilt = written;
  spoilt[spoilt.size() / 2] ^= 0x5a;  // one byte of the backdrop's pixels
  std::string header = written;
  header[0] ^= 1;
  const Case cases[] = {
      {"the same screen", "Coin", 1.0, written, true},
      {"other art where the coin was", "Star", 1.0, written, false},
      {"another scale", "Coin", 0.75, written, false},
      {"cut short", "Coin", 1.0, written.substr(0, written.size() / 2), false},
      {"its end marker missing", "Coin", 1.0, written.substr(0, written.size() - 2), false},
      {"a spoilt header", "Coin", 1.0, header, false},
      {"a pixel changed", "Coin", 1.0, spoilt, false},
      {"not ours at all", "Coin", 1.0, std::string(written.size(), 'x'), false},
      {"nothing", "Coin", 1.0, "", false},
  };
  std::map<std::string, FirstFrame> plain;
  for (const char* second : {"Coin", "Star"}) plain[second] = firstFrame(second, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto screen = screenOf(c.second);
    auto prepared = StageRenderer::plan(*screen, c.scale);
    ASSERT_EQ(prepared.size(), 2u) << "the backdrop and the second piece";
    std::istringstream in(c.data, std::ios::binary);
    EXPECT_EQ(prepared.read(in), c.taken);
    EXPECT_EQ(prepared.ready(), c.taken);
    if (!c.taken) StageRenderer::make(prepared, 2);
    const FirstFrame shown = firstFrame(c.second, &prepared);
    EXPECT_EQ(shown.pixels, plain[c.second].pixels);
    if (c.scale == 1.0) {
      EXPECT_EQ(shown.made, 0u) << "nothing left for the frame to make";
    }
  }
}

// A screen over an opaque backdrop, drawn by a window's renderer (whose
// opaque textures take the window's own format) and by a renderer on a
// surface that held garbage: the same pixels, nothing of the garbage left.
// Where the backdrop leaves a strip of the stage bare, the stage is white.
TEST(OpaqueBackdrop, DrawsTheSamePixelsInAWindowAndLeavesNoStageUnfilled) {
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  auto screen = std::make_shared<Container>();
  auto backdrop = library.create("sceneBackdrop");
  auto coin = library.create("Coin");
  coin->x = 300, coin->y = 200;
  screen->addChild(backdrop);
  screen->addChild(coin);
  Clock clock;
  auto stage = Stage::create(clock);
  stage->setOutputSize(1066, 800);
  stage->addChild(screen);
  constexpr std::uint32_t kGarbage = 0xffff00ff;
  auto onSurface = [&](double backdropX) {
    backdrop->x = backdropX, backdrop->y = 400;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1066, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, kGarbage);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
      StageRenderer renderer(r);
      renderer.draw(*stage);
    }
    auto out = pixelsOf(s);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return out;
  };
  const auto covered = onSurface(533);
  EXPECT_EQ(std::count(covered.begin(), covered.end(), kGarbage), 0);
  const auto shifted = onSurface(533 + 10);
  for (int y = 0; y < 800; y += 97)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(shifted[static_cast<std::size_t>(y) * 1066 + x], 0xffffffffu) << x << "," << y;

  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("opaque", 0, 0, 1066, 800, 0);
  ASSERT_NE(w, nullptr) << SDL_GetError();
  EXPECT_EQ(SDL_GetWindowPixelFormat(w), SDL_PIXELFORMAT_RGB888) << "the case this is about";
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  std::vector<std::uint32_t> window(1066u * 800u);
  {
    backdrop->x = 533;
    StageRenderer renderer(r);
    renderer.draw(*stage);
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, window.data(), 4 * 1066),
              0);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The backdrop is copied pixel for pixel; the coin's blended edge may
  // round a step otherwise over a window's format.
  long differing = 0, beyondRounding = 0;
  for (std::size_t i = 0; i < window.size(); ++i) {
    differing += (window[i] | 0xff000000u) != covered[i];
    beyondRounding += step(window[i], covered[i]) > 3;
  }
  EXPECT_LT(differing, 1000) << "no more than the coin's edge";
  EXPECT_EQ(beyondRounding, 0);
}

// A clock's text, changing every tick, is drawn a character at a time from
// textures kept per character: after the first few ticks a tick makes no
// texture, and the clock shows the pixels the whole text drawn at once shows.
TEST(CharacterText, TextThatKeepsChangingIsDrawnFromKeptCharactersAndLooksTheSame) {
  for (double scale : {0.6, 1.0, 1.35}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    ScaledOutput out(scale);
    SDL_Surface* s = out.surface;
    SDL_Renderer* r = out.renderer;
    auto& stage = out.stage;
    auto clockText = std::make_shared<TextField>();
    clockText->box = {400, 300, 200, 60};
    clockText->setFormat({"Comfortaa", 44, true, 0x3b2570, TextAlign::Center});
    clockText->x = 33, clockText->y = 21;
    stage->addChild(clockText);
    auto pixels = [&] { return pixelsOf(s); };
    StageRenderer whole(r);
    clockText->setText("87.3");
    whole.draw(*stage);
    auto expected = pixels();

    StageRenderer ticking(r);
    int tenths = 999;
    auto tick = [&] {
      --tenths;
      clockText->setText(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
      ticking.draw(*stage);
    };
    for (int i = 0; i < 40; ++i) tick();
    auto made = ticking.texturesMade();
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(ticking.texturesMade(), made) << "every character is kept by now";
    clockText->setText("87.3");
    ticking.draw(*stage);
    auto drawn = pixels();
    long inked = std::count_if(expected.begin(), expected.end(),
                               [](std::uint32_t p) { return (p & 0xffffff) != 0xffffff; });
    ASSERT_GT(inked, 100) << "the clock drew something";
    // Cairo puts glyphs on whole pixels: a character drawn alone where the
    // line puts it has exactly the pixels it has in the line.
    EXPECT_EQ(drawn, expected);
  }
}

// Large art at an angle on the software renderer is drawn at its angle, not
// by turning an upright texture: it looks as the offscreen compositor draws
// it, no upright texture is made for it, its raster is made again only when
// its angle changes, and it goes with the last frame that shows it.
TEST(TurnedArt, LargeArtAtAnAngleIsDrawnAtItsAngleAndMadeAgainOnlyWhenItTurns) {
  SymbolLibrary library({GLIMMERLOT_SYMBOL_DIR});
  for (double scale : {0.6, 1.35}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    ScaledOutput out(scale);
    const int w = out.w, h = out.h;
    SDL_Surface* s = out.surface;
    SDL_Renderer* r = out.renderer;
    auto& stage = out.stage;
    auto rays = library.create("WinRays");
    rays->x = 533, rays->y = 280, rays->rotation = 7.5;
    stage->addChild(rays);
    stage->removeChild(*rays);
    auto mover = std::make_shared<TextField>();  // something to change, so frames are drawn
    mover->setText("x");
    mover->x = -50;
    stage->addChild(mover);
    StageRenderer renderer(r);
    renderer.draw(*stage);
    const auto textTextures = renderer.texturesMade();
    stage->addChildAt(rays, 0);
    renderer.draw(*stage);

    CompositeOptions o;
    o.scale = scale;
    o.background = 0xffffff;
    auto expected = OffscreenCompositor::render(*rays, {0, 0, 1066, 800}, o);
    ASSERT_TRUE(expected);
    // The compositor covers the design stage's whole pixels; the window may end a pixel short.
    ASSERT_GE(cairo_image_surface_get_width(expected.get()), w);
    ASSERT_GE(cairo_image_surface_get_height(expected.get()), h);
    const auto drawn = pixelsOf(s);
    const auto* ref = cairo_image_surface_get_data(expected.get());
    const int stride = cairo_image_surface_get_stride(expected.get());
    long inked = 0, apart = 0;
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t want;
        std::memcpy(&want, ref + y * stride + 4 * x, 4);
        const std::uint32_t got = drawn[static_cast<std::size_t>(y) * w + x];
        if ((want & 0xffffff) != 0xffffff) ++inked;
        int most = 0;
        for (int shift : {0, 8, 16})
          most = std::max(most, std::abs(static_cast<int>((want >> shift) & 0xff) -
                                         static_cast<int>((got >> shift) & 0xff)));
        if (most > 3) ++apart;
        worst = std::max(worst, most);
      }
    EXPECT_GT(inked, w * h / 10) << "the rays drew something";
    // The compositor turns an upright raster, so the rays' edges differ by a
    // shade; nothing else does.
    EXPECT_LT(apart, w * h / 20) << "pixels more than 3 apart from the compositor's";
    EXPECT_LT(worst, 16);
    EXPECT_EQ(renderer.texturesMade(), textTextures) << "no upright texture for the rays";
    EXPECT_EQ(renderer.turnedArt().textures(), 1u);

    const auto made = renderer.turnedArt().made();
    mover->x -= 1;
    renderer.draw(*stage);
    EXPECT_EQ(renderer.turnedArt().made(), made) << "the same angle keeps its raster";
    rays->rotation = 8;
    renderer.draw(*stage);
    EXPECT_EQ(renderer.turnedArt().made(), made + 1) << "a new angle, a new raster";
    EXPECT_NE(pixelsOf(s), drawn);
    rays->rotation = 0;  // a turning that starts again keeps drawing here
    renderer.draw(*stage);
    EXPECT_EQ(renderer.texturesMade(), textTextures);
    EXPECT_EQ(renderer.turnedArt().made(), made + 2);
    // A timeline shows each frame with an object of its own: the same art a
    // step further draws into what the last frame's object used.
    auto next = library.create("WinRays");
    next->x = rays->x, next->y = rays->y, next->rotation = 0.25;
    stage->removeChild(*rays);
    stage->addChildAt(next, 0);
    renderer.draw(*stage);
    EXPECT_EQ(renderer.turnedArt().made(), made + 3);
    EXPECT_EQ(renderer.turnedArt().textures(), 1u);
    EXPECT_EQ(renderer.texturesMade(), textTextures);
    rays = next;
    stage->removeChild(*rays);
    renderer.draw(*stage);
    EXPECT_EQ(renderer.turnedArt().textures(), 0u) << "gone with its last frame";

    // Upright first (a turning at its first step), it has an upright texture;
    // that goes with the first frame that draws it turned.
    StageRenderer fresh(r);
    rays->rotation = 0;
    stage->addChildAt(rays, 0);
    fresh.draw(*stage);
    const auto upright = fresh.cachedTextures();
    rays->rotation = 0.25;
    fresh.draw(*stage);
    EXPECT_EQ(fresh.cachedTextures(), upright - 1);
    EXPECT_EQ(fresh.turnedArt().textures(), 1u);
  }
}

}  // namespace
}  // namespace glimmer
