#include "art/levels/Level.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "art/levels/Estimate.h"
#include "art/levels/Objects.h"
#include "art/levels/Rng.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {
namespace {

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

bool onPicture(const Box& b) {
  return b.x0 >= 2 && b.x1 <= kPictureWidth - 2 && b.y1 <= 800;
}

Item place(const Spawn& sp, Rng& rng) {
  Item it;
  it.kind = sp.kind;
  it.x = rng.between(sp.columns.lo, sp.columns.hi);
  it.y = rng.between(sp.rows.lo, sp.rows.hi);
  it.s = rng.between(sp.scale.lo, sp.scale.hi);
  it.flip = traits(sp.kind).mirrorable && rng.chance(0.5);
  it.c1 = sp.c1.empty() ? 0x888888 : rng.pick(sp.c1);
  it.c2 = sp.c2.empty() ? shade(it.c1, 0.7) : rng.pick(sp.c2);
  it.c3 = sp.c3.empty() ? shade(it.c1, 0.6) : rng.pick(sp.c3);
  if (it.c2 == it.c1 && sp.c2.size() > 1)
    it.c2 =
        sp.c2[(std::find(sp.c2.begin(), sp.c2.end(), it.c2) - sp.c2.begin() + 1) % sp.c2.size()];
  it.v = rng.range(0, traits(sp.kind).variants - 1);
  it.seed = static_cast<std::uint32_t>(rng.next());
  return it;
}

bool crowded(const Box& b, const std::vector<Box>& placed, double allowed) {
  for (const Box& o : placed) {
    double ov = b.overlapArea(o);
    if (ov > allowed * std::min(b.area(), o.area())) return true;
  }
  return false;
}

// Whether later items cover much of item i, so a change there could hide.
bool hidden(const std::vector<Item>& items, std::size_t i, const Box& b) {
  double covered = 0;
  for (std::size_t j = i + 1; j < items.size(); ++j) covered += b.overlapArea(itemBox(items[j]));
  return covered > 0.25 * b.area();
}

bool isSky(const Item& it) {
  return traits(it.kind).sky();
}

// The theme's objects scattered over the picture, each clear of the others
// (sky things more strictly), with their boxes; later levels hold more.
struct Placement {
  std::vector<Item> objects;
  std::vector<Box> boxes;  // in the order they were placed
};

Placement placeObjects(const Theme& theme, double t, Rng& rng) {
  Placement p;
  auto tryPlace = [&](const Spawn& sp) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      Item it = place(sp, rng);
      Box b = itemBox(it);
      if (!onPicture(b) || b.y0 < 80 || crowded(b, p.boxes, isSky(it) ? 0.02 : 0.18)) continue;
      p.objects.push_back(it);
      p.boxes.push_back(b);
      return;
    }
  };
  for (const Spawn& sp : theme.spawns) {
    int count = sp.count + static_cast<int>(std::lround(sp.extra * t));
    for (int n = 0; n < count; ++n) tryPlace(sp);
  }
  // Top up from the theme's own kinds.
  std::size_t target = static_cast<std::size_t>(14 + std::lround(10 * t));
  for (int round = 0; p.objects.size() < target && round < 6; ++round)
    for (const Spawn& sp : theme.spawns)
      if (p.objects.size() < target && sp.kind != Kind::Sun && (sp.count + sp.extra) > 1)
        tryPlace(sp);
  // Nearer objects (lower base) are drawn later, over farther ones.
  std::stable_sort(p.objects.begin(), p.objects.end(), [](const Item& a, const Item& b) {
    if (isSky(a) != isSky(b)) return isSky(a);
    return a.y < b.y;
  });
  return p;
}

// Indices of the objects worth changing, in the order to try them: visible
// and of a useful size, bigger ones first on early levels, smaller ones later.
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
    double key = rng.uniform() * 0.6 + 0.4 * (an * t + (1 - an) * (1 - t));
    candidates.push_back({i, 1 - key});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  std::vector<std::size_t> order;
  for (const Candidate& c : candidates) order.push_back(c.index);
  return order;
}

// Makes one change to a level's scene and keeps it only when it is fair:
// inside the safe area, clear of the changes already made, and seen in grey.
class ChangeMaker {
 public:
  ChangeMaker(const Theme& theme, const Level& level, const std::vector<Box>& placed,
              const Box& safe, double t, Rng& rng)
      : theme_(theme), level_(level), placed_(placed), safe_(safe), t_(t), rng_(rng) {}

  // The change made to object `index` (ignored when adding), or nothing.
  std::optional<Difference> tryChange(Change change, std::size_t index,
                                      const std::vector<Box>& taken) {
    Difference d;
    d.change = change;
    d.after = level_.items;
    Box before, after;
    bool ok = change == Change::Add ? addObject(d.after, after)
                                    : changeObject(change, index, d.after, before, after);
    if (!ok) return std::nullopt;
    Box area;
    area.add(before);
    area.add(after);
    // Hold all that the change draws (strokes, what it uncovers), not just
    // the objects' boxes, so the patch never cuts the change off.
    Box drawn = estimateChange(level_.items, d.after, wholePixels(area.grown(16))).changed;
    area.add(drawn);
    area = nudgeInside(safe_, wholePixels(atLeastTarget(area.grown(4))));
    if (!area.inside(safe_) || (!drawn.empty() && !drawn.grown(1).inside(area)))
      return std::nullopt;
    for (const Box& o : taken)
      if (area.intersects(o.grown(2))) return std::nullopt;
    std::string scratch;
    if (!drawScene(level_.items, 0, &area, scratch) || !drawScene(d.after, 0, &area, scratch))
      return std::nullopt;
    // Seen in grey and big enough to tap: early levels ask for more.
    ChangeEstimate e = estimateChange(level_.items, d.after, area);
    if (e.area < 1200 - 500 * t_ || e.meanLuminance < 0.15) return std::nullopt;
    d.area = area;
    return d;
  }

