/*
 * Checks that the frames of a chapter's clip hold what the game reads, and proves by rendering
 * that each difference is fair. Frame 1 is the head-up display, frame 2 the tutorial or none, and
 * frames 3 to 27 are levels 1 to 25. A level or tutorial check first looks up the named children,
 * then compares the two pictures, then looks at the seams if asked to; each stage runs only while
 * the fault list is still empty. Names and Prover write into the list of the same CheckResult,
 * which is what makes that gate work. Exceptions become faults too, so one broken frame does not
 * stop a run.
 */
#include "LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "PictureDiff.h"
#include "SeamCheck.h"
#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/symbols/OffscreenCompositor.h"
#include "platform/symbols/SymbolError.h"

namespace glimmer {
namespace {

constexpr int kDifferences = 10;
constexpr double kHalf = 533;      // design width of one picture
constexpr double kHudBottom = 70;  // the head-up bar covers the stage above this row
constexpr double kDivider = 3;     // half the width of the line between the pictures
constexpr double kMinSide = 48;    // smallest tap target side
constexpr double kMinArea = 400;   // design px² that must change
// A fraction: 0.12 is a mean luminance change of 12%, the form the messages use.
constexpr double kMinContrast = 0.12;
constexpr double kTwinSlack = 1;  // design px the twin may differ from the patch

// Indexed by chapter number, hence the empty entry 0. The index is not checked, so chapters must
// be 1 to 5.
const char* const kCodes[] = {"", "US", "UK", "FR", "IT", "ES"};

std::string symbolOf(int chapter) {
  return "backgroundimg" + std::to_string(chapter);
}

std::string fmt(const char* f, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

std::string rectText(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
  return buf;
}

// The rectangle in picture coordinates: the left picture's, x from 0.
Rect toPicture(const Rect& stage) {
  // The centre decides the side and the rectangle moves as a whole: x = 600 with a width of 50
  // becomes x = 67. Patch and twin can then be compared although they are on different pictures.
  Rect r = stage;
  if (r.center().x >= kHalf) r.x -= kHalf;
  return r;
}

// Compares all four edges, so a twin of another size fails even when its corner matches: edges at
// 100 and 100.8 agree, 100 and 101.5 do not.
bool near(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) <= kTwinSlack && std::fabs(a.y - b.y) <= kTwinSlack &&
         std::fabs(a.right() - b.right()) <= kTwinSlack &&
         std::fabs(a.bottom() - b.bottom()) <= kTwinSlack;
}

// Names of the kind a level frame carries: level7_bg, difference_7_3, invi_2.
bool levelChild(const std::string& name) {
  // Static, so that the expression is built once and not for each child of each frame.
  static const std::regex pattern(R"(^((difference|invi)_\d+(_\d+)?|level\d+_bg)$)");
  return std::regex_match(name, pattern);
}

// Looks at the object itself and then at all its descendants, so a hit area may be nested at any
// depth.
bool holdsHitArea(const DisplayObject& o) {
  if (dynamic_cast<const HitArea*>(&o)) return true;
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (const auto& k : c->children())
      if (holdsHitArea(*k)) return true;
  return false;
}

// Checks of the named children the game reads, collected as faults.
struct Names {
  // Both are references: the clip and the fault list must outlive this object, and faults go
  // straight into the caller's result.
  const Container& clip;
  std::vector<std::string>& faults;

