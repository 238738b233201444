// Every text of every symbol, whole at every scale a window takes: nothing
// cut off by the pixels its art is measured to, no field outgrown by the
// longest text the game puts there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/Rasterizer.h"
#include "platform/symbols/SvgArt.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// The letterbox scales of an 800x480 phone, the stage itself, a 2400x1080
// phone and a 2048x1536 tablet.
const double kScales[] = {0.6, 1, 1.35, 1.92};

// The longest texts the game writes into each field.
const std::map<std::string, std::vector<std::string>> kFieldTexts = {
    // A balance of six digits: some 3,000 won levels. The pills hold no more
    // (a save may carry up to 2^31 - 1).
    {"coin_txt", {"999999"}},
    {"totalScore_txt", {"999999"}},
    {"scoreTxt", {"7100"}},  // seven finds at 100 seconds left and the 100 of the win
    {"levelcoin_txt", {"300"}},
    {"hint_txt", {"999"}},  // hints bought in packs of 10 to 50
    {"difference_txt", {"7"}},
    {"total_txt", {"/ 7"}},
    {"timer_txt", {"100", "99.9"}},
    {"message_txt", {"Great!\nNow go see the world!"}},
    {"reason_txt", {"The save folder is on a read-only disk.", "The save folder cannot be found."}},
};

std::vector<std::string> symbolNames() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(GLIMMERLOT_SYMBOL_DIR))
    if (e.path().extension() == ".svg") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

void eachObject(DisplayObject& o, const std::function<void(DisplayObject&)>& f) {
  f(o);
  if (auto* c = dynamic_cast<Container*>(&o))
    for (const auto& k : c->children()) eachObject(*k, f);
}

// A symbol on its own and in each frame of each clip in it that has several.
// `most` bounds the frames of a clip visited (a timeline's are many).
void eachState(const SymbolLibrary& lib, const std::string& name, int most,
               const std::function<void(MovieClip& screen, const std::string& state)>& f) {
  auto make = [&] {
    auto s = lib.create(name);
    s->x = 533, s->y = 400;
    return s;
  };
  auto first = make();
  std::vector<std::pair<std::string, int>> clips;  // path below the screen, frames
  eachObject(*first, [&](DisplayObject& o) {
    auto* c = dynamic_cast<MovieClip*>(&o);
    if (c && c->totalFrames() > 1)
      clips.push_back(
          {&o == first.get() ? "" : c->path().substr(first->path().size() + 1), c->totalFrames()});
  });
  f(*first, "frame 1");
  for (const auto& [path, frames] : clips)
    for (int k = 2; k <= std::min(frames, most); ++k) {
      auto s = make();
      auto c = path.empty() ? s : std::dynamic_pointer_cast<MovieClip>(s->findPath(path));
      if (!c) continue;
      c->gotoAndStop(k);
      f(*s, (path.empty() ? "" : path + " ") + "frame " + std::to_string(k));
    }
}

void fillFields(MovieClip& screen, std::size_t variant = 0) {
  eachObject(screen, [&](DisplayObject& o) {
    auto* t = dynamic_cast<TextField*>(&o);
    if (!t) return;
    auto it = kFieldTexts.find(t->name);
    if (it == kFieldTexts.end()) return;
    t->setText(it->second[std::min(variant, it->second.size() - 1)]);
  });
}

std::uint32_t pixelAt(const CairoSurface& s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.get()) +
                                                y * cairo_image_surface_get_stride(s.get()))[x];
}

struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);  // pixels, x1/y1 past the end
  bool any() const { return x1 > x0; }
};

// The pixels of a surface that hold more than a trace of ink, offset by (left, top).
Ink inkOf(const CairoSurface& s, int left, int top) {
  Ink ink;
  for (int y = 0; y < cairo_image_surface_get_height(s.get()); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(s.get()); ++x)
      if ((pixelAt(s, x, y) >> 24) > 0x20) {
        ink.x0 = std::min(ink.x0, x + left), ink.x1 = std::max(ink.x1, x + left + 1);
        ink.y0 = std::min(ink.y0, y + top), ink.y1 = std::max(ink.y1, y + top + 1);
      }
  return ink;
}

