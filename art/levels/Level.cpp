#include "art/levels/Level.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "art/levels/Composition.h"
#include "art/levels/Difficulty.h"
#include "art/levels/Estimate.h"
#include "art/levels/Objects.h"
#include "art/levels/Rng.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {
namespace {

// How soft the light of level `number` is (see Item::haze): the last five
// lie in a softer light.
double hazeFor(int number) {
  return number > 20 ? 0.15 : 0;
}

// The fewest design px² a change may alter: well above what the checker
// asks, so it shows at every scale.
constexpr double kMinChangedArea = 560;
// Nor stand out less than this from its surround: the checker asks for 0.12.
constexpr double kFaintestChange = 0.13;

// Whether a change alters a part of an object rather than the whole.
bool partOnly(Change c) {
  return c == Change::Detail || c == Change::Pattern || c == Change::Shift || c == Change::Count ||
         c == Change::Turn || c == Change::Label || c == Change::Shadow;
}

Box wholePixels(Box b) {
  return {std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
}

// Grows a box about its centre to at least the tap-target size.
Box atLeastTarget(Box b) {
  double w = std::max(0.0, kMinTarget - b.width()) / 2,
         h = std::max(0.0, kMinTarget - b.height()) / 2;
  return {b.x0 - w, b.y0 - h, b.x1 + w, b.y1 + h};
}

// Slides a box inside the safe area when it fits, else leaves it.
Box nudgeInside(const Box& safe, Box b) {
  double dx = 0, dy = 0;
  if (b.x0 < safe.x0) dx = safe.x0 - b.x0;
  if (b.x1 > safe.x1) dx = safe.x1 - b.x1;
  if (b.y0 < safe.y0) dy = safe.y0 - b.y0;
  if (b.y1 > safe.y1) dy = safe.y1 - b.y1;
  return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
}

// The band a spawn's objects stand on, or -1 when the theme has none for it.
// Unless the spawn names a surface, a kind that may stand on several takes
// the most particular one the theme has: a car the road, a duck the water,
// a cup the table.
int bandFor(const Theme& theme, const Spawn& sp) {
  static constexpr Surface kPreference[] = {Surface::Road,  Surface::Water, Surface::Table,
                                            Surface::Shelf, Surface::Wall,  Surface::Sky,
                                            Surface::Ground};
  const KindTraits& tr = traits(sp.kind);
  for (Surface s : kPreference) {
    if (sp.on ? s != *sp.on : !tr.standsOn(s)) continue;
    for (std::size_t i = 0; i < theme.bands.size(); ++i) {
      const Band& b = theme.bands[i];
      if (b.surface == s &&
          (sp.rows.empty() || (sp.rows.lo <= b.rows.hi && sp.rows.hi >= b.rows.lo)))
        return static_cast<int>(i);
    }
  }
  return -1;
}

// A row for a base on the band, within `rows` where the spawn narrows it.
double pickRow(const Band& b, Range rows, Rng& rng) {
  if (rows.empty()) rows = b.rows;
  rows = {std::max(rows.lo, b.rows.lo), std::min(rows.hi, b.rows.hi)};
  if (b.lanes < 2) return rng.between(rows.lo, rows.hi);
  double step = (b.rows.hi - b.rows.lo) / (b.lanes - 1);
  std::vector<double> lanes;
  for (int i = 0; i < b.lanes; ++i)
    if (rows.holds(b.rows.lo + i * step, 0.5)) lanes.push_back(b.rows.lo + i * step);
  if (lanes.empty()) lanes.push_back(b.rows.lo);
  return rng.pick(lanes);
}

// The colour of the plain backdrop under a point, where a shadow can fall on
// it; none on tiles, cloths and counters, where a flat shadow would cut
// across their pattern.
std::optional<Color> groundUnder(const std::vector<Item>& backdrop, double x, double y) {
  for (auto it = backdrop.rbegin(); it != backdrop.rend(); ++it) {
    bool within = y >= it->y && y <= it->y + it->h;
    switch (it->kind) {
      case Kind::Road:
        if (within) return 0x6f7480;
        break;
      case Kind::Sea:
      case Kind::Planks:
      case Kind::Ground:
        if (within) return it->c1;
        break;
      case Kind::Table:
      case Kind::Counter:
      case Kind::Floor:
        if (within) return std::nullopt;
        break;
      case Kind::Shelf:
        if (x >= it->x && x <= it->x + it->w && std::fabs(y - it->y) < 4) return std::nullopt;
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

// The number on a new sign or board, where its kind shows one.
int labelFor(Kind k, int variant, Rng& rng) {
  switch (k) {
    case Kind::Shop:
    case Kind::Bus:
    case Kind::Pump:
      return rng.range(10, 99);
    case Kind::Sign:
      // A board mostly shows a number, a round sign sometimes.
      return rng.chance(variant == 0 ? 0.85 : 0.5) ? rng.range(10, 99) : -1;
    default:
      return -1;
  }
}

Item place(const Theme& theme, const Spawn& sp, int bandIndex, Rng& rng, int sun = 0) {
  const Band& band = theme.bands[static_cast<std::size_t>(bandIndex)];
  const KindTraits& tr = traits(sp.kind);
  Item it;
  it.kind = sp.kind;
  it.band = bandIndex;
  it.haze = theme.haze;
  it.hazeColour = theme.hazeColour;
  Range cols = !sp.columns.empty()     ? sp.columns
               : !band.columns.empty() ? band.columns
                                       : Range{20, kPictureWidth - 20};
  it.x = rng.between(cols.lo, cols.hi);
  it.y = pickRow(band, sp.rows, rng);
  it.s = band.depthAt(it.y) * tr.size * rng.between(sp.jitter.lo, sp.jitter.hi);
  it.flip = tr.mirrorable && rng.chance(0.5);
  it.c1 = sp.c1.empty() ? 0x888888 : rng.pick(sp.c1);
  it.c2 = sp.c2.empty() ? shade(it.c1, 0.7) : rng.pick(sp.c2);
  it.c3 = sp.c3.empty() ? shade(it.c1, 0.6) : rng.pick(sp.c3);
  if (it.c2 == it.c1 && sp.c2.size() > 1)
    it.c2 =
        sp.c2[(std::find(sp.c2.begin(), sp.c2.end(), it.c2) - sp.c2.begin() + 1) % sp.c2.size()];
  it.v = rng.range(0, tr.variants - 1);
  it.seed = static_cast<std::uint32_t>(rng.next());
  it.pose = rng.range(0, posesOf(sp.kind) - 1);
  it.label = labelFor(sp.kind, it.v, rng);
  unsigned parts = partsOf(it);
  if (parts & kPartPattern) it.pattern = rng.chance(0.45) ? 0 : rng.range(1, 2);
  if (parts & kPartCount) it.count = rng.range(0, 2);
  if (sp.kind == Kind::Windmill) it.turn = rng.between(0, 80);
  if (sun != 0 && castsShadow(sp.kind))
    if (auto under = groundUnder(theme.backdrop, it.x, it.y)) {
      it.shadow = sun;
      it.shadowColour = shade(*under, 0.62);
    }
  return it;
}

// People and animals keep company: a newcomer may join one of its kind
// already placed, beside it and a little nearer or farther.
bool gathers(Kind k) {
  switch (k) {
    case Kind::Person:
    case Kind::Dog:
    case Kind::Sheep:
    case Kind::Cow:
    case Kind::Duck:
    case Kind::Horse:
      return true;
    default:
      return false;
  }
}

void joinGroup(const Band& band, const Item& anchor, Item& it, Rng& rng) {
  double dy = rng.between(-0.35, 0.35) * (band.rows.hi - band.rows.lo);
  double y = std::clamp(anchor.y + std::clamp(dy, -40.0, 40.0), band.rows.lo, band.rows.hi);
  it.s *= band.depthAt(y) / band.depthAt(it.y);
  it.y = y;
  it.x = anchor.x + (rng.chance(0.5) ? -1 : 1) * rng.between(30, 70) * anchor.s;
}

// Whether the shape keeps the rules of composition among `others`, skipping `skip`.
bool fitsAmong(const std::vector<Band>& bands, const Shape& shape, const std::vector<Shape>& others,
               std::size_t skip = static_cast<std::size_t>(-1)) {
  for (std::size_t j = 0; j < others.size(); ++j)
    if (j != skip && pairFault(shape, others[j], bands)) return false;
  return true;
}

// Whether later items cover much of item i, so a change there could hide.
bool hidden(const std::vector<Item>& items, std::size_t i, const Box& b) {
  std::vector<Shape> later;
  for (std::size_t j = i + 1; j < items.size(); ++j)
    if (itemBox(items[j]).intersects(b)) later.push_back(shapeOf(items[j]));
  return !later.empty() && coveredShare(shapeOf(items[i]), later) > 0.25;
}

// The theme's objects on their bands, each keeping the rules of composition
// among the others; later levels hold more. Sorted back to front.
std::vector<Item> placeObjects(const Theme& theme, double t, int sun, Rng& rng) {
  std::vector<Shape> placed;
  auto tryPlace = [&](const Spawn& sp) {
    int band = bandFor(theme, sp);
    if (band < 0) return;
    const Band& b = theme.bands[static_cast<std::size_t>(band)];
    std::vector<const Item*> company;
    if (gathers(sp.kind) && b.lanes < 2)
      for (const Shape& s : placed)
        if (s.item.kind == sp.kind && s.item.band == band) company.push_back(&s.item);
    bool join = !company.empty() && rng.chance(0.6);
    for (int attempt = 0; attempt < 40; ++attempt) {
      Item it = place(theme, sp, band, rng, sun);
      if (join && attempt < 20) {
        joinGroup(
            b,
            *company[static_cast<std::size_t>(rng.range(0, static_cast<int>(company.size()) - 1))],
            it, rng);
        if (it.shadow != 0)
          if (auto under = groundUnder(theme.backdrop, it.x, it.y))
            it.shadowColour = shade(*under, 0.62);
      }
      if (placementFault(theme.bands, it)) continue;
      Shape shape = shapeOf(it);
      if (!fitsAmong(theme.bands, shape, placed)) continue;
      // A place in the clear first: only an object no other touches can
      // carry a change.
      if (attempt < 25 && std::any_of(placed.begin(), placed.end(),
                                      [&](const Shape& o) { return touches(shape, o); }))
        continue;
      placed.push_back(std::move(shape));
      return;
    }
  };
  for (const Spawn& sp : theme.spawns) {
    int count = sp.count + static_cast<int>(std::lround(sp.extra * t));
    for (int n = 0; n < count; ++n) tryPlace(sp);
  }
  // Top up from the theme's own kinds.
  std::size_t target = static_cast<std::size_t>(18 + std::lround(10 * t));
  for (int round = 0; placed.size() < target && round < 6; ++round)
    for (const Spawn& sp : theme.spawns)
      if (placed.size() < target && sp.kind != Kind::Sun && sp.kind != Kind::Moon &&
          (sp.count + sp.extra) > 1)
        tryPlace(sp);
  std::vector<Item> objects;
  for (const Shape& s : placed) objects.push_back(s.item);
  std::stable_sort(objects.begin(), objects.end(),
                   [](const Item& a, const Item& b) { return depthKey(a) < depthKey(b); });
  return objects;
}

// Indices of the objects worth changing, in the order to try them: visible
// and of a useful size, bigger ones first for easy levels (t = 0), smaller
// ones for hard ones (t = 1).
std::vector<std::size_t> rankCandidates(const std::vector<Item>& items, std::size_t first,
                                        const Box& safe, double t, const Aim& aim, Rng& rng) {
  struct Candidate {
    std::size_t index;
    double key;
  };
  std::vector<Candidate> candidates;
  double maxArea = 1;
  for (std::size_t i = first; i < items.size(); ++i)
    maxArea = std::max(maxArea, itemBox(items[i]).area());
  for (std::size_t i = first; i < items.size(); ++i) {
    Box b = itemBox(items[i]);
    if (!b.inside(safe) || b.area() < 350 || b.area() > 190 * 190) continue;
    if (hidden(items, i, b)) continue;
    double an = b.area() / maxArea;
    // Kinds the chapter has changed before come later.
    double key = rng.uniform() * 0.25 + 0.75 * (an * (1 - t) + (1 - an) * t) -
                 0.15 * aim.timesUsed(items[i].kind);
    candidates.push_back({i, 1 - key});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  std::vector<std::size_t> order;
  for (const Candidate& c : candidates) order.push_back(c.index);
  return order;
}

// Makes one change to a level's scene and keeps it only when it is fair and
// composed: the changed object keeps the rules of composition, and the patch
// holds the whole change, inside the safe area and clear of the changes
// already made, seen in grey.
class ChangeMaker {
 public:
  ChangeMaker(const Theme& theme, const Level& level, const Aim& aim, double t, Rng& rng)
      : theme_(theme),
        level_(level),
        safe_(aim.safe),
        t_(t),
        maxArea_(aim.maxArea),
        aim_(aim),
        rng_(rng),
        base_(level.items, Box{0, 0, kPictureWidth, kPictureHeight}) {
    // Backdrops never meet the rules; they keep an empty shape for their index.
    for (const Item& it : level.items)
      shapes_.push_back(traits(it.kind).backdrop() ? Shape{it, {}, {}, {}} : shapeOf(it));
  }

  // The change made to object `index` (ignored when adding), or nothing.
  std::optional<Difference> tryChange(Change change, std::size_t index,
                                      const std::vector<Box>& taken) {
    taken_ = &taken;
    Difference d;
    d.change = change;
    d.after = level_.items;
    Box before, after;
    bool ok =
        change == Change::Add ? addObject(d, after) : changeObject(change, index, d, before, after);
    if (!ok) return std::nullopt;
    Box area;
    area.add(before);
    area.add(after);
    // Hold all that the change draws (strokes, what it uncovers), not just
    // the objects' boxes, so the patch never cuts the change off.
    Box reach = wholePixels(area.grown(16));
    SceneRaster changed(d.after, reach);
    Box drawn = changedBox(base_, changed, reach);
    area.add(drawn);
    area = nudgeInside(safe_, wholePixels(atLeastTarget(area.grown(4))));
    if (!area.inside(safe_) || (!drawn.empty() && !drawn.grown(1).inside(area)))
      return std::nullopt;
    // A patch smaller than its change would cut the object at its edge.
    for (const Box& b : {before, after})
      if (!b.empty() && !onPicture(b).inside(area)) return std::nullopt;
    for (const Box& o : taken)
      if (area.intersects(o.grown(2))) return std::nullopt;
    // Seen in grey, standing out from what surrounds it and big enough to
    // see: easy levels ask for more.
    ChangeEstimate e = area.inside(reach) ? estimateChange(base_, changed, area)
                                          : estimateChange(base_, SceneRaster(d.after, area), area);
    // A part changed (a detail, a count, a number) is smaller than a whole
    // object by nature: it need only be fair.
    double fewest = aim_.minArea > 0   ? aim_.minArea
                    : partOnly(change) ? kMinChangedArea
                                       : std::max(kMinChangedArea, 1100 - 500 * t_);
    double faintest = std::max(kFaintestChange, std::min(0.15, aim_.minContrast));
    if (e.area < fewest || e.area > maxArea_ || e.meanLuminance < faintest ||
        e.surround < std::max(kFaintestChange, aim_.minContrast) || e.surround > aim_.maxContrast)
      return std::nullopt;
    d.area = area;
    d.changedArea = e.area;
    d.contrast = e.surround;
    d.difficulty = differenceDifficulty(e.area, e.surround);
    return d;
  }

 private:
  static Box onPicture(Box b) {
    return {std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, kPictureWidth),
            std::min(b.y1, kPictureHeight)};
  }

  // Whether a change there would meet one already made.
  bool overlapsTaken(const Box& b) const {
    for (const Box& o : *taken_)
      if (b.grown(6).intersects(o)) return true;
    return false;
  }

  // Whether object i of the scene, as changed, still keeps the rules.
  bool composed(const Item& changed, std::size_t i, ScaleSlack slack) const {
    if (placementFault(level_.bands, changed, slack)) return false;
    return fitsAmong(level_.bands, shapeOf(changed), shapes_, i);
  }

  // Whether something nearer touches the object. A change behind another
  // object's edge changes pixels along that edge that differ from scale to
  // scale, more than a patch can hold where the edge is thin (a pole, a
  // wing): only objects in the clear change.
  bool behindSomething(const Item& moved, std::size_t i) const {
    Shape shape = shapeOf(moved);
    for (std::size_t j = 0; j < shapes_.size(); ++j)
      if (j != i && !traits(shapes_[j].item.kind).backdrop() &&
          depthKey(shapes_[j].item) > depthKey(moved) && touches(shape, shapes_[j]))
        return true;
    return false;
  }

  // Whether object i, as changed, still lies behind what is drawn after it
  // and before what is drawn before it, where they meet.
  bool drawnInOrder(const Item& changed, std::size_t i) const {
    Box b = itemBox(changed);
    for (std::size_t j = 0; j < level_.items.size(); ++j) {
      const Item& o = level_.items[j];
      if (j == i || traits(o.kind).backdrop() || !itemBox(o).intersects(b)) continue;
      if (j < i ? depthKey(o) > depthKey(changed) : depthKey(o) < depthKey(changed)) return false;
    }
    return true;
  }

  // A small newcomer from the theme's own kinds, drawn among the others.
  bool addObject(Difference& d, Box& after) {
    // Easy levels may add a tree or a car, hard ones only something small.
    double side = 200 - 110 * t_, newcomerArea = side * side;
    std::vector<std::pair<const Spawn*, int>> small;
    for (const Spawn& sp : theme_.spawns) {
      int band = bandFor(theme_, sp);
      if (band >= 0 && sp.kind != Kind::Sun && sp.kind != Kind::Moon &&
          !aim_.avoids(sp.kind, Change::Add) &&
          itemBox(place(theme_, sp, band, rng_, level_.sun)).area() < newcomerArea)
        small.emplace_back(&sp, band);
    }
    if (small.empty()) return false;
    Item it;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 12) return false;
      auto [spawn, band] =
          small[static_cast<std::size_t>(rng_.range(0, static_cast<int>(small.size()) - 1))];
      it = place(theme_, *spawn, band, rng_, level_.sun);
      after = itemBox(it);
      if (after.inside(safe_) && after.area() >= 700 && !overlapsTaken(after) &&
          !behindSomething(it, shapes_.size()) && composed(it, shapes_.size(), kSceneScale))
        break;
    }
    auto pos =
        std::find_if(d.after.begin() + static_cast<long>(theme_.backdrop.size()), d.after.end(),
                     [&](const Item& o) { return depthKey(o) > depthKey(it); });
    d.target = static_cast<int>(pos - d.after.begin());
    d.object = it.kind;
    d.after.insert(pos, it);
    return true;
  }

  // Along its own row, by `dist`, to whichever side has room.
  void slide(Item& it, std::size_t i, double dist) {
    double from = it.x, first = rng_.chance(0.5) ? -1 : 1;
    for (double way : {first, -first}) {
      it.x = from + way * dist;
      if (itemBox(it).inside(safe_) && !behindSomething(it, i) && composed(it, i, kSceneScale))
        break;
    }
  }

  bool changeObject(Change change, std::size_t i, Difference& d, Box& before, Box& after) {
    Item& it = d.after[i];
    before = itemBox(it);
    d.object = it.kind;
    if (aim_.avoids(it.kind, change)) return false;
    const KindTraits& tr = traits(it.kind);
    unsigned parts = partsOf(it);
    ScaleSlack slack = kSceneScale;
    switch (change) {
      case Change::Recolour: {
        // Hard levels may take a colour near the old one, down to a shade
        // of it a few steps off.
        double mild = std::clamp((t_ - 0.35) / 0.65, 0.0, 1.0), need = 0.3 - 0.14 * mild;
        std::vector<Color> options;
        if (!tr.recolours.empty() && mild > 0)
          for (Color c : {shade(it.c1, 0.72), mix(it.c1, 0xffffff, 0.45)})
            if (std::fabs(luminance(c) - luminance(it.c1)) >= need) options.push_back(c);
        for (Color c : tr.recolours)
          if (std::fabs(luminance(c) - luminance(it.c1)) >= need) options.push_back(c);
        if (options.empty()) return false;
        // Easy levels take the boldest colour, hard ones the mildest that still shows.
        std::stable_sort(options.begin(), options.end(), [&](Color a, Color b) {
          return std::fabs(luminance(a) - luminance(it.c1)) >
                 std::fabs(luminance(b) - luminance(it.c1));
        });
        double pick = t_ * static_cast<double>(options.size()) + rng_.uniform() - 0.5;
        it.c1 = options[static_cast<std::size_t>(
            std::clamp(pick, 0.0, static_cast<double>(options.size()) - 1))];
        break;
      }
      case Change::Resize: {
        // Grown or shrunk, whichever its neighbours leave room for.
        double f = 1.7 - 0.45 * t_;
        bool shrinkFirst = before.area() > 60 * 60 && rng_.chance(0.5);
        // What floats (a cloud, a kite) grows about its middle: grown about
        // its base, the old and new outlines would touch along the bottom,
        // a sliver that shows at some scales and not at others.
        bool floats =
            it.band >= 0 && level_.bands[static_cast<std::size_t>(it.band)].surface == Surface::Sky;
        double scale = it.s, base = it.y, middle = (before.y0 + before.y1) / 2;
        for (double by : {shrinkFirst ? 1 / f : f, shrinkFirst ? f : 1 / f}) {
          it.s = scale * by;
          it.y = base;
          if (floats) it.y = middle + (base - middle) * by;
          if (!drawnInOrder(it, i)) it.y = base;
          if (composed(it, i, kChangedScale)) break;
        }
        slack = kChangedScale;
        break;
      }
      case Change::Mirror:
        if (!tr.mirrorable) return false;
        it.flip = !it.flip;
        break;
      case Change::Move:
        // Along its own row, so it stays on what it stands on.
        slide(it, i, before.width() * (1.0 - 0.6 * t_) + 10);
        break;
      case Change::Shift:
        // A nudge along its surface, a fraction of its width.
        slide(it, i, std::clamp(before.width() * (0.3 - 0.14 * t_), 7.0, 26.0));
        break;
      case Change::Detail:
        if (!(parts & kPartDetail) || (it.omit & 1u)) return false;
        it.omit |= 1u;
        break;
      case Change::Pattern:
        if (!(parts & kPartPattern)) return false;
        it.pattern = (it.pattern + 1 + rng_.range(0, 1)) % 3;
        break;
      case Change::Count:
        // Two more or two fewer: a single bird or candle is too small to be fair.
        if (!(parts & kPartCount)) return false;
        it.count = it.count >= 2 ? it.count - 2 : it.count + 2;
        break;
      case Change::Turn:
        if (!(parts & kPartTurn)) return false;
        it.turn += (rng_.chance(0.5) ? 1 : -1) * (40 - 22 * t_);
        break;
      case Change::Label: {
        if (!(parts & kPartLabel)) return false;
        // Easy levels change both digits, hard ones one; of the numbers
        // that do, one of those whose strokes differ most, so it shows.
        int from = it.label, most = 0;
        std::vector<int> options;
        for (int n = 10; n <= 99; ++n) {
          if (n == from || (t_ >= 0.5 && n / 10 != from / 10) || (t_ < 0.5 && n / 10 == from / 10))
            continue;
          int apart = segmentsApart(from, n);
          if (apart > most) most = apart, options.clear();
          if (apart == most) options.push_back(n);
        }
        if (options.empty()) return false;
        it.label = rng_.pick(options);
        break;
      }
      case Change::Shadow:
        if (it.shadow == 0) return false;
        it.shadow = 0;
        break;
      case Change::Reshape:
        if (tr.variants <= 1) return false;
        it.v = (it.v + 1 + rng_.range(0, tr.variants - 2)) % tr.variants;
        break;
      case Change::Remove:
        if (behindSomething(it, i)) return false;
        d.after.erase(d.after.begin() + static_cast<long>(i));
        return true;
      case Change::Add:
        return false;
    }
    if (change != Change::Recolour && !composed(it, i, slack)) return false;
    if (behindSomething(it, i)) return false;
    d.target = static_cast<int>(i);
    after = itemBox(it);
    return true;
  }

  const Theme& theme_;
  const Level& level_;
  const Box& safe_;
  double t_;  // how hard the changes are made, 0..1
  double maxArea_;
  const Aim& aim_;
  Rng& rng_;
  SceneRaster base_;           // level_.items, drawn once
  std::vector<Shape> shapes_;  // of level_.items, index for index
  const std::vector<Box>* taken_ = nullptr;
};

// How far a change stands against its level's lean (see againstLean).
double wrongWay(const Difference& d, const Aim& aim) {
  return againstLean(d.contrast, d.changedArea, aim.lean);
}
// How far a mean difficulty lies from the score aimed at; a leaning level
// may lie beyond it its own way (a loud level easier, a faint one harder).
double scoreMiss(double mean, double score, double lean) {
  if (lean > 0) return std::max(0.0, score - mean);
  if (lean < 0) return std::max(0.0, mean - score);
  return std::fabs(mean - score);
}
// How many working changes of an object (or newcomers) a leaning level weighs.
constexpr int kWeighed = 3;

// Which of the changes made to keep: without an aimed score the first ones;
// with one, the set of the wanted size whose mean difficulty comes nearest
// (each point it stands against the level's lean counting as a point off),
// of five kinds of change or more, with at most three additions and two
// removals.
std::vector<std::size_t> chooseDifferences(const std::vector<Difference>& made, const Aim& aim) {
  std::size_t want = static_cast<std::size_t>(aim.differences);
  std::vector<std::size_t> best;
  if (!aim.score || made.size() < want) {
    for (std::size_t k = 0; k < std::min(want, made.size()); ++k) best.push_back(k);
    return best;
  }
  // A leaning level makes more to choose from than can all be weighed: those
  // standing most against its lean go first, but no kind is kept more often
  // than a level can take it and once more while others are left, so that
  // what is weighed still mixes five kinds.
  std::vector<std::size_t> order(made.size()), pool, later;
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return wrongWay(made[a], aim) < wrongWay(made[b], aim);
  });
  std::size_t room = want * 8 / 5;
  int inPool[kAllChanges.size()] = {};
  // One change of each owed kind is weighed whatever its lean.
  unsigned owedMade = 0;
  for (std::size_t k : order)
    if (aim.owes(made[k].change) && !(owedMade & (1u << static_cast<unsigned>(made[k].change)))) {
      owedMade |= 1u << static_cast<unsigned>(made[k].change);
      ++inPool[static_cast<std::size_t>(made[k].change)];
      pool.push_back(k);
    }
  for (std::size_t k : order)
    if (std::find(pool.begin(), pool.end(), k) != pool.end())
      continue;
    else if (pool.size() < room &&
             ++inPool[static_cast<std::size_t>(made[k].change)] <= kMaxOfOneChange + 1)
      pool.push_back(k);
    else
      later.push_back(k);
  for (std::size_t k : later)
    if (pool.size() < room) pool.push_back(k);
  std::sort(pool.begin(), pool.end());
  double bestMiss = 1e9;
  std::vector<std::size_t> pick;
  auto acceptable = [&] {
    int adds = 0, removes = 0, most = 0;
    int each[kAllChanges.size()] = {};
    unsigned kinds = 0;
    for (std::size_t k : pick) {
      k = pool[k];
      adds += made[k].change == Change::Add;
      removes += made[k].change == Change::Remove;
      most = std::max(most, ++each[static_cast<std::size_t>(made[k].change)]);
      kinds |= 1u << static_cast<unsigned>(made[k].change);
    }
    return adds <= 3 && removes <= 2 && most <= kMaxOfOneChange && std::popcount(kinds) >= 5;
  };
  double n = static_cast<double>(want);
  auto owedLeftOut = [&] {
    unsigned kept = 0;
    for (std::size_t k : pick) kept |= 1u << static_cast<unsigned>(made[pool[k]].change);
    return std::popcount(owedMade & ~kept);
  };
  auto walk = [&](auto&& self, std::size_t from, double sum, double against) -> void {
    if (pick.size() == want) {
      double miss =
          scoreMiss(sum / n, *aim.score, aim.lean) + against / n + kOwedCost * owedLeftOut();
      if (miss < bestMiss - 1e-9 && acceptable()) bestMiss = miss, best = pick;
      return;
    }
    for (std::size_t k = from; k + (want - pick.size()) <= pool.size(); ++k) {
      pick.push_back(k);
      const Difference& d = made[pool[k]];
      self(self, k + 1, sum + d.difficulty, against + wrongWay(d, aim));
      pick.pop_back();
    }
  };
  walk(walk, 0, 0, 0);
  for (std::size_t& k : best) k = pool[k];
  return best;
}

}  // namespace