  // Records a missing child and returns null, so callers go on and gather further faults but must
  // test what they get.
  std::shared_ptr<DisplayObject> need(const std::string& name) {
    auto o = clip.getChildByName(name);
    if (!o) faults.push_back("missing " + name);
    return o;
  }
  template <class T>
  std::shared_ptr<T> needAs(const std::string& name, const char* what) {
    auto o = need(name);
    // A missing child is already reported by need, so it does not also get a fault for its type.
    if (!o) return nullptr;
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) faults.push_back(name + " is not a " + what);
    return t;
  }
  void text(const std::string& name, const std::string& expected) {
    if (auto t = needAs<TextField>(name, "text field"); t && t->text() != expected)
      faults.push_back(name + " shows \"" + t->text() + "\", not \"" + expected + "\"");
  }
  void absent(const std::string& name) {
    if (clip.getChildByName(name)) faults.push_back("unexpected " + name);
  }
  void emptyContainer(const std::string& name) {
    if (auto c = needAs<Container>(name, "container"); c && c->numChildren() != 0)
      faults.push_back(name + " is not empty");
  }
};

// `playable` is true for the level and tutorial frames and false for frame 1. On playable frames
// the pause button sits inside pauseMc and the two containers the game fills are there and empty;
// on frame 1 the button is a direct child and none of the three containers may exist.
void checkHud(Names& n, bool playable, const std::string& hintText) {
  n.text("timer_txt", "100");
  n.text("difference_txt", "0");
  n.text("hint_txt", hintText);
  n.needAs<Button>("hint_btn", "button");
  if (auto glow = n.needAs<MovieClip>("hint_glow", "clip"); glow && glow->totalFrames() < 2)
    n.faults.push_back("hint_glow has no glow frames");
  n.need("difference_panel");
  if (playable) {
    if (auto mc = n.needAs<Container>("pauseMc", "clip"); mc && !mc->find<Button>("pause_btn"))
      n.faults.push_back("pauseMc holds no button pause_btn");
    n.emptyContainer("counterMc");
    n.emptyContainer("hintMc");
    // Looked up without need, as emptyContainer has already reported a missing hintMc. Whatever is
    // placed in it would be shifted if it were off the origin.
    if (auto h = n.clip.getChildByName("hintMc"); h && (h->x != 0 || h->y != 0))
      n.faults.push_back("hintMc is not at the clip's origin");
  } else {
    n.needAs<Button>("pause_btn", "button");
    for (const char* name : {"pauseMc", "counterMc", "hintMc"}) n.absent(name);
  }
}

}  // namespace

LevelChecker::LevelChecker(std::vector<std::filesystem::path> directories, double scale)
    : library_(std::move(directories)), scale_(scale) {}

// Takes its own scale, so pictures for viewing need not be rendered at the scale of the checks.
CairoSurface LevelChecker::picture(int chapter, int level, double scale) const {
  PlacedSymbol p = placeSymbol(library_, symbolOf(chapter), level + 2);
  CompositeOptions o;
  o.scale = scale;
  o.background = 0xffffff;
  return OffscreenCompositor::render(*p.clip, p.area, o);
}

namespace {

// Proves one level's differences fair from its placed clip.
struct Prover {
  const PlacedSymbol& placed;
  double scale;
  std::vector<std::string>& faults;
  // 1e18 means that nothing has been measured yet; summary leaves the figures out while they are
  // that large.
  double smallestArea = 1e18, lowestContrast = 1e18;

  RasterCache cache{};  // every state of the level draws the same leaves

  // Compares the left and the right picture of one rendering. Only the set of hidden names changes
  // between calls, so the results can be set against each other.
  PictureDiff diff(const std::set<std::string>& hidden) {
    CompositeOptions o;
    o.scale = scale;
    o.background = 0xffffff;
    o.hidden = hidden;
    o.cache = &cache;
    return comparePictures(OffscreenCompositor::render(*placed.clip, placed.area, o), scale, kHalf,
                           kHudBottom, kDivider);
  }

  // Rounds the rectangle outwards, so that soft edges on partly covered pixels count as inside. At
  // scale 2 a rectangle from 10.3 to 20.2 spans pixels 20 to 40.
  bool inside(const Point& px, const Rect& r) const {
    return px.x >= std::floor(r.x * scale) && px.x < std::ceil(r.right() * scale) &&
           px.y >= std::floor(r.y * scale) && px.y < std::ceil(r.bottom() * scale);
  }