// The scale a window at `scale` rasterises a leaf at, as it stands in its screen.
double rasterScale(const DisplayObject& leaf, double scale) {
  return Rasterizer::rasterScale(Matrix{scale, 0, 0, scale, 0, 0} * leaf.concatenatedMatrix(),
                                 scale);
}

bool drawsText(const DisplayObject& o) {
  auto* g = dynamic_cast<const Graphic*>(&o);
  auto* svg = g ? dynamic_cast<const SvgArt*>(g->art().get()) : nullptr;
  return svg && svg->fragment().find("<text") != std::string::npos;
}

// The words of the first text in a fragment of art, to name it.
std::string label(const std::string& fragment) {
  std::smatch m;
  static const std::regex text("<text[^>]*>([^<]*)");
  return std::regex_search(fragment, m, text) ? m[1].str() : "";
}

// Labels drawn as part of a symbol's art keep all their ink inside the
// pixels the art is measured to, and fields hold the longest text the game
// writes into them, at each scale.
TEST(TextArt, NoLabelIsClippedAtAnyScale) {
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR});
  std::set<std::string> unknownFields;
  for (const auto& name : symbolNames()) {
    std::set<const void*> seen;
    std::set<std::string> seenFields;
    eachState(lib, name, 1000, [&](MovieClip& screen, const std::string& state) {
      for (std::size_t variant = 0; variant < 2; ++variant) {
        fillFields(screen, variant);
        eachObject(screen, [&](DisplayObject& o) {
          if (auto* t = dynamic_cast<TextField*>(&o)) {
            if (!kFieldTexts.count(t->name)) unknownFields.insert(name + " " + t->name);
            if (!seenFields.insert(t->path() + "|" + t->text()).second) return;
            for (double scale : kScales) {
              double s = rasterScale(*t, scale);
              auto r = Rasterizer::rasterize(*t, s);
              if (!r) continue;
              Ink ink = inkOf(r->surface, r->left, r->top);
              const Rect& b = t->box;
              EXPECT_TRUE(!ink.any() || (ink.x0 >= std::floor(b.x * s) - 1 &&
                                         ink.x1 <= std::ceil(b.right() * s) + 1))
                  << name << " (" << state << ") " << t->path() << " \"" << t->text()
                  << "\" outgrows its field at " << scale << ": ink " << ink.x0 << ".." << ink.x1
                  << " px, field " << b.x * s << ".." << b.right() * s;
            }
            return;
          }
          if (!drawsText(o) || variant == 1) return;
          auto* svg = static_cast<const SvgArt*>(static_cast<Graphic&>(o).art().get());
          if (!seen.insert(svg).second || svg->cut()) return;
          for (double scale : kScales) {
            double s = rasterScale(o, scale);
            Rect b = svg->bounds();
            int x0 = static_cast<int>(std::floor(b.x * s)),
                x1 = static_cast<int>(std::ceil(b.right() * s));
            int y0 = static_cast<int>(std::floor(b.y * s)),
                y1 = static_cast<int>(std::ceil(b.bottom() * s));
            // Only the ring around those pixels is drawn: ink there is ink the window loses.
            const int pad = static_cast<int>(std::ceil(b.height * s)) + 8;
            const int w = x1 - x0 + 2, h = y1 - y0 + 2;
            const struct {
              const char* side;
              int x, y, w, h;
            } ring[] = {{"left", x0 - 1 - pad, y0 - 1 - pad, pad, h + 2 * pad},
                        {"right", x1 + 1, y0 - 1 - pad, pad, h + 2 * pad},
                        {"top", x0 - 1, y0 - 1 - pad, w, pad},
                        {"bottom", x0 - 1, y1 + 1, w, pad}};
            for (const auto& r : ring) {
              auto out = svg->render(r.x, r.y, r.w, r.h, s);
              ASSERT_TRUE(out) << svg->origin();
              EXPECT_FALSE(inkOf(out, 0, 0).any())
                  << svg->origin() << " (" << state << ") \"" << label(svg->fragment())
                  << "\" is cut off on the " << r.side << " at " << scale;
            }
          }
        });
      }
    });
  }
  EXPECT_TRUE(unknownFields.empty())
      << "fields whose longest text is not known: " << ::testing::PrintToString(unknownFields);
}

}  // namespace
}  // namespace glimmer
