/*
 * Checks the way from an SVG symbol file to display objects and on to pixels. The SymbolDir tests
 * write small files into a temporary directory, load them through a SymbolLibrary and inspect the
 * resulting tree, timelines, bounds and error messages. Some go further and draw the result
 * through Rasterizer or OffscreenCompositor, reading the cairo surface back pixel by pixel. The
 * GameArt tests do the same kind of checks on the symbols the game ships, including that what is
 * drawn agrees with what the headless stage hits. Files must be written before the library that
 * reads them is asked for the symbol.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/Rasterizer.h"
#include "platform/symbols/SvgArt.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// A directory of small symbol files written by each test.
class SymbolDir : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time, in one process or
  // several, out of each other's directories.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("glimmer_symbols_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The rootAttrs land on the svg element itself, which is how a test gives the symbol's own
  // timeline a length. The temporary stream closes with the statement, so the file is whole when
  // the call returns.
  void write(const std::string& name, const std::string& body, const std::string& rootAttrs = "") {
    std::ofstream(dir / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << rootAttrs << ">" << body << "</svg>";
  }
  // Makes a new library on each call, so two calls share no library object. In lib().create(...)
  // the library is gone at the end of the statement, and the clip made must go on working without
  // it.
  SymbolLibrary lib() const { return SymbolLibrary({dir}); }
  fs::path dir;
};

TEST_F(SymbolDir, NamedElementsBecomeTypedChildrenWithTheirTransforms) {
  write("Panel", R"svg(
    <rect x="0" y="0" width="10" height="10" fill="#123456"/>
    <g id="ok_btn" data-kind="button" transform="translate(100 50)"><rect width="40" height="20" fill="red"/></g>
    <text id="score_txt" x="10" y="40" data-width="80" font-family="DejaVu Sans" font-size="20"
          font-weight="bold" fill="#ff0000" text-anchor="middle">12</text>
    <rect id="spot" data-kind="hit" x="200" y="10" width="30" height="40" fill="none"/>
    <g id="holder" transform="translate(5 6) scale(2)"><g id="inner" transform="rotate(90)"/></g>
    <g id="coin" data-symbol="Coin" transform="translate(300 0)"/>)svg");
  write("Coin", R"svg(<circle r="10" fill="gold"/>)svg");
  auto panel = lib().create("Panel");
  EXPECT_EQ(panel->name, "Panel");
  // One unnamed rect and five named elements, in the order of the file, so the unnamed art is
  // child 0.
  ASSERT_EQ(panel->numChildren(), 6u);
  EXPECT_NE(std::dynamic_pointer_cast<Graphic>(panel->getChildAt(0)), nullptr);

  auto btn = panel->get<Button>("ok_btn");
  EXPECT_DOUBLE_EQ(btn->x, 100);
  EXPECT_DOUBLE_EQ(btn->y, 50);
  // Measured in the panel's coordinates: the rect starts at 0 inside a button moved by 100, so its
  // left edge is at 100.
  auto b = btn->getBounds(panel.get());
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->x, 100, 0.01);
  EXPECT_NEAR(b->width, 40, 0.01);

  auto txt = panel->get<TextField>("score_txt");
  EXPECT_EQ(txt->text(), "12");
  EXPECT_EQ(txt->format().font, "DejaVu Sans");
  EXPECT_TRUE(txt->format().bold);
  EXPECT_EQ(txt->format().color, 0xff0000u);
  EXPECT_EQ(txt->format().align, TextAlign::Center);
  EXPECT_DOUBLE_EQ(txt->box.x, 10 - 40);  // centred on x
  EXPECT_DOUBLE_EQ(txt->box.width, 80);

  // The rect has no fill and would draw nothing, yet the clip has bounds, because a HitArea child
  // stands for the shape.
  auto hit = panel->get<MovieClip>("spot");
  auto hb = hit->getBounds(panel.get());
  ASSERT_TRUE(hb);
  EXPECT_NEAR(hb->x, 200, 0.01);
  EXPECT_NEAR(hb->height, 40, 0.01);
  EXPECT_NE(std::dynamic_pointer_cast<HitArea>(hit->getChildAt(0)), nullptr);

  auto holder = panel->get<MovieClip>("holder");
  // The transform attribute is split into the object's own properties: scale(2) is read back as
  // scaleX and rotate(90) as rotation in degrees.
  EXPECT_DOUBLE_EQ(holder->scaleX, 2);
  EXPECT_NEAR(holder->get<MovieClip>("inner")->rotation, 90, 1e-9);

  auto coin = panel->get<MovieClip>("coin");
  EXPECT_DOUBLE_EQ(coin->x, 300);
  auto cb = coin->getBounds(panel.get());
  ASSERT_TRUE(cb);
  // The circle of radius 10 is centred on the symbol's origin, placed at 300, so its left edge is
  // at 290.
  EXPECT_NEAR(cb->x, 290, 0.01);
}

// A group with data-frame but no id is not a child itself: its contents become children of the
// clip for those frames. That is why mover is looked up on anim directly. Elements without
// data-frame are there on every frame.
TEST_F(SymbolDir, FrameGroupsMakeTheTimelineAndRangesKeepIdentity) {
  write("Anim", R"svg(
    <rect width="5" height="5"/>
    <g data-frame="1"><circle id="one" r="3"/></g>
    <g data-frame="2-4"><g id="mover"/><rect x="9" width="5" height="5"/></g>
    <g id="inner" data-frames="3" data-play="true"><g data-frame="2"><rect width="1" height="1"/></g></g>)svg",
        R"svg(data-frames="6")svg");
  auto anim = lib().create("Anim");
  // The root's data-frames wins over the highest frame used, which is 4.
  EXPECT_EQ(anim->totalFrames(), 6);
  // A timeline stands still unless data-play asks for it, as it does for inner below.
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NE(anim->getChildByName("one"), nullptr);
  EXPECT_EQ(anim->getChildByName("mover"), nullptr);
  auto inner = anim->get<MovieClip>("inner");
  // The count comes from the attribute, though only frame 2 of inner holds anything.
  EXPECT_EQ(inner->totalFrames(), 3);
  EXPECT_TRUE(inner->isPlaying());

  anim->gotoAndStop(2);
  EXPECT_EQ(anim->getChildByName("one"), nullptr);
  auto mover = anim->getChildByName("mover");
  ASSERT_NE(mover, nullptr);
  anim->gotoAndStop(4);
  EXPECT_EQ(anim->getChildByName("mover"), mover);  // same object across its range
  anim->gotoAndStop(5);
  // Frame 5 is past the range 2-4 but still within the timeline's 6 frames.
  EXPECT_EQ(anim->getChildByName("mover"), nullptr);
  EXPECT_EQ(anim->get<MovieClip>("inner"), inner);  // on every frame
}

// With no data-frames on the root, the end of the range 1-7 gives 7 frames, and a file that names
// no frame has 1.
TEST_F(SymbolDir, DefaultFrameCountIsTheHighestFrameUsed) {
  write("Blink", R"svg(<g data-frame="1-7"><rect width="2" height="2"/></g>)svg");
  write("Still", R"svg(<rect width="2" height="2"/>)svg");
  EXPECT_EQ(lib().create("Blink")->totalFrames(), 7);
  EXPECT_EQ(lib().create("Still")->totalFrames(), 1);
}

struct BadCase {
  // Also the name of the file and of the symbol created. The self case depends on this: its body
  // places a symbol called self, which is the very file it is written to.
  const char* label;
  const char* body;
  const char* expected;  // a part of the message
};

TEST_F(SymbolDir, BrokenFilesAreErrorsNamingFileAndElement) {
  // In the range case the message quotes the opening tag of the faulty element, since 3-1 runs
  // backwards; the transform case finds its element by the id in the tag.
  const BadCase cases[] = {
      {"xml", "<g id=\"a\"><rect></g>", "malformed XML"},
      {"range", "<g id=\"x\" data-frame=\"3-1\"/>", "<g id=\"x\" data-frame=\"3-1\">"},
      {"frame", "<g data-frame=\"abc\"/>", "data-frame must be"},
      {"transform", "<g id=\"t\" transform=\"wobble(3)\"/>", "<g id=\"t\">"},
      {"kind", "<g id=\"k\" data-kind=\"sprite\"/>", "data-kind must be"},
      {"button", "<rect id=\"r\" data-kind=\"button\"/>", "only a <g> can be a button"},
      {"symbol", "<g id=\"s\" data-symbol=\"Nowhere\"/>", "unknown symbol \"Nowhere\""},
      {"self", "<g id=\"me\" data-symbol=\"self\"/>", "places itself"},
      {"unnamed", "<g data-kind=\"hit\"/>", "needs an id"},
      {"font", "<text id=\"f\" font-size=\"big\">x</text>", "font-size"},
      {"cut", "<g id=\"c\" data-cut=\"1 2 3\"/>", "data-cut must be four numbers"},
      {"cutsize", "<g id=\"c\" data-cut=\"0 0 -4 4\"/>", "data-cut must be four numbers"},
      {"cutshape", "<rect id=\"r\" data-cut=\"0 0 4 4\"/>", "only a named <g> can have data-cut"},
  };
  for (const auto& c : cases) {
    write(c.label, c.body);
    try {
      lib().create(c.label);
      // Reached only if create returned, since a SymbolError jumps to the handler. Any other
      // exception type leaves the loop and fails the test.
      ADD_FAILURE() << c.label << ": no error";
    } catch (const SymbolError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(std::string(c.label) + ".svg"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.expected), std::string::npos) << c.label << ": " << msg;
    }
  }
  // An unknown name and a name with path parts in it both end in a SymbolError.
  EXPECT_THROW(lib().create("NoSuchSymbol"), SymbolError);
  EXPECT_THROW(lib().create("../etc/passwd"), SymbolError);
}

// Preloading reads a symbol and those it places and measures their art on
// another thread, as a program does while its window opens; what it
// measures is what the instances made later report, and it fails as create does.
TEST_F(SymbolDir, PreloadOnAnotherThreadMeasuresWhatInstancesReport) {
  write("Part", "<circle cx=\"10\" cy=\"20\" r=\"5\" fill=\"red\"/>");
  write("Whole",
        "<rect x=\"-30\" y=\"-10\" width=\"60\" height=\"20\" fill=\"blue\"/>"
        "<g id=\"p\" data-symbol=\"Part\" transform=\"translate(100 0)\"/>");
  auto preloaded = lib();
  // Joined at once, so the preload is over before create runs. An exception that left the thread's
  // function would end the whole program, which is why the failing preloads below run on the
  // test's own thread.
  std::thread([&] { preloaded.preload("Whole"); }).join();
  auto fresh = lib();
  // One side comes from the library that preloaded and the other from one that did not, so a
  // difference would mean that preloading changed the measurement.
  auto a = preloaded.create("Whole")->getBounds(), b = fresh.create("Whole")->getBounds();
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->x, b->x, 1e-9);
  EXPECT_NEAR(a->right(), b->right(), 1e-9);
  // The circle's right edge is 10 + 5 = 15, moved by 100 to 115; the rect alone would end at 30.
  EXPECT_NEAR(a->right(), 115, 0.01) << "the placed part counts";
  EXPECT_THROW(lib().preload("NoSuchSymbol"), SymbolError);
  write("Broken", "<g id=\"a\"><rect></g>");
  EXPECT_THROW(lib().preload("Broken"), SymbolError);
}

// Art shared by two threads (one drawing a screen ahead, one making the
// game) is measured once, whoever asks first, and every thread gets the
// same rectangle and the same pixels.
TEST_F(SymbolDir, ArtAskedForByManyThreadsAtOnceMeasuresAndDrawsAlike) {
  write("Text",
        "<text x=\"0\" y=\"40\" font-family=\"Comfortaa\" font-size=\"40\" "
        "fill=\"#5e3fa8\">Glimmerlot</text>"
        "<circle cx=\"250\" cy=\"20\" r=\"18\" fill=\"red\" opacity=\"0.5\"/>");
  // A separate library measures the reference, so the art in shared below has not been measured
  // through it when the threads start.
  auto reference = lib().create("Text");
  const auto expected = reference->getBounds();
  ASSERT_TRUE(expected);
  auto shared = lib().create("Text");
  // Text without an id is drawn as art and does not become a TextField, so the first child is a
  // Graphic.
  auto* leaf = dynamic_cast<Graphic*>(shared->getChildAt(0).get());
  ASSERT_TRUE(leaf);
  // Sized before the threads start and never resized while they run. Each thread writes only to
  // slot i, so the results need no lock.
  std::vector<std::optional<Rect>> bounds(8);
  std::vector<std::optional<Raster>> rasters(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < bounds.size(); ++i)
    threads.emplace_back([&, i] {
      // The threads race to be the first to ask for the bounds of one shared piece of art.
      bounds[i] = leaf->art()->bounds();
      rasters[i] = Rasterizer::rasterize(*leaf, 1.0);
    });
  for (auto& t : threads) t.join();
  // Copies the surface's bytes, stride times height, so that two rasters can be compared as plain
  // vectors.
  auto pixels = [](const Raster& r) {
    auto* s = r.surface.get();
    const auto* data = cairo_image_surface_get_data(s);
    return std::vector<unsigned char>(
        data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
  };
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    ASSERT_TRUE(bounds[i] && rasters[i]) << i;
    // Exact equality, with no tolerance: every thread must see the one measured value, not a close
    // one.
    EXPECT_EQ(bounds[i]->x, expected->x) << i;
    EXPECT_EQ(bounds[i]->right(), expected->right()) << i;
    EXPECT_EQ(bounds[i]->bottom(), expected->bottom()) << i;
    EXPECT_EQ(pixels(*rasters[i]), pixels(*rasters[0])) << i;
  }
}

// A chapter's pictures are megabytes of art held packed: long art measures,
// reads back and draws whole, its last shape as its first.
TEST_F(SymbolDir, LongArtIsMeasuredAndDrawnWhole) {
  std::string body;
  // Rects 4 wide at every 5 px. Only the last is red, so a colour tells whether the end of the art
  // was reached.
  for (int i = 0; i < 200; ++i)
    body += "<rect x=\"" + std::to_string(i * 5) + "\" y=\"0\" width=\"4\" height=\"4\" fill=\"" +
            (i == 199 ? "#ff0000" : "#808080") + "\"/>";
  // Guards the test itself: if the body became short, the checks below would no longer be about
  // long art.
  ASSERT_GT(body.size(), 8000u);
  write("Long", body);
  auto clip = lib().create("Long");
  // The 200 unnamed rects in a row make one Graphic, not one child each.
  ASSERT_EQ(clip->numChildren(), 1u);
  auto* leaf = dynamic_cast<Graphic*>(clip->getChildAt(0).get());
  ASSERT_TRUE(leaf);
  auto* art = dynamic_cast<const SvgArt*>(leaf->art().get());
  ASSERT_TRUE(art);
  // The art must give back its source text byte for byte, however it is held.
  EXPECT_EQ(art->fragment(), body);
  const Rect b = art->bounds();
  EXPECT_NEAR(b.x, 0, 0.01);
  // The last rect starts at 199 * 5 = 995 and is 4 wide, so the art ends at 999.
  EXPECT_NEAR(b.right(), 199 * 5 + 4, 0.01);
  auto raster = Rasterizer::rasterize(*leaf, 1.0);
  ASSERT_TRUE(raster);
  auto* s = raster->surface.get();
  // Takes coordinates in the art's space. The raster covers only a part of that space, starting at
  // left and top, so these are subtracted first. The stride counts bytes, hence the cast to 32-bit
  // pixels only after the row has been found.
  auto pixel = [&](int x, int y) {
    const auto* row =
        cairo_image_surface_get_data(s) + (y - raster->top) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x - raster->left];
  };
  // Samples (997, 2), the middle of the last rect, away from its antialiased edges.
  EXPECT_EQ(pixel(199 * 5 + 2, 2), 0xffff0000u);
  EXPECT_EQ(pixel(2, 2), 0xff808080u);
}

TEST_F(SymbolDir, CompositorHidesNamedChildrenAndAppliesTint) {
  write("Pair", R"svg(<rect width="10" height="10" fill="#0000ff"/>
    <g id="patch"><rect x="10" width="10" height="10" fill="#00ff00"/></g>)svg");
  auto pair = lib().create("Pair");
  auto pixel = [](const CairoSurface& s, int x, int y) {
    auto* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
    return reinterpret_cast<std::uint32_t*>(row)[x];
  };
  CompositeOptions two;
  two.scale = 2;
  // The area is in design units and the pixels are scaled: 20 by 10 at scale 2 is a surface 40
  // wide, and pixel (30, 10) shows design point (15, 5), inside the patch.
  auto all = OffscreenCompositor::render(*pair, {0, 0, 20, 10}, two);
  EXPECT_EQ(cairo_image_surface_get_width(all.get()), 40);
  EXPECT_EQ(pixel(all, 5, 5), 0xff0000ffu);
  EXPECT_EQ(pixel(all, 30, 10), 0xff00ff00u);

  // The same options are used again, so the scale and the pixel positions stay as they were and
  // only the patch goes.
  two.hidden = {"patch"};
  auto hidden = OffscreenCompositor::render(*pair, {0, 0, 20, 10}, two);
  // Zero means fully transparent: the hidden child leaves nothing in its place.
  EXPECT_EQ(pixel(hidden, 30, 10), 0u);
  EXPECT_EQ(pixel(hidden, 5, 5), 0xff0000ffu);

  // Set on the parent, the tint must reach the named child too: both the blue and the green come
  // out as plain red.
  pair->colorTransform = ColorTransform::tint(0xff0000);
  auto tinted = OffscreenCompositor::render(*pair, {0, 0, 20, 10});
  EXPECT_EQ(pixel(tinted, 2, 2), 0xffff0000u);
  EXPECT_EQ(pixel(tinted, 15, 5), 0xffff0000u);
}

// A patch cut to its area keeps whole pixels only, at any scale, and lies on
// the pixel grid of its clip's origin like the picture it covers.
TEST_F(SymbolDir, CutArtKeepsTheWholePixelsInsideItsCut) {
  write("Cut", R"svg(<g id="patch" data-cut="2.5 0 10 10">
    <rect x="-20" y="-5" width="60" height="30" fill="#00ff00"/></g>)svg");
  auto clip = lib().create("Cut");
  auto patch = clip->get<MovieClip>("patch");
  // The group holds one child, and its bounds are those of the cut, not of the 60 by 30 rect.
  ASSERT_EQ(patch->numChildren(), 1);
  auto b = patch->getChildAt(0)->getBounds(patch.get());
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->x, 2.5, 1e-6);
  EXPECT_NEAR(b->width, 10, 1e-6);
  EXPECT_NEAR(b->height, 10, 1e-6);
  // The left edge is rounded up and the right edge down. At 1.35 the cut runs from 3.375 to
  // 16.875, so pixels 4 to 16 remain, 12 wide, and its height of 13.5 gives 13. At 0.6 it runs
  // from 1.5 to 7.5, leaving 2 to 7, 5 wide. At 2 both edges fall on the grid and all 20 stay.
  struct Case {
    double scale;
    int left, width, height;  // whole pixels inside x 2.5..12.5, y 0..10
  } cases[] = {{1, 3, 9, 10}, {1.35, 4, 12, 13}, {0.6, 2, 5, 6}, {2, 5, 20, 20}};
  for (const auto& c : cases) {
    auto r = Rasterizer::rasterize(*patch->getChildAt(0), c.scale);
    ASSERT_TRUE(r) << c.scale;
    EXPECT_EQ(r->left, c.left) << c.scale;
    EXPECT_EQ(cairo_image_surface_get_width(r->surface.get()), c.width) << c.scale;
    EXPECT_EQ(cairo_image_surface_get_height(r->surface.get()), c.height) << c.scale;
    // Every kept pixel is wholly the art's: no edge antialiased against the cut.
    cairo_surface_t* s = r->surface.get();
    // Counts the pixels that are exactly opaque green; a single half-covered one would make the
    // total fall short of width times height.
    int opaque = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        opaque += reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                   y * cairo_image_surface_get_stride(s))[x] ==
                  0xff00ff00u;
    EXPECT_EQ(opaque, c.width * c.height) << c.scale;
  }
}

// What the game's own art promises: every drawn pixel of a button is a tap on
// that button in the headless backend, which never rasterises.
TEST(GameArt, DrawnButtonPixelsAreHitsOnTheButtonHeadless) {
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR});
  struct Case {
    const char* symbol;
    const char* button;
  } cases[] = {
      {"introScreen", "start_btn"}, {"levelHud", "hint_btn"}, {"levelHud", "pauseMc/pause_btn"}};
  for (const auto& c : cases) {
    // A backend for each case, so that no screen from an earlier case lies on the stage and takes
    // the hits.
    HeadlessBackend hb;
    auto screen = lib.create(c.symbol);
    // Away from the origin, so drawing and hit testing must both take the screen's position into
    // account.
    screen->x = 533, screen->y = 400;
    hb.stage->addChild(screen);
    auto button = screen->findPath(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    // In stage coordinates, the same space the compositor is given and hitTest is asked in.
    auto area = button->getBounds(hb.stage.get());
    ASSERT_TRUE(area);
    // The button alone (its named siblings hidden), drawn where it sits on the stage.
    CompositeOptions justButton;
    // Hides every named part except the button and those above it. For pauseMc/pause_btn the name
    // pauseMc stays, because the path begins with "pauseMc/"; hiding it would hide the button as
    // well. The slash keeps a name that is merely the start of another from matching.
    for (const auto& [name, r] : namedBounds(*screen))
      if (name != c.button && std::string(c.button).rfind(name + "/", 0) != 0)
        justButton.hidden.insert(name);
    auto pixels = OffscreenCompositor::render(*hb.stage, *area, justButton);
    int w = cairo_image_surface_get_width(pixels.get()),
        h = cairo_image_surface_get_height(pixels.get());
    int drawn = 0;
    // Every third pixel in each direction is enough to sample the shape without a hit test for all
    // of them.
    for (int y = 0; y < h; y += 3) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels.get()) +
                                           y * cairo_image_surface_get_stride(pixels.get()));
      for (int x = 0; x < w; x += 3) {
        // The top byte is alpha. Pixels less than about half covered are skipped, as the soft edge
        // of a shape may lie just outside it.
        if ((row[x] >> 24) < 128) continue;
        ++drawn;
        // The surface starts at the area's corner, and adding 0.5 aims at the middle of the pixel.
        Point p{area->x + x + 0.5, area->y + y + 0.5};
        ASSERT_EQ(hb.stage->hitTest(p), button)
            << c.symbol << " " << c.button << " at " << p.x << "," << p.y;
      }
    }
    // Without this, a button that drew nothing would pass with no pixel tested.
    EXPECT_GT(drawn, 50) << c.button;
  }
}

TEST(GameArt, EverySymbolLoadsAndTheHudKeepsToItsBar) {
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR});
  auto names = lib.names();
  for (const char* needed : {"Teaser", "introScreen", "countDown", "Glitter", "RedGlitter",
                             "Minus5", "levelHud", "Coin", "Star", "Lock"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  for (const auto& n : names) EXPECT_NO_THROW(lib.create(n)) << n;

  auto hud = placeSymbol(lib, "levelHud");
  std::set<std::string> top;
  for (const auto& c : hud.clip->children())
    if (!c->name.empty()) top.insert(c->name);
  // Compares the whole set of direct named children, so a name added to the art fails here just as
  // a missing one does.
  EXPECT_EQ(
      top, (std::set<std::string>{"timer_txt", "difference_txt", "hint_txt", "hint_btn",
                                  "hint_glow", "pauseMc", "counterMc", "hintMc", "difference_panel",
                                  "total_txt", "hud_bar", "clock_panel", "hint_panel",
                                  "clock_column", "counter_column", "hint_column"}));
  auto where = namedBounds(*hud.clip);
  // The column pieces show only when the display stands beside the pictures;
  // each is drawn about the texts it holds there.
  const std::map<std::string, std::vector<std::string>> columns{
      {"clock_column", {"timer_txt"}},
      {"counter_column", {"difference_txt", "total_txt"}},
      {"hint_column", {"hint_txt"}}};
  for (const auto& [column, texts] : columns) {
    EXPECT_FALSE(hud.clip->child(column)->visible) << column;
    const Rect& r = where[column];
    for (const auto& t : texts) {
      // Only the centre of each text has to lie in its column; the box may reach past the edges.
      const Point c = where[t].center();
      EXPECT_TRUE(r.contains(c)) << t << " lies outside " << column;
    }
  }
  for (const auto& [name, r] : where) {
    // These parts may lie outside the bar. Every other named part must stay between y 0 and 70.
    if (name == "counterMc" || name == "hintMc" || columns.count(name)) continue;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.bottom(), 70) << name;
  }
  EXPECT_EQ(where["hintMc"].x, 533);
  EXPECT_EQ(where["hintMc"].y, 400);
  EXPECT_NE(hud.clip->findPath("pauseMc/pause_btn"), nullptr);
  // The cast also proves the type: a plain clip of the same name would be found by findPath but
  // would not be a Button.
  EXPECT_NE(std::dynamic_pointer_cast<Button>(hud.clip->findPath("pauseMc/pause_btn")), nullptr);
  EXPECT_EQ(hud.clip->get<TextField>("timer_txt")->text(), "100");
  EXPECT_EQ(hud.clip->get<TextField>("hint_txt")->text(), "20");
  EXPECT_EQ(hud.clip->get<TextField>("difference_txt")->text(), "0");
  auto glow = hud.clip->get<MovieClip>("hint_glow");
  EXPECT_EQ(glow->numChildren(), 0u);  // frame 1 shows no glow
  // Moving to frame 2 brings in the children that frame 1 lacks.
  glow->gotoAndStop(2);
  EXPECT_GT(glow->numChildren(), 0u);

  auto count = lib.create("countDown");
  EXPECT_EQ(count->totalFrames(), 90);
  EXPECT_TRUE(count->isPlaying());
}

}  // namespace
}  // namespace glimmer
