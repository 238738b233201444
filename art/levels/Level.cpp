#include "art/levels/Level.h"

#include <algorithm>
#include <cmath>

#include "art/levels/Estimate.h"
#include "art/levels/Objects.h"
#include "art/levels/Rng.h"
#include "art/levels/Svg.h"

namespace glimmer::levels {
namespace {

// Colours a recoloured object may take: plausible for the kind of object
// (a cloud turns grey, a tree blossoms, a sheep turns black), far enough in
// lightness from the old colour to show in grey.
std::vector<Color> recolours(Kind k) {
  switch (k) {
    case Kind::Cloud:
      return {0x8a94a8, 0x6a7488};
    case Kind::Sun:
      return {};
    case Kind::Sheep:
      return {0x3b3a4a};
    case Kind::Rock:
    case Kind::Wallpiece:
    case Kind::CastleTower:
      return {0x6a6a72, 0xf0ece4};
    case Kind::TreeRound:
    case Kind::TreePine:
    case Kind::TreePalm:
    case Kind::Bush:
    case Kind::Cactus:
      return {0xf4d25a, 0xf8c8d8, 0x2f4a2a};
    default:
      return {0xd8322a, 0x2a5aa8, 0xf2c230, 0x2f7a3f, 0xfbf8f0,
              0x3b3a4a, 0xf08aa0, 0x8e3ad0, 0x39c5c0, 0x8a5a2a};
  }
}

bool isSky(Kind k) {
  return k == Kind::Sun || k == Kind::Cloud || k == Kind::Bird || k == Kind::Balloon ||
         k == Kind::Kite;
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

bool onPicture(const Box& b) {
  return b.x0 >= 2 && b.x1 <= kPictureWidth - 2 && b.y1 <= 800;
}

Item place(const Spawn& sp, Rng& rng) {
  Item it;
  it.kind = sp.kind;
  it.x = rng.between(sp.u0, sp.u1);
  it.y = rng.between(sp.v0, sp.v1);
  it.s = rng.between(sp.s0, sp.s1);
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

}  // namespace

bool drawScene(const std::vector<Item>& items, int side, const Box* cut, std::string& out) {
  Svg svg;
  double ox = side == 0 ? -kPictureWidth : 0, oy = -kPictureHeight / 2;
  // Each picture is cut to its own half, so nothing spills over the divider.
  Box area = cut ? *cut : Box{0, 0, kPictureWidth, kPictureHeight};
  svg.setClip(Box{area.x0 + ox, area.y0 + oy, area.x1 + ox, area.y1 + oy});
  svg.push(ox, oy);
  for (const Item& it : items) {
    if (cut && !traits(it.kind).backdrop && !itemBox(it).intersects(*cut)) continue;
    drawItem(it, svg);
  }
  svg.pop();
  out += svg.str();
  return !svg.textCut();
}

Level composeLevel(const Theme& theme, int number, std::uint64_t seed, int differenceCount,
                   const Box& safe, const std::vector<std::string>& allowedKinds) {
  Rng rng(seed);
  Level level;
  level.number = number;
  level.theme = theme.name;
  double t = (number - 1) / 24.0;

  std::vector<Item> objects;
  std::vector<Box> boxes;
  auto tryPlace = [&](const Spawn& sp) {
    for (int attempt = 0; attempt < 60; ++attempt) {
      Item it = place(sp, rng);
      Box b = itemBox(it);
      if (!onPicture(b) || b.y0 < 80 || crowded(b, boxes, isSky(it.kind) ? 0.02 : 0.18)) continue;
      objects.push_back(it);
      boxes.push_back(b);
      return true;
    }
    return false;
  };
  for (const Spawn& sp : theme.spawns) {
    int count = sp.count + static_cast<int>(std::lround(sp.extra * t));
    for (int n = 0; n < count; ++n) tryPlace(sp);
  }
  // Later levels hold more objects: top up from the theme's own kinds.
  std::size_t target = static_cast<std::size_t>(14 + std::lround(10 * t));
  for (int round = 0; objects.size() < target && round < 6; ++round)
    for (const Spawn& sp : theme.spawns)
      if (objects.size() < target && sp.kind != Kind::Sun && (sp.count + sp.extra) > 1)
        tryPlace(sp);
  // Nearer objects (lower base) are drawn later, over farther ones.
  std::stable_sort(objects.begin(), objects.end(), [](const Item& a, const Item& b) {
    if (isSky(a.kind) != isSky(b.kind)) return isSky(a.kind);
    return a.y < b.y;
  });
  level.items = theme.backdrop;
  level.items.insert(level.items.end(), objects.begin(), objects.end());

  // Candidates: visible objects of a useful size, bigger ones first on early
  // levels and smaller ones later.
  struct Candidate {
    std::size_t index;
    double key;
  };
  std::vector<Candidate> candidates;
  double maxArea = 1;
  for (std::size_t i = theme.backdrop.size(); i < level.items.size(); ++i)
    maxArea = std::max(maxArea, itemBox(level.items[i]).area());
  for (std::size_t i = theme.backdrop.size(); i < level.items.size(); ++i) {
    Box b = itemBox(level.items[i]);
    if (!b.inside(safe) || b.area() < 350 || b.area() > 190 * 190) continue;
    if (hidden(level.items, i, b)) continue;
    double an = b.area() / maxArea;
    double key = rng.uniform() * 0.6 + 0.4 * (an * t + (1 - an) * (1 - t));
    candidates.push_back({i, 1 - key});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

  std::vector<std::string> kinds = {"recolour", "resize", "mirror", "move",
                                    "reshape",  "add",    "remove"};
  if (!allowedKinds.empty()) kinds = allowedKinds;
  rng.shuffle(kinds);
  std::vector<Box> taken;
  int sides[2] = {0, 0};
  std::size_t kindTurn = 0, next = 0;
  int failures = 0, adds = 0, removes = 0;
  for (int step = 0; static_cast<int>(level.differences.size()) < differenceCount &&
                     failures < 400 && step < 4000;
       ++step) {
    std::string kind = kinds[kindTurn % kinds.size()];
    if (next >= candidates.size()) kind = "add";
    if (kind == "add" && adds >= 3 && next < candidates.size()) {
      ++kindTurn;
      continue;
    }
    if (kind == "remove" && removes >= 2 && next < candidates.size()) {
      ++kindTurn;
      continue;
    }

    Difference d;
    d.kind = kind;
    d.after = level.items;
    Box before, after;
    bool ok = true;
    if (kind == "add") {
      std::vector<const Spawn*> small;
      for (const Spawn& sp : theme.spawns)
        if (sp.kind != Kind::Sun && itemBox(place(sp, rng)).area() < 120 * 120)
          small.push_back(&sp);
      ok = !small.empty();
      if (ok) {
        Item it = place(
            *small[static_cast<std::size_t>(rng.range(0, static_cast<int>(small.size()) - 1))],
            rng);
        // A small newcomer is drawn a little larger, so it is there to be found.
        if (itemBox(it).area() < 1200) it.s *= 1.3;
        after = itemBox(it);
        ok = onPicture(after) && after.inside(safe) && after.area() >= 700 &&
             !crowded(after, boxes, 0.15);
        if (ok) {
          auto pos = std::find_if(d.after.begin() + static_cast<long>(theme.backdrop.size()),
                                  d.after.end(), [&](const Item& o) {
                                    return isSky(it.kind) ? !isSky(o.kind)
                                                          : (!isSky(o.kind) && o.y > it.y);
                                  });
          d.after.insert(pos, it);
        }
      }
    } else {
      std::size_t i = candidates[next].index;
      Item& it = d.after[i];
      before = itemBox(it);
      const KindTraits& tr = traits(it.kind);
      if (kind == "recolour") {
        std::vector<Color> options;
        for (Color c : recolours(it.kind))
          if (std::fabs(luminance(c) - luminance(it.c1)) >= 0.3) options.push_back(c);
        ok = !options.empty() && it.kind != Kind::Cow;
        if (ok) it.c1 = rng.pick(options);
      } else if (kind == "resize") {
        double f = 1.5 - 0.15 * t;
        it.s *= (before.area() > 60 * 60 && rng.chance(0.5)) ? 1 / f : f;
      } else if (kind == "mirror") {
        ok = tr.mirrorable;
        it.flip = !it.flip;
      } else if (kind == "move") {
        double dist = before.width() * (0.8 - 0.25 * t) + 10;
        it.x += (rng.chance(0.5) ? -1 : 1) * dist;
        Box moved = itemBox(it);
        if (!moved.inside(safe))
          it.x -= 2 * ((it.x > before.x0 + before.width() / 2) ? dist : -dist);
      } else if (kind == "reshape") {
        ok = tr.variants > 1;
        it.v = (it.v + 1 + rng.range(0, std::max(0, tr.variants - 2))) % tr.variants;
      } else if (kind == "remove") {
        d.after.erase(d.after.begin() + static_cast<long>(i));
      }
      if (ok && kind != "remove") after = itemBox(d.after[i]);
    }
    Box area;
    if (ok) {
      area.add(before);
      area.add(after);
      area = nudgeInside(safe, wholePixels(atLeastTarget(area.grown(4))));
      ok = area.inside(safe);
      for (const Box& o : taken) ok = ok && !area.intersects(o.grown(2));
    }
    if (ok) {
      std::string scratch;
      ok = drawScene(level.items, 0, &area, scratch) && drawScene(d.after, 0, &area, scratch);
    }
    if (ok) {
      // Seen in grey and big enough to tap: early levels ask for more.
      ChangeEstimate e = estimateChange(level.items, d.after, area);
      ok = e.area >= 1200 - 500 * t && e.meanLuminance >= 0.15;
    }
    if (ok) {
      d.area = area;
      int side = rng.range(0, 1);
      if (sides[side] >= differenceCount - 3) side = 1 - side;
      d.side = side;
      ++sides[side];
      taken.push_back(area);
      level.differences.push_back(std::move(d));
      ++kindTurn;
      if (kind != "add") ++next;
      adds += kind == "add";
      removes += kind == "remove";
      failures = 0;
    } else {
      ++failures;
      // Another kind for the same object, then the next object.
      if (failures % kinds.size() == 0 && kind != "add") ++next;
      ++kindTurn;
    }
  }
  return level;
}

}  // namespace glimmer::levels
