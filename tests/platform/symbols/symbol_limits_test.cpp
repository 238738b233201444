// Files no artist would draw, and files the renderer refuses: each is a
// SymbolError naming the file, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "platform/display/Graphic.h"
#include "platform/display/MovieClip.h"
#include "platform/symbols/SymbolLibrary.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

// Each test runs on its own fixture object and so in its own TempDir. A test writes its files
// first and then calls errorOf, which reads them through a library made for that call.
class SymbolLimits : public ::testing::Test {
 protected:
  // Binary mode puts the bytes on disk as given. The stream is a temporary that closes at the end
  // of the statement, so the file is complete before a library opens it.
  void write(const std::string& name, const std::string& body, const std::string& head = "") {
    std::ofstream(dir.path() / (name + ".svg"), std::ios::binary)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-50 -50 100 100\">" << head << body
        << "</svg>";
  }
  // The message of the SymbolError that making the symbol throws, or "".
  std::string errorOf(const std::string& name, bool verify = false) {
    try {
      // A new library for each call holds nothing read by an earlier one, which matters where a
      // test rewrites a file under the same name.
      SymbolLibrary lib({dir.path()});
      auto clip = lib.create(name);
      // Reached only when create has succeeded; with verify set, the message may come from either
      // step.
      if (verify) lib.verify(name);
      return "";
    } catch (const SymbolError& e) {
      return e.what();
    }
  }
  static std::string nested(int depth, const std::string& inner) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += "<g>";
    out += inner;
    for (int i = 0; i < depth; ++i) out += "</g>";
    return out;
  }
  TempDir dir;
};

TEST_F(SymbolLimits, NestingIsLimitedWithoutRecursingThroughIt) {
  // A reader that called itself once per level could run out of stack here before it reported
  // anything.
  write("Deep", nested(10000, "<rect id=\"r\" width=\"5\" height=\"5\"/>"));
  write("JustTooDeep", nested(200, "<rect width=\"5\" height=\"5\"/>"));
  // Counting the root and the rect, 198 groups make 200 levels, just within the limit, while the
  // 200 groups above make 202.
  write("DeepEnough", nested(198, "<rect id=\"r\" width=\"5\" height=\"5\"/>"));
  for (const char* name : {"Deep", "JustTooDeep"}) {
    std::string e = errorOf(name);
    EXPECT_NE(e.find(std::string(name) + ".svg: elements nested deeper than 200"),
              std::string::npos)
        << name << ": " << e;
  }
  EXPECT_EQ(errorOf("DeepEnough"), "");
}

// Limits must hold for the accumulated value, not for one attribute alone. The nested sizes give
// 100 px, then 50em = 5000 px, still under the limit, then 10em = 50000 px, past 10000. The nested
// scales give 1e4 * 1e4 = 1e8, past the 1e7 that is refused on its own.
TEST_F(SymbolLimits, AbsurdNumbersAreRefusedBeforeTheyReachTheRenderer) {
  struct Case {
    const char* what;
    std::string body;
    const char* says;
  } cases[] = {
      {"huge art text", R"svg(<text font-size="1e7">Hi</text>)svg", "a font size beyond 10000 px"},
      {"huge text field", R"svg(<text id="t" font-size="1e7">Hi</text>)svg", "font size beyond"},
      {"NaN text field", R"svg(<text id="t" style="font-size:nan">Hi</text>)svg",
       "font size beyond"},
      {"sizes that multiply",
       R"svg(<g font-size="100"><g style="font-size: 50em"><text font-size="10em">Hi</text></g></g>)svg",
       "font size beyond"},
      {"a style sheet's shorthand",
       R"svg(<style>.a { font: bold 3e6px serif }</style><text class="a">Hi</text>)svg",
       "font size beyond"},
      {"infinite position", R"svg(<text id="t" x="inf">Hi</text>)svg", "x must be a number"},
      {"huge box", R"svg(<text id="t" data-width="1e300">Hi</text>)svg",
       "data-width must be a number"},
      {"huge transform",
       R"svg(<g id="c" transform="scale(1e7)"><rect width="1" height="1"/></g>)svg",
       "a transform beyond any layout"},
      {"transforms that multiply",
       R"svg(<g transform="scale(1e4)"><g id="c" transform="scale(1e4)"><rect width="1" height="1"/></g></g>)svg",
       "a transform beyond any layout"},
      {"NaN transform", R"svg(<rect id="r" transform="translate(nan 0)" width="1" height="1"/>)svg",
       "a transform beyond any layout"},
  };
  for (const auto& c : cases) {
    // Opening the stream truncates the file, so each case replaces the one before.
    write("Absurd", c.body);
    std::string e = errorOf("Absurd");
    EXPECT_NE(e.find("Absurd.svg"), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find(c.says), std::string::npos) << c.what << ": " << e;
  }
  // Large but sane values still load: a big title, a wide scene.
  write(
      "Sane",
      R"svg(<text id="t" font-size="400" x="-5000">Hi</text><rect width="90000" height="10"/>)svg");
  // Passing true sends the file through the renderer as well, so these values must suit both
  // steps.
  EXPECT_EQ(errorOf("Sane", true), "");
}