bool Aim::owes(Change c) const {
  return std::find(owed.begin(), owed.end(), c) != owed.end();
}

bool Aim::avoids(Kind k, Change c) const {
  return std::count(used.begin(), used.end(), std::pair{k, c}) >= kMostLevelsPerDifference ||
         timesUsed(k) >= mostLevels;
}

int Aim::timesUsed(Kind k) const {
  return static_cast<int>(
      std::count_if(used.begin(), used.end(), [k](const auto& u) { return u.first == k; }));
}

std::optional<Change> changeNamed(const std::string& name) {
  for (Change c : kAllChanges)
    if (name == changeName(c)) return c;
  return std::nullopt;
}

const char* changeName(Change c) {
  switch (c) {
    case Change::Recolour:
      return "recolour";
    case Change::Resize:
      return "resize";
    case Change::Mirror:
      return "mirror";
    case Change::Move:
      return "move";
    case Change::Reshape:
      return "reshape";
    case Change::Add:
      return "add";
    case Change::Remove:
      return "remove";
    case Change::Detail:
      return "detail";
    case Change::Pattern:
      return "pattern";
    case Change::Shift:
      return "shift";
    case Change::Count:
      return "count";
    case Change::Turn:
      return "turn";
    case Change::Label:
      return "label";
    case Change::Shadow:
      return "shadow";
  }
  return "?";
}