  // patches[k] is the name of patch k, twins[k] of its twin; always-hidden
  // names (a panel over both pictures) are left out of every comparison.
  int prove(const std::vector<std::string>& patches, const std::vector<std::string>& twins,
            const std::set<std::string>& alwaysHidden) {
    // Works in two passes: the first checks the hit areas by their rectangles alone, the second
    // renders the patches and looks at the pixels.
    auto where = namedBounds(*placed.clip);
    std::vector<Rect> areas;
    int proved = 0;
    for (std::size_t k = 0; k < patches.size(); ++k) {
      auto p = where.find(patches[k]), t = where.find(twins[k]);
      if (p == where.end() || t == where.end()) return 0;
      Rect pr = p->second, tr = t->second;
      std::string tag = patches[k] + " " + rectText(pr);
      // The patch may be on either picture, but its twin must be on the other, so that a tap on
      // either side finds the difference.
      bool pLeft = pr.center().x < kHalf, tLeft = tr.center().x < kHalf;
      if (pLeft == tLeft) faults.push_back(tag + ": its twin is on the same picture");
      if (!near(toPicture(pr), toPicture(tr)))
        faults.push_back(tag + ": twin " + rectText(tr) + " is not at the same spot");
      for (const Rect& r : {pr, tr}) {
        if (r.width < kMinSide || r.height < kMinSide)
          faults.push_back(tag + ": hit area " + rectText(r) + " is smaller than 48x48");
        if (r.y < kHudBottom) faults.push_back(tag + ": reaches under the head-up bar");
      }
      // Overlap is tested in picture coordinates, because each difference can be tapped on both
      // sides: a patch at x = 100 and another at x = 633 on the right picture are at the same
      // spot.
      Rect a = toPicture(pr);
      for (std::size_t j = 0; j < areas.size(); ++j)
        if (a.intersects(areas[j]))
          faults.push_back(tag + ": overlaps the hit area of " + patches[j]);
      areas.push_back(a);
    }
    std::set<std::string> all(alwaysHidden);
    all.insert(patches.begin(), patches.end());
    // The pictures must be equal without their patches. Otherwise the leftover pixels would turn
    // up in the comparison of every patch below and be blamed on it.
    PictureDiff base = diff(all);
    if (!base.pixels.empty())
      faults.push_back("with every patch hidden the pictures differ in " +
                       std::to_string(base.pixels.size()) + " pixels");
    for (std::size_t k = 0; k < patches.size(); ++k) {
      // Shows patch k alone, so every pixel that differs comes from it and one patch cannot hide
      // the faults of another.
      std::set<std::string> others(all);
      others.erase(patches[k]);
      PictureDiff d = diff(others);
      Rect pa = toPicture(where[patches[k]]), ta = toPicture(where[twins[k]]);
      std::size_t outside = 0;
      Point first;
      // A differing pixel must lie in the areas of both the patch and its twin. The count goes up
      // after it is read, so `first` takes the first stray pixel and keeps it.
      for (const Point& px : d.pixels)
        if (!inside(px, pa) || !inside(px, ta)) first = outside++ ? first : px;
      // Turns rendered pixels into design px²: at scale 2, 1600 pixels are 1600 / 4 = 400, which
      // just meets kMinArea.
      double area = static_cast<double>(d.pixels.size()) / (scale * scale);
      // Remembers the count so that the patch is proved only if its own pixel checks add no fault;
      // faults of earlier patches do not count against it.
      std::size_t before = faults.size();
      if (outside)
        faults.push_back(patches[k] + ": " + std::to_string(outside) +
                         " differing pixels outside its hit area, the first at (" +
                         fmt("%.0f", first.x / scale) + ", " + fmt("%.0f", first.y / scale) +
                         ") of the left picture");
      if (area < kMinArea)
        faults.push_back(patches[k] + ": only " + fmt("%.0f", area) + " px² differ");
      if (d.meanLuminanceChange < kMinContrast)
        faults.push_back(patches[k] + ": luminance changes by only " +
                         fmt("%.1f", d.meanLuminanceChange * 100) + "%");
      // Patches that failed are included, so the summary shows the worst values found.
      smallestArea = std::min(smallestArea, area);
      lowestContrast = std::min(lowestContrast, d.meanLuminanceChange);
      if (faults.size() == before) ++proved;
    }
    return proved;
  }
};

// Puts everything on one line when there are no faults, and otherwise adds each fault on an
// indented line of its own.
std::string summary(const std::string& head, int proved, const Prover& p,
                    const std::vector<std::string>& faults, std::size_t seamScales = 0) {
  std::string line = head + ": " + std::to_string(proved) + " differences";
  if (p.smallestArea < 1e17)
    line += ", smallest " + fmt("%.0f", p.smallestArea) + " px², lowest contrast " +
            fmt("%.0f", p.lowestContrast * 100) + "%";
  if (seamScales) line += ", seams checked at " + std::to_string(seamScales) + " scales";
  line += faults.empty() ? ", ok" : ", " + std::to_string(faults.size()) + " faults";
  for (const auto& f : faults) line += "\n    " + f;
  return line;
}

}  // namespace

