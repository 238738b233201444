// Every text of every symbol, whole at every scale a window takes: nothing
// cut off by the pixels its art is measured to, no field outgrown by the
// longest text the game puts there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/RasterCache.h"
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

// Text drawn as part of a leaf's art keeps all its ink inside the pixels the
// art is measured to at each scale: only the ring around those pixels is
// drawn, and ink there is ink the window loses.
void expectDrawnTextWhole(DisplayObject& o, const std::string& state, std::set<const void*>& seen) {
  if (!drawsText(o)) return;
  auto* svg = static_cast<const SvgArt*>(static_cast<Graphic&>(o).art().get());
  if (!seen.insert(svg).second || svg->cut()) return;
  for (double scale : kScales) {
    double s = rasterScale(o, scale);
    Rect b = svg->bounds();
    int x0 = static_cast<int>(std::floor(b.x * s)), x1 = static_cast<int>(std::ceil(b.right() * s));
    int y0 = static_cast<int>(std::floor(b.y * s)),
        y1 = static_cast<int>(std::ceil(b.bottom() * s));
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
          if (variant == 0) expectDrawnTextWhole(o, state, seen);
        });
      }
    });
  }
  EXPECT_TRUE(unknownFields.empty())
      << "fields whose longest text is not known: " << ::testing::PrintToString(unknownFields);
  // The guided first level's slides are level art, made with the chapters.
  SymbolLibrary levels({GLIMMERLOT_SYMBOL_DIR, GLIMMERLOT_LEVEL_DIR});
  auto level = levels.create("backgroundimg1");
  level->gotoAndStop(2);
  auto slides = level->get<MovieClip>("tutorial_mc");
  ASSERT_TRUE(slides);
  for (int f = 1; f <= slides->totalFrames(); ++f) {
    slides->gotoAndStop(f);
    std::set<const void*> seen;
    eachObject(*slides, [&](DisplayObject& o) {
      expectDrawnTextWhole(o, "tutorial slide " + std::to_string(f), seen);
    });
  }
}

// The smallest screen the game runs on: 800x480 at 240 dpi. The stage is
// letterboxed at 480 / 800 = 0.6 there, and a scale-independent pixel is
// 240 / 160 = 1.5 output pixels, so a design pixel is 0.4 sp.
constexpr double kPhoneScale = 0.6, kPhonePixelsPerSp = 1.5;
constexpr double kDesignPixelsPerSp = kPhonePixelsPerSp / kPhoneScale;
constexpr double kSmallestSp = 10;
// Text this high (in sp, 1 pt = 4/3 sp) reads at a lower contrast.
constexpr double kLargeSp = 24, kLargeBoldSp = 14 * 4.0 / 3;

// Text drawn where nobody needs to read it, by symbol and words, each with
// the reason (none today: even the letters drawn as button pictures read).
const std::map<std::pair<std::string, std::string>, const char*> kDecorativeText = {};

struct TextRun {
  std::string words;
  double size = 16;  // design pixels on the stage
  bool bold = false;
  double opacity = 1;
};

double attribute(const std::string& attrs, const std::string& name, double otherwise) {
  std::smatch m;
  const std::regex a("(?:^|\\s)" + name + "=\"([-0-9.]+)");
  return std::regex_search(attrs, m, a) ? std::stod(m[1].str()) : otherwise;
}

// How much a transform attribute scales the height of what it holds.
double scaleOf(const std::string& attrs) {
  std::smatch m;
  static const std::regex transform("transform=\"([^\"]*)\"");
  if (!std::regex_search(attrs, m, transform)) return 1;
  std::string t = m[1].str();
  double k = 1;
  static const std::regex op("(scale|matrix)\\(([^)]*)\\)");
  for (std::sregex_iterator it(t.begin(), t.end(), op), end; it != end; ++it) {
    std::vector<double> v;
    std::istringstream in(std::regex_replace((*it)[2].str(), std::regex(","), " "));
    for (double d; in >> d;) v.push_back(d);
    if ((*it)[1] == "scale" && !v.empty()) k *= std::sqrt(std::abs(v[0] * v.back()));
    if ((*it)[1] == "matrix" && v.size() == 6) k *= std::sqrt(std::abs(v[0] * v[3] - v[1] * v[2]));
  }
  return k;
}

