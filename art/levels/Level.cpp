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

// The fewest design px² a change may alter: well above what the checker
// asks, so it shows at every scale.
constexpr double kMinChangedArea = 700;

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

Item place(const Theme& theme, const Spawn& sp, int bandIndex, Rng& rng) {
  const Band& band = theme.bands[static_cast<std::size_t>(bandIndex)];
  const KindTraits& tr = traits(sp.kind);
  Item it;
  it.kind = sp.kind;
  it.band = bandIndex;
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
  return it;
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
std::vector<Item> placeObjects(const Theme& theme, double t, Rng& rng) {
  std::vector<Shape> placed;
  auto tryPlace = [&](const Spawn& sp) {
    int band = bandFor(theme, sp);
    if (band < 0) return;
    for (int attempt = 0; attempt < 40; ++attempt) {
      Item it = place(theme, sp, band, rng);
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
                                        const Box& safe, double t, Rng& rng) {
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
    double key = rng.uniform() * 0.25 + 0.75 * (an * (1 - t) + (1 - an) * t);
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
  ChangeMaker(const Theme& theme, const Level& level, const Box& safe, double t, double maxArea,
              Rng& rng)
      : theme_(theme),
        level_(level),
        safe_(safe),
        t_(t),
        maxArea_(maxArea),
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
    if (e.area < std::max(kMinChangedArea, 1100 - 600 * t_) || e.area > maxArea_ ||
        e.meanLuminance < 0.15 || e.surround < 0.15)
      return std::nullopt;
    d.area = area;
    d.changedArea = e.area;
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

  // A small newcomer from the theme's own kinds, drawn among the others.
  bool addObject(Difference& d, Box& after) {
    // Easy levels may add a tree or a car, hard ones only something small.
    double side = 200 - 110 * t_, newcomerArea = side * side;
    std::vector<std::pair<const Spawn*, int>> small;
    for (const Spawn& sp : theme_.spawns) {
      int band = bandFor(theme_, sp);
      if (band >= 0 && sp.kind != Kind::Sun && sp.kind != Kind::Moon &&
          itemBox(place(theme_, sp, band, rng_)).area() < newcomerArea)
        small.emplace_back(&sp, band);
    }
    if (small.empty()) return false;
    Item it;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 12) return false;
      auto [spawn, band] =
          small[static_cast<std::size_t>(rng_.range(0, static_cast<int>(small.size()) - 1))];
      it = place(theme_, *spawn, band, rng_);
      after = itemBox(it);
      if (after.inside(safe_) && after.area() >= 700 && !overlapsTaken(after) &&
          !behindSomething(it, shapes_.size()) && composed(it, shapes_.size(), kSceneScale))
        break;
    }
    auto pos =
        std::find_if(d.after.begin() + static_cast<long>(theme_.backdrop.size()), d.after.end(),
                     [&](const Item& o) { return depthKey(o) > depthKey(it); });
    d.target = static_cast<int>(pos - d.after.begin());
    d.after.insert(pos, it);
    return true;
  }

  bool changeObject(Change change, std::size_t i, Difference& d, Box& before, Box& after) {
    Item& it = d.after[i];
    before = itemBox(it);
    const KindTraits& tr = traits(it.kind);
    ScaleSlack slack = kSceneScale;
    switch (change) {
      case Change::Recolour: {
        std::vector<Color> options;
        for (Color c : tr.recolours)
          if (std::fabs(luminance(c) - luminance(it.c1)) >= 0.3) options.push_back(c);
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
        double scale = it.s;
        for (double by : {shrinkFirst ? 1 / f : f, shrinkFirst ? f : 1 / f}) {
          it.s = scale * by;
          if (composed(it, i, kChangedScale)) break;
        }
        slack = kChangedScale;
        break;
      }
      case Change::Mirror:
        if (!tr.mirrorable) return false;
        it.flip = !it.flip;
        break;
      case Change::Move: {
        // Along its own row, so it stays on what it stands on; to whichever
        // side has room.
        double dist = before.width() * (1.0 - 0.6 * t_) + 10;
        double from = it.x, first = rng_.chance(0.5) ? -1 : 1;
        for (double way : {first, -first}) {
          it.x = from + way * dist;
          if (itemBox(it).inside(safe_) && !behindSomething(it, i) && composed(it, i, kSceneScale))
            break;
        }
        break;
      }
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
  Rng& rng_;
  SceneRaster base_;           // level_.items, drawn once
  std::vector<Shape> shapes_;  // of level_.items, index for index
  const std::vector<Box>* taken_ = nullptr;
};

// Which of the changes made to keep: without an aimed score the first ones;
// with one, the set of the wanted size whose mean difficulty comes nearest,
// of five kinds of change or more, with at most three additions and two
// removals.
std::vector<std::size_t> chooseDifferences(const std::vector<Difference>& made, const Aim& aim) {
  std::size_t want = static_cast<std::size_t>(aim.differences);
  std::vector<std::size_t> best;
  if (!aim.score || made.size() <= want) {
    for (std::size_t k = 0; k < std::min(want, made.size()); ++k) best.push_back(k);
    return best;
  }
  double bestMiss = 1e9;
  std::vector<std::size_t> pick;
  auto acceptable = [&] {
    int adds = 0, removes = 0;
    unsigned kinds = 0;
    for (std::size_t k : pick) {
      adds += made[k].change == Change::Add;
      removes += made[k].change == Change::Remove;
      kinds |= 1u << static_cast<unsigned>(made[k].change);
    }
    return adds <= 3 && removes <= 2 && std::popcount(kinds) >= 5;
  };
  auto walk = [&](auto&& self, std::size_t from, double sum) -> void {
    if (pick.size() == want) {
      double miss = std::fabs(sum / static_cast<double>(want) - *aim.score);
      if (miss < bestMiss - 1e-9 && acceptable()) bestMiss = miss, best = pick;
      return;
    }
    for (std::size_t k = from; k + (want - pick.size()) <= made.size(); ++k) {
      pick.push_back(k);
      self(self, k + 1, sum + made[k].difficulty);
      pick.pop_back();
    }
  };
  walk(walk, 0, 0);
  return best;
}

}  // namespace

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

  level.bands = theme.bands;
  std::vector<Item> objects = placeObjects(theme, t, rng);
  level.items = theme.backdrop;
  level.items.insert(level.items.end(), objects.begin(), objects.end());
  std::vector<std::size_t> candidates =
      rankCandidates(level.items, theme.backdrop.size(), aim.safe, hardness, rng);

  std::vector<Change> changes(kAllChanges.begin(), kAllChanges.end());
  if (!aim.changes.empty()) changes = aim.changes;
  rng.shuffle(changes);
  ChangeMaker maker(theme, level, aim.safe, hardness, aim.maxArea, rng);
  // Half as many again to choose from when aiming at a score.
  int wanted = aim.score ? aim.differences * 8 / 5 : aim.differences;
  int maxAdds = wanted * 2 / 5, maxRemoves = wanted / 5;
  std::vector<Difference> made;
  std::vector<Box> taken;
  std::size_t turn = 0, next = 0;
  int failures = 0, adds = 0, removes = 0;
  for (int step = 0; static_cast<int>(made.size()) < wanted && failures < 400 && step < 4000;
       ++step) {
    bool objectsLeft = next < candidates.size();
    if (!objectsLeft && adds >= maxAdds) break;
    Change change = objectsLeft ? changes[turn % changes.size()] : Change::Add;
    // A level of mostly additions and removals would be a level of holes.
    if (objectsLeft && ((change == Change::Add && adds >= maxAdds) ||
                        (change == Change::Remove && removes >= maxRemoves))) {
      ++turn;
      continue;
    }
    std::optional<Difference> d =
        maker.tryChange(change, objectsLeft ? candidates[next] : 0, taken);
    if (!d) {
      ++failures;
      // Another kind of change for the same object, then the next object.
      if (failures % changes.size() == 0 && change != Change::Add) ++next;
      ++turn;
      continue;
    }
    taken.push_back(d->area);
    made.push_back(std::move(*d));
    ++turn;
    if (change != Change::Add) ++next;
    adds += change == Change::Add;
    removes += change == Change::Remove;
    failures = 0;
  }
  for (std::size_t k : chooseDifferences(made, aim)) level.differences.push_back(made[k]);

  int sides[2] = {0, 0}, count = static_cast<int>(level.differences.size());
  for (Difference& d : level.differences) {
    int side = rng.range(0, 1);
    if (sides[side] >= std::max(1, count - 3)) side = 1 - side;
    d.side = side;
    ++sides[side];
  }
  return level;
}

}  // namespace glimmer::levels