CheckResult LevelChecker::checkLevel(int chapter, int level) const {
  CheckResult r;
  char head[32];
  std::snprintf(head, sizeof head, "%s level %2d", kCodes[chapter], level);
  try {
    PlacedSymbol placed = placeSymbol(library_, symbolOf(chapter), level + 2);
    MovieClip& clip = *placed.clip;
    // Two frames before the levels and 25 levels make 27.
    if (clip.totalFrames() != 27)
      r.faults.push_back("the clip has " + std::to_string(clip.totalFrames()) + " frames, not 27");
    if (clip.currentFrame() != level + 2)
      r.faults.push_back("frame " + std::to_string(level + 2) + " is missing");
    Names n{clip, r.faults};
    std::string ln = std::to_string(level);
    auto bg = n.needAs<Container>("level" + ln + "_bg", "clip");
    std::vector<std::string> patches, twins;
    // Gathers each name that belongs on this frame, for the search for strays further down.
    std::set<std::string> expected = {"level" + ln + "_bg"};
    for (int k = 1; k <= kDifferences; ++k) {
      std::string s = ln + "_" + std::to_string(k);
      patches.push_back("difference_" + s), twins.push_back("invi_" + s);
      expected.insert(patches.back()), expected.insert(twins.back());
      auto d = n.needAs<MovieClip>(patches.back(), "clip");
      auto t = n.need(twins.back());
      if (d && !d->visible) r.faults.push_back(patches.back() + " is not visible");
      if (t && !holdsHitArea(*t)) r.faults.push_back(twins.back() + " holds no hit area");
      // A bare hit area passes. A container around one must have it as its only child, as anything
      // else in it could be drawn over the picture.
      if (t && holdsHitArea(*t) && dynamic_cast<const Container*>(t.get()) &&
          dynamic_cast<const Container*>(t.get())->numChildren() != 1)
        r.faults.push_back(twins.back() + " draws something besides its hit area");
      // Children with a higher index are drawn later, so a patch or twin below the background
      // would be covered by it.
      for (const auto& o : {std::shared_ptr<DisplayObject>(d), t})
        if (o && bg && clip.getChildIndex(*o) < clip.getChildIndex(*bg))
          r.faults.push_back(o->name + " lies below the picture");
    }
    // Nothing named like a level child but not of this level.
    for (const auto& k : clip.children()) {
      // Finds what another level left behind, such as difference_6_3 on the frame of level 7.
      const std::string& nm = k->name;
      if (levelChild(nm) && !expected.count(nm)) r.faults.push_back("unexpected " + nm);
    }
    n.absent("tutorial_mc");
    checkHud(n, true, "20");
    Prover p{placed, scale_, r.faults};
    // The rendering needs all the names to be in place, so it waits for a frame without faults; a
    // level with a wrong label reports 0 differences for that reason.
    if (r.faults.empty()) r.differences = p.prove(patches, twins, {});
    if (r.faults.empty() && !seamScales_.empty())
      for (auto& f : checkSeams(placed, patches, {}, seamScales_)) r.faults.push_back(f);
    r.line = summary(head, r.differences, p, r.faults, seamScales_.size());
  } catch (const std::exception& e) {
    // Joins the faults found before the exception, but the line below shows the exception alone.
    r.faults.push_back(e.what());
    r.line = std::string(head) + ": " + e.what();
  }
  return r;
}