// Every <text> of a fragment of art with its size as drawn by a leaf whose
// own scale is `leafScale`: font sizes, weights and transforms inherited
// through the fragment's groups.
std::vector<TextRun> textRuns(const std::string& fragment, double leafScale) {
  std::vector<TextRun> out;
  struct Level {
    double scale, size;
    bool bold;
    double opacity;
  };
  std::vector<Level> stack{{leafScale, 16, false, 1}};
  static const std::regex tag("<(/?)([A-Za-z]+)([^>]*?)(/?)>");
  for (std::sregex_iterator it(fragment.begin(), fragment.end(), tag), end; it != end; ++it) {
    const auto& m = *it;
    if (m[1] == "/") {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    const std::string attrs = m[3].str();
    Level l = stack.back();
    l.scale *= scaleOf(attrs);
    l.size = attribute(attrs, "font-size", l.size);
    l.opacity *= attribute(attrs, "opacity", 1);
    if (attrs.find("font-weight=\"bold\"") != std::string::npos ||
        attribute(attrs, "font-weight", 400) >= 600)
      l.bold = true;
    if (m[2] == "text") {
      std::size_t from = m.position(0) + m.length(0);
      std::size_t to = fragment.find("</text>", from);
      std::string words =
          std::regex_replace(fragment.substr(from, to - from), std::regex("<[^>]*>|\\s+"), " ");
      words = std::regex_replace(words, std::regex("^ +| +$"), "");
      out.push_back({words, l.size * l.scale, l.bold, l.opacity});
    }
    if (m[4] != "/") stack.push_back(l);
  }
  return out;
}

double heightScale(const DisplayObject& o) {
  Matrix m = o.concatenatedMatrix();
  return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// Visits each text a player sees once per symbol: fields filled with their
// longest text, and every run of drawn text, with the symbol and state they
// are first seen in.
struct SeenText {
  const std::string& symbol;
  const std::string& state;
  DisplayObject& object;  // the field, or the leaf drawing the run
  const TextRun& run;
  int index;         // the run's place among the leaf's <text> elements
  TextField* field;  // null for drawn text
};

void eachText(const SymbolLibrary& lib, int most, const std::function<void(const SeenText&)>& f) {
  for (const auto& name : symbolNames()) {
    std::set<std::string> seen;
    eachState(lib, name, most, [&](MovieClip& screen, const std::string& state) {
      fillFields(screen);
      // Hidden texts too: the game shows them when it needs them.
      eachObject(screen, [&](DisplayObject& o) {
        if (auto* t = dynamic_cast<TextField*>(&o)) {
          if (t->text().empty() || !seen.insert(t->path()).second) return;
          TextRun run{t->text(), t->format().size * heightScale(*t), t->format().bold, 1};
          f({name, state, o, run, 0, t});
          return;
        }
        if (!drawsText(o)) return;
        auto* svg = static_cast<const SvgArt*>(static_cast<Graphic&>(o).art().get());
        if (!seen.insert(svg->origin() + "|" + svg->fragment()).second) return;
        auto runs = textRuns(svg->fragment(), heightScale(o));
        for (std::size_t k = 0; k < runs.size(); ++k)
          if (!runs[k].words.empty()) f({name, state, o, runs[k], static_cast<int>(k), nullptr});
      });
    });
  }
}

bool decorative(const SeenText& t) {
  return kDecorativeText.count({t.symbol, t.run.words}) > 0;
}

// Every text a player must read is at least 10 sp high on the smallest phone.
// Faint text is a shadow drawn under its words or the words fading out; the
// same words stand at full strength in the symbol, where they are checked.
TEST(TextArt, EveryTextReadsOnTheSmallestPhone) {
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR});
  std::map<std::string, std::set<std::string>> faint, strong;
  eachText(lib, 1000, [&](const SeenText& t) {
    (t.run.opacity < 0.5 ? faint : strong)[t.symbol].insert(t.run.words);
    if (decorative(t) || t.run.opacity < 0.5) return;
    EXPECT_GE(t.run.size / kDesignPixelsPerSp, kSmallestSp - 1e-9)
        << t.symbol << " (" << t.state << ") \"" << t.run.words << "\" is " << t.run.size
        << " design px: " << t.run.size / kDesignPixelsPerSp << " sp on 800x480";
  });
  for (const auto& [symbol, words] : faint)
    for (const auto& w : words)
      EXPECT_TRUE(strong[symbol].count(w))
          << symbol << " draws \"" << w << "\" only faint: nobody can read it";
}