bool drawScene(const std::vector<Item>& items, int side, const Box* cut, std::string& out) {
  Svg svg;
  double ox = side == 0 ? -kPictureWidth : 0, oy = -kPictureHeight / 2;
  // Each picture is cut to its own half, so nothing spills over the divider.
  Box area = cut ? *cut : Box{0, 0, kPictureWidth, kPictureHeight};
  svg.setClip(Box{area.x0 + ox, area.y0 + oy, area.x1 + ox, area.y1 + oy});
  svg.push(ox, oy);
  for (const Item& it : items) {
    if (cut && !traits(it.kind).backdrop() && !itemBox(it).intersects(*cut)) continue;
    drawItem(it, svg);
  }
  svg.pop();
  out += svg.str();
  return !svg.textCut();
}

Level composeLevel(const Theme& original, int number, std::uint64_t seed, const Aim& aim) {
  Rng rng(seed);
  Level level;
  level.number = number;
  level.seed = seed;
  level.aim = aim;
  level.theme = original.name;
  // Later levels hold fuller scenes; their changes are made harder by the
  // aimed score where there is one.
  double t = (number - 1) / 24.0;
  double hardness = aim.hardness.value_or(t);
  // Easy levels are seen from a little nearer, hard ones from a little farther.
  Theme theme = original;
  double zoom = std::clamp(1.15 - 0.27 * hardness, 0.8, 1.3);
  for (Band& b : theme.bands) b.depth = {b.depth.lo * zoom, b.depth.hi * zoom};
  // The chapter's last levels lie in a softer light, toward the middle of
  // the sky: every edge stands out less, and a change with it.
  theme.haze = hazeFor(number);
  if (theme.haze > 0 && !theme.backdrop.empty()) {
    const Item& sky = theme.backdrop.front();
    theme.hazeColour = mix(sky.c1, sky.c2, 0.5);
    for (Item& b : theme.backdrop) b.haze = theme.haze, b.hazeColour = theme.hazeColour;
  }

  level.bands = theme.bands;
  // Most scenes lie in the sun, which casts every shadow one way.
  level.sun = rng.chance(0.5) ? (rng.chance(0.5) ? -1 : 1) : 0;
  std::vector<Item> objects = placeObjects(theme, t, level.sun, rng);
  level.items = theme.backdrop;
  level.items.insert(level.items.end(), objects.begin(), objects.end());
  std::vector<std::size_t> candidates =
      rankCandidates(level.items, theme.backdrop.size(), aim.safe, hardness, aim, rng);

  std::vector<Change> changes(kAllChanges.begin(), kAllChanges.end());
  if (!aim.changes.empty()) changes = aim.changes;
  rng.shuffle(changes);
  ChangeMaker maker(theme, level, aim, hardness, rng);
  // Half as many again to choose from when aiming at a score, more still
  // when leaning loud or faint.
  std::size_t wanted = static_cast<std::size_t>(
      !aim.score ? aim.differences : aim.differences * (aim.lean != 0 ? 12 : 8) / 5);
  // A few more of a kind than a level may keep, to choose from; fewer
  // removals: a level of mostly additions and removals would be a level of holes.
  int spare = static_cast<int>(wanted - static_cast<std::size_t>(aim.differences)) / 3;
  auto capOf = [&](Change c) { return c == Change::Remove ? 3 : kMaxOfOneChange + spare; };
  int each[kAllChanges.size()] = {};
  auto count = [&each](Change c) -> int& { return each[static_cast<std::size_t>(c)]; };
  std::vector<Difference> made;
  std::vector<Box> taken;
  auto keep = [&](Difference d) {
    taken.push_back(d.area);
    ++count(d.change);
    made.push_back(std::move(d));
  };
  bool adding = std::find(changes.begin(), changes.end(), Change::Add) != changes.end();
  auto tryAdd = [&] {
    if (!adding || count(Change::Add) >= capOf(Change::Add) || made.size() >= wanted) return false;
    // A leaning level weighs a few newcomers, as it weighs an object's changes.
    std::optional<Difference> pick;
    for (int k = 0; k < (aim.lean != 0 ? kWeighed : 1); ++k)
      if (auto d = maker.tryChange(Change::Add, 0, taken))
        if (!pick || wrongWay(*d, aim) < wrongWay(*pick, aim)) pick = std::move(d);
    if (pick) return keep(std::move(*pick)), true;
    return false;
  };
  // Easy levels change whole objects first, hard ones their parts.
  auto leaning = [&](Change c) { return partOnly(c) ? 2 * (1 - hardness) : 2 * hardness; };
  // Each object in turn takes the kind of change the level has fewest of
  // (by its leaning) that suits it; an addition comes after every third.
  for (std::size_t next = 0; next < candidates.size() && made.size() < wanted; ++next) {
    std::vector<Change> order;
    for (Change c : changes)
      if (c != Change::Add && count(c) < capOf(c)) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [&](Change a, Change b) {
      return count(a) + leaning(a) < count(b) + leaning(b);
    });
    // A leaning level weighs a few changes of the object and keeps the
    // one that leans its way most.
    // Owed kinds the level has none of yet come first, and win.
    auto wanting = [&](Change c) { return aim.owes(c) && count(c) == 0; };
    std::stable_partition(order.begin(), order.end(), wanting);
    std::optional<Difference> pick;
    int working = 0;
    for (Change c : order) {
      auto d = maker.tryChange(c, candidates[next], taken);
      if (!d) continue;
      if (wanting(c)) {
        pick = std::move(d);
        break;
      }
      if (!pick || wrongWay(*d, aim) < wrongWay(*pick, aim)) pick = std::move(d);
      if (aim.lean == 0 || ++working == kWeighed) break;
    }
    if (pick) keep(std::move(*pick));
    if (next % 3 == 2) tryAdd();
  }
  for (int tries = 0; tries < 12 && made.size() < wanted; ++tries) tryAdd();
  for (std::size_t k : chooseDifferences(made, aim)) level.differences.push_back(made[k]);

  int sides[2] = {0, 0}, shown = static_cast<int>(level.differences.size());
  for (Difference& d : level.differences) {
    int side = rng.range(0, 1);
    if (sides[side] >= std::max(1, shown - 3)) side = 1 - side;
    d.side = side;
    ++sides[side];
  }
  return level;
}

}  // namespace glimmer::levels