 private:
  // A small newcomer from the theme's own kinds, drawn among the others.
  bool addObject(std::vector<Item>& scene, Box& after) {
    std::vector<const Spawn*> small;
    for (const Spawn& sp : theme_.spawns)
      if (sp.kind != Kind::Sun && itemBox(place(sp, rng_)).area() < 120 * 120) small.push_back(&sp);
    if (small.empty()) return false;
    Item it = place(
        *small[static_cast<std::size_t>(rng_.range(0, static_cast<int>(small.size()) - 1))], rng_);
    // A small newcomer is drawn a little larger, so it is there to be found.
    if (itemBox(it).area() < 1200) it.s *= 1.3;
    after = itemBox(it);
    if (!onPicture(after) || !after.inside(safe_) || after.area() < 700 ||
        crowded(after, placed_, 0.15))
      return false;
    auto pos = std::find_if(
        scene.begin() + static_cast<long>(theme_.backdrop.size()), scene.end(),
        [&](const Item& o) { return isSky(it) ? !isSky(o) : (!isSky(o) && o.y > it.y); });
    scene.insert(pos, it);
    return true;
  }

  bool changeObject(Change change, std::size_t i, std::vector<Item>& scene, Box& before,
                    Box& after) {
    Item& it = scene[i];
    before = itemBox(it);
    const KindTraits& tr = traits(it.kind);
    switch (change) {
      case Change::Recolour: {
        std::vector<Color> options;
        for (Color c : tr.recolours)
          if (std::fabs(luminance(c) - luminance(it.c1)) >= 0.3) options.push_back(c);
        if (options.empty()) return false;
        it.c1 = rng_.pick(options);
        break;
      }
      case Change::Resize: {
        double f = 1.5 - 0.15 * t_;
        it.s *= (before.area() > 60 * 60 && rng_.chance(0.5)) ? 1 / f : f;
        break;
      }
      case Change::Mirror:
        if (!tr.mirrorable) return false;
        it.flip = !it.flip;
        break;
      case Change::Move: {
        double dist = before.width() * (0.8 - 0.25 * t_) + 10;
        it.x += (rng_.chance(0.5) ? -1 : 1) * dist;
        if (!itemBox(it).inside(safe_))
          it.x -= 2 * ((it.x > before.x0 + before.width() / 2) ? dist : -dist);
        break;
      }
      case Change::Reshape:
        if (tr.variants <= 1) return false;
        it.v = (it.v + 1 + rng_.range(0, tr.variants - 2)) % tr.variants;
        break;
      case Change::Remove:
        scene.erase(scene.begin() + static_cast<long>(i));
        return true;
      case Change::Add:
        return false;
    }
    after = itemBox(scene[i]);
    return true;
  }

  const Theme& theme_;
  const Level& level_;
  const std::vector<Box>& placed_;
  const Box& safe_;
  double t_;
  Rng& rng_;
};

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

Level composeLevel(const Theme& theme, int number, std::uint64_t seed, int differenceCount,
                   const Box& safe, const std::vector<Change>& allowed) {
  Rng rng(seed);
  Level level;
  level.number = number;
  level.theme = theme.name;
  double t = (number - 1) / 24.0;

  Placement placement = placeObjects(theme, t, rng);
  level.items = theme.backdrop;
  level.items.insert(level.items.end(), placement.objects.begin(), placement.objects.end());
  std::vector<std::size_t> candidates =
      rankCandidates(level.items, theme.backdrop.size(), safe, t, rng);

  std::vector<Change> changes(kAllChanges.begin(), kAllChanges.end());
  if (!allowed.empty()) changes = allowed;
  rng.shuffle(changes);
  ChangeMaker maker(theme, level, placement.boxes, safe, t, rng);
  std::vector<Box> taken;
  int sides[2] = {0, 0};
  std::size_t turn = 0, next = 0;
  int failures = 0, adds = 0, removes = 0;
  for (int step = 0; static_cast<int>(level.differences.size()) < differenceCount &&
                     failures < 400 && step < 4000;
       ++step) {
    bool objectsLeft = next < candidates.size();
    Change change = objectsLeft ? changes[turn % changes.size()] : Change::Add;
    // A level of mostly additions and removals would be a level of holes.
    if (objectsLeft &&
        ((change == Change::Add && adds >= 3) || (change == Change::Remove && removes >= 2))) {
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
    int side = rng.range(0, 1);
    if (sides[side] >= differenceCount - 3) side = 1 - side;
    d->side = side;
    ++sides[side];
    taken.push_back(d->area);
    level.differences.push_back(std::move(*d));
    ++turn;
    if (change != Change::Add) ++next;
    adds += change == Change::Add;
    removes += change == Change::Remove;
    failures = 0;
  }
  return level;
}

}  // namespace glimmer::levels