CheckResult LevelChecker::checkTutorial() const {
  CheckResult r;
  const char* head = "US tutorial";
  try {
    PlacedSymbol placed = placeSymbol(library_, symbolOf(1), 2);
    MovieClip& clip = *placed.clip;
    Names n{clip, r.faults};
    auto tut = n.needAs<MovieClip>("tutorial_mc", "clip");
    if (tut) {
      if (tut->totalFrames() != 5)
        r.faults.push_back("tutorial_mc has " + std::to_string(tut->totalFrames()) +
                           " frames, not 5");
      // The hint button and its count are looked for on frame 4 of the panel. It goes back to
      // frame 1 afterwards because the same clip is rendered and measured below.
      tut->gotoAndStop(4);
      Names inner{*tut, r.faults};
      inner.needAs<Button>("hint_btn", "button");
      inner.text("hint_txt", "20");
      tut->gotoAndStop(1);
    }
    n.needAs<MovieClip>("difference_2", "clip");
    if (auto t = n.need("invi_2"); t && !holdsHitArea(*t))
      r.faults.push_back("invi_2 holds no hit area");
    // Level 1 starts on frame 3, so none of its parts may show on the tutorial frame.
    for (const char* nm : {"level1_bg", "difference_1_1", "invi_1_1"}) n.absent(nm);
    checkHud(n, true, "20");
    Prover p{placed, scale_, r.faults};
    if (r.faults.empty()) {
      // The tutorial has a single difference, proved with the panel hidden in every rendering.
      r.differences = p.prove({"difference_2"}, {"invi_2"}, {"tutorial_mc"});
      if (r.faults.empty() && !seamScales_.empty())
        for (auto& f : checkSeams(placed, {"difference_2"}, {"tutorial_mc"}, seamScales_))
          r.faults.push_back(f);
      // The slides must leave the difference uncovered.
      auto where = namedBounds(clip);
      if (where.count("tutorial_mc") && where["tutorial_mc"].intersects(where["difference_2"]))
        r.faults.push_back("tutorial_mc covers difference_2");
      if (where.count("tutorial_mc") && where["tutorial_mc"].intersects(where["invi_2"]))
        r.faults.push_back("tutorial_mc covers invi_2");
    }
    r.line = summary(head, r.differences, p, r.faults, seamScales_.size());
  } catch (const std::exception& e) {
    r.faults.push_back(e.what());
    r.line = std::string(head) + ": " + e.what();
  }
  return r;
}

// The counterpart of checkTutorial, for chapters whose frame 2 must carry none of the tutorial's
// parts. The line names only the first fault; the list holds them all.
CheckResult LevelChecker::checkNoTutorial(int chapter) const {
  CheckResult r;
  std::string head = std::string(kCodes[chapter]) + " frame 2";
  try {
    PlacedSymbol placed = placeSymbol(library_, symbolOf(chapter), 2);
    Names n{*placed.clip, r.faults};
    for (const char* nm : {"tutorial_mc", "difference_2", "invi_2"}) n.absent(nm);
    r.line = head + (r.faults.empty() ? ": no tutorial, ok" : ": " + r.faults.front());
  } catch (const std::exception& e) {
    r.faults.push_back(e.what());
    r.line = head + ": " + e.what();
  }
  return r;
}

CheckResult LevelChecker::checkHudOnly(int chapter) const {
  CheckResult r;
  std::string head = std::string(kCodes[chapter]) + " head-up display";
  try {
    PlacedSymbol placed = placeSymbol(library_, symbolOf(chapter), 1);
    MovieClip& clip = *placed.clip;
    Names n{clip, r.faults};
    // The display on its own shows "-" for the hints, where a playable frame shows 20.
    checkHud(n, false, "-");
    for (int i = 1; i <= 7; ++i) {
      std::string nm = "indicator_" + std::to_string(i);
      // Only chapter 3 carries the seven indicators; in the other chapters each of them counts as
      // a fault.
      if (chapter == 3)
        n.needAs<MovieClip>(nm, "clip");
      else
        n.absent(nm);
    }
    // Frame 1 comes before any level, so every child with a level's name is a stray here.
    for (const auto& k : clip.children())
      if (levelChild(k->name)) r.faults.push_back("unexpected " + k->name);
    r.line = head + (r.faults.empty() ? ": ok" : ":");
    for (const auto& f : r.faults) r.line += "\n    " + f;
  } catch (const std::exception& e) {
    r.faults.push_back(e.what());
    r.line = head + ": " + e.what();
  }
  return r;
}

}  // namespace glimmer