TEST_F(SymbolLimits, FilesTheRendererRefusesAreNamedByVerify) {
  // The byte 0xff occurs in no valid UTF-8 text.
  write("BadBytes", "<text>caf\xff</text>");
  // The prefix a is bound to no namespace in the file.
  write("BadPrefix", "<g><a:rect width=\"5\" height=\"5\"/></g>");
  // Well formed in itself: only the symbol it places is at fault, so verify has to follow the
  // placement to find it.
  write("Placer", "<g id=\"p\" data-symbol=\"BadPrefix\"/>");
  for (const char* name : {"BadBytes", "BadPrefix", "Placer"}) {
    std::string e = errorOf(name, true);
    EXPECT_NE(e.find("the renderer refuses it"), std::string::npos) << name << ": " << e;
  }
  EXPECT_NE(errorOf("Placer", true).find("BadPrefix.svg"), std::string::npos)
      << "the placed file is the one named";
}

TEST(ShippedArt, EverySymbolPassesTheRenderer) {
  for (const char* d : {GLIMMERLOT_SYMBOL_DIR, GLIMMERLOT_LEVEL_DIR}) {
    SymbolLibrary lib({d});
    auto names = lib.names();
    // Without this an empty directory would pass with nothing verified.
    EXPECT_FALSE(names.empty()) << d;
    for (const auto& n : names) EXPECT_NO_THROW(lib.verify(n)) << n;
  }
}

// Many phones' and tablets' GPUs take textures of at most 4096 px a side, and
// a texture past that is not made at all: the piece would be missing. Each
// piece of art, as its symbols place it, must fit at a tablet's scale (2560x1600
// shows the design stage at 2), through every frame of every clip.
TEST(ShippedArt, EveryPieceFitsTheLargestTextureATabletTakes) {
  constexpr double kTabletScale = 2.0, kLargestTexture = 4096;
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR, GLIMMERLOT_LEVEL_DIR});
  for (const auto& name : lib.names()) {
    auto root = lib.create(name);
    double largest = 0;
    std::string where;
    // A std::function because a lambda cannot call itself by name. It carries the matrix down to
    // each object and the path that led there, and keeps the largest side found in the captured
    // locals.
    std::function<void(DisplayObject&, const Matrix&, const std::string&)> walk =
        [&](DisplayObject& o, const Matrix& parent, const std::string& path) {
          const Matrix m = parent * o.localMatrix();
          if (auto* g = dynamic_cast<Graphic*>(&o); g && g->art()) {
            const Rect b = g->art()->bounds();
            // The lengths of (a, b) and (c, d) are the scales along the two axes. Turned by 90
            // degrees a is 0 and b is 1, so the length is still 1 where a alone would give 0.
            const double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
            if (double side = std::max(b.width, b.height) * scale; side > largest)
              largest = side, where = path;
          }
          auto* c = dynamic_cast<Container*>(&o);
          if (!c) return;
          auto* clip = dynamic_cast<MovieClip*>(&o);
          // A container without a timeline is walked once, as if it had one frame.
          const int frames = clip ? clip->totalFrames() : 1;
          for (int f = 1; f <= frames; ++f) {
            // The children change with the frame, so the clip must be moved before they are
            // listed.
            if (clip && frames > 1) clip->gotoAndStop(f);
            for (const auto& k : c->children())
              walk(*k, m, path + "/" + (k->name.empty() ? "?" : k->name) + "@" + std::to_string(f));
          }
        };
    walk(*root, Matrix{}, name);
    // At scale 2 a side may reach 2048 design px.
    EXPECT_LE(largest * kTabletScale, kLargestTexture)
        << where << " is " << largest << " design px across";
  }
}

}  // namespace
}  // namespace glimmer