// Relative luminance of an opaque pixel.
double luminance(std::uint32_t p) {
  auto lin = [](int c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((p >> 16) & 255) + 0.7152 * lin((p >> 8) & 255) + 0.0722 * lin(p & 255);
}

// The file's definitions (gradients, filters), which drawn art refers to.
std::string definitionsOf(const std::string& symbol) {
  std::ifstream in(fs::path(GLIMMERLOT_SYMBOL_DIR) / (symbol + ".svg"));
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), out;
  static const std::regex defs("<defs>[\\s\\S]*?</defs>");
  for (std::sregex_iterator it(file.begin(), file.end(), defs), end; it != end; ++it)
    out += it->str();
  return out;
}

// The fragment with the fill of its `index`-th <text> replaced by `fill`.
std::string refill(const std::string& fragment, int index, const std::string& fill) {
  std::size_t at = std::string::npos;
  for (int k = 0; k <= index; ++k) at = fragment.find("<text", at + 1);
  std::size_t end = fragment.find('>', at);
  std::string tag = fragment.substr(at, end - at);
  tag = std::regex_replace(tag, std::regex("\\s(fill|fill-opacity)=\"[^\"]*\""), "");
  return fragment.substr(0, at) + tag + " " + fill + fragment.substr(end);
}

// Body text stands out from what lies under it by 4.5:1, large text by 3:1,
// measured on the pixels a window draws: the letters' colour where their fill
// covers pixels whole, against each pixel just beyond their edge (an outline
// around the letters is what they stand out from). Every symbol is seen over
// the backdrop of the game's scenes.
TEST(TextArt, EveryTextStandsOutFromWhatLiesUnderIt) {
  SymbolLibrary lib({GLIMMERLOT_SYMBOL_DIR});
  auto root = std::make_shared<Container>();
  auto backdrop = lib.create("sceneBackdrop");
  backdrop->x = 533, backdrop->y = 400;
  root->addChild(backdrop);
  std::map<std::string, std::string> definitions;
  struct Rasters {
    std::shared_ptr<DisplayObject> screen;
    RasterCache cache;
    std::vector<std::shared_ptr<DisplayObject>> keep;
  };
  std::unique_ptr<Rasters> rasters;
  eachText(lib, 60, [&](const SeenText& t) {
    if (decorative(t) || t.run.opacity < 0.5) return;
    auto* screen = &t.object;
    while (screen->parent() && screen->parent() != root.get()) screen = screen->parent();
    root->addChild(screen->self());
    struct Leave {
      Container& root;
      DisplayObject& screen;
      std::vector<DisplayObject*> hidden;
      ~Leave() {
        for (auto* o : hidden) o->visible = false;
        root.removeChild(screen);
      }
    } leave{*root, *screen, {}};
    for (DisplayObject* o = &t.object; o != screen; o = o->parent())
      if (!o->visible) o->visible = true, leave.hidden.push_back(o);
    auto b = t.object.getBounds(root.get());
    if (!b) return;
    PixelWindow w;
    w.x = std::max(0, static_cast<int>(std::floor(b->x)) - 2);
    w.y = std::max(0, static_cast<int>(std::floor(b->y)) - 2);
    w.width = std::min(1066, static_cast<int>(std::ceil(b->right())) + 2) - w.x;
    w.height = std::min(800, static_cast<int>(std::ceil(b->bottom())) + 2) - w.y;
    if (w.width <= 0 || w.height <= 0) return;
    // Rasters of the screen's leaves are kept while the same screen is measured;
    // the stand-ins drawn with another fill are new leaves, kept alive with them.
    if (!rasters || rasters->screen.get() != screen) {
      rasters = std::make_unique<Rasters>();
      rasters->screen = screen->self();
    }
    CompositeOptions options;
    options.background = 0x808080;
    options.window = w;
    options.cache = &rasters->cache;
    auto shot = [&] { return OffscreenCompositor::render(*root, Rect{0, 0, 1066, 800}, options); };
    // The picture with the text's leaf replaced by a stand-in made by `make`.
    auto* parent = t.object.parent();
    const int at = parent->getChildIndex(t.object);
    auto standIn = [&](const std::function<std::shared_ptr<DisplayObject>()>& make) {
      auto kept = parent->removeChildAt(at);
      auto o = make();
      o->x = kept->x, o->y = kept->y, o->scaleX = kept->scaleX, o->scaleY = kept->scaleY;
      o->rotation = kept->rotation, o->alpha = kept->alpha;
      parent->addChildAt(o, at);
      auto out = shot();
      parent->removeChildAt(at);
      parent->addChildAt(kept, at);
      rasters->keep.push_back(o);
      return out;
    };
    CairoSurface drawn = shot(), white, black;
    if (t.field) {
      auto filled = [&](std::uint32_t color) {
        return [&, color] {
          auto f = std::make_shared<TextField>();
          f->box = t.field->box, f->multiline = t.field->multiline;
          f->setText(t.field->text());
          TextFormat g = t.field->format();
          g.color = color;
          f->setFormat(g);
          return f;
        };
      };
      white = standIn(filled(0xffffff));
      black = standIn(filled(0x000000));
    } else {
      auto* svg = static_cast<const SvgArt*>(static_cast<Graphic&>(t.object).art().get());
      if (!definitions.count(t.symbol)) definitions[t.symbol] = definitionsOf(t.symbol);
      auto filled = [&](const std::string& fill) {
        return [&, fill] {
          return std::make_shared<Graphic>(std::make_shared<SvgArt>(
              std::make_shared<const SvgArt::Document>(SvgArt::Document{"", definitions[t.symbol]}),
              refill(svg->fragment(), t.index, fill), svg->origin()));
        };
      };
      white = standIn(filled("fill=\"#ffffff\""));
      black = standIn(filled("fill=\"#000000\""));
    }
    // Pixels the fill covers whole, and the pixels just beyond its edge.
    std::vector<double> cover(static_cast<std::size_t>(w.width) * w.height);
    for (int y = 0; y < w.height; ++y)
      for (int x = 0; x < w.width; ++x)
        cover[y * w.width + x] =
            (((pixelAt(white, x, y) >> 8) & 255) - ((pixelAt(black, x, y) >> 8) & 255)) / 255.0;
    std::vector<double> inside;
    std::vector<std::uint32_t> edge;
    for (int y = 0; y < w.height; ++y)
      for (int x = 0; x < w.width; ++x) {
        double c = cover[y * w.width + x];
        if (c >= 0.9) inside.push_back(luminance(pixelAt(drawn, x, y)));
        if (c > 0.05) continue;
        bool near = false;
        for (int v = std::max(0, y - 2); v <= std::min(w.height - 1, y + 2) && !near; ++v)
          for (int u = std::max(0, x - 2); u <= std::min(w.width - 1, x + 2) && !near; ++u)
            near = cover[v * w.width + u] >= 0.5;
        if (near) edge.push_back(pixelAt(drawn, x, y));
      }
    if (inside.empty() || edge.empty())
      return;  // too thin to cover a pixel whole: its size says so
    std::sort(inside.begin(), inside.end());
    const double letters = inside[inside.size() / 2];
    std::vector<double> ratios;
    for (auto p : edge) {
      double l = luminance(p);
      ratios.push_back((std::max(l, letters) + 0.05) / (std::min(l, letters) + 0.05));
    }
    std::sort(ratios.begin(), ratios.end());
    // The worst tenth of the edge, so a gradient's far end cannot hide.
    double ratio = ratios[ratios.size() / 10];
    // Large as a player sees it on the smallest phone: 18 pt (24 sp), or
    // 14 pt (18.7 sp) bold; anything smaller is body text.
    const double sp = t.run.size / kDesignPixelsPerSp;
    const bool large = sp >= kLargeSp || (t.run.bold && sp >= kLargeBoldSp);
    EXPECT_GE(ratio, large ? 3.0 : 4.5)
        << t.symbol << " (" << t.state << ") \"" << t.run.words << "\" at " << sp << " sp"
        << (t.run.bold ? " bold" : "") << " stands out by " << ratio << ":1";
  });
}

}  // namespace
}  // namespace glimmer
