/*
 * Draws each kind of scene object from plain vector shapes and answers what a level builder must
 * know about it: its traits, its changeable parts, its poses, whether it casts a shadow, and the
 * box it covers. drawItem looks the kind up in one constant table, sets the haze tone, places the
 * object, lays its shadow and calls the kind's drawing function. itemBox sends the same drawing
 * into a measuring Svg, so boxes cannot drift from pictures, and remembers results in per-thread
 * caches. The table is indexed by the kind's value, so its rows must keep the order of Kind. What
 * partsOf and posesOf offer has to match what the drawing functions read from an Item.
 */
#include "art/levels/Objects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace glimmer::levels {
namespace {

// Fixed colours for parts that do not follow an item's own c1, c2 and c3: giving an item new
// colours leaves glass, skin, tyres and the like as they were.
constexpr Color kInk = 0x3b3a4a;
constexpr Color kWhite = 0xfbf8f0;
constexpr Color kGlass = 0xbfe3f2;
constexpr Color kDarkGlass = 0x4d6a86;
constexpr Color kWood = 0x9a6a43;
constexpr Color kLeaf = 0x5aa15a;
constexpr Color kSkin = 0xf1c6a0;
constexpr Color kTyre = 0x34343c;

// Formats a number as Svg does, for path strings put together by hand, as in treePalm.
std::string n(double v) {
  return Svg::num(v);
}

// Only the lowest bit of omit is read. Each drawing that asks this must have its kind listed with
// kPartDetail in partsOf, or the detail could never be offered for a change.
bool omitted(const Item& it) {
  return (it.omit & 1u) != 0;
}

// The colour a pattern is drawn in over `base`: darker on light things,
// lighter on dark ones.
Color patternInk(Color base) {
  // A luminance of exactly 0.5 counts as dark and gets the lighter ink.
  return luminance(base) > 0.5 ? shade(base, 0.62) : mix(base, 0xffffff, 0.5);
}

// Stripes (1) or dots (2) over the rectangle x, y, w, h; nothing for plain (0).
void patternOver(Svg& g, int pattern, double x, double y, double w, double h, Color base) {
  Color ink = patternInk(base);
  if (pattern == 1) {
    // Stripes fill 45% of a step and start a quarter step in. With w = 30 the step is 7.5, giving
    // four stripes 3.375 wide, the last ending at 27.75. Below w = 24 the step stays at 6, so a
    // width of 16 holds only two.
    double step = std::max(6.0, w / 4);
    // A stripe that would cross the right edge is not drawn at all, so the pattern needs no
    // clipping. The 0.01 forgives rounding.
    for (double sx = x + step * 0.25; sx + step * 0.45 <= x + w + 0.01; sx += step)
      g.rect(sx, y, step * 0.45, h, ink);
  } else if (pattern == 2) {
    // The radius is a ninth of the shorter side, at least 2, and centres lie 3.4 radii apart.
    // Where h is the shorter side and at least 18, the third row ends at 1.2r + 6.8r + r = 9r,
    // exactly h, so without the 0.01 below rounding could drop that row.
    double r = std::max(2.0, std::min(w, h) / 9), step = r * 3.4;
    // Counts rows so that odd ones can start half a step to the right, which staggers the dots.
    int row = 0;
    for (double cy = y + r * 1.2; cy + r <= y + h + 0.01; cy += step, ++row)
      for (double cx = x + r * 1.2 + (row % 2) * step / 2; cx + r <= x + w + 0.01; cx += step)
        g.circle(cx, cy, r, ink);
  }
}

// A number of two digits as lit segments, each digit w x h, from (x, y);
// on a mirrored object it still reads left to right.
// Segments a..g of 0..9: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr unsigned kLit[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Draws two digits whatever the value: 7 comes out as 07, and anything outside 0..99 is clamped.
// The second digit starts 1.35 w after the first, so the pair is 2.35 w wide; callers use that to
// centre it, as with 17 * 2.35, about 40, drawn from x = -20.
void digits(Svg& g, const Item& it, double x, double y, double w, double h, int value, Color c) {
  // Mirrors the number about its own middle, sending X to 2x + 2.35w - X. Together with the
  // mirroring drawItem has already applied, this restores the reading order while the number keeps
  // its place on the object.
  if (it.flip) g.push(2 * x + w * 2.35, 0, -1, 1);
  // t is the thickness of a segment. The upright ones reach half a thickness past the middle so
  // that they meet the middle bar without a gap.
  double t = w * 0.27, half = h / 2;
  int v = std::clamp(value, 0, 99);
  for (int k = 0; k < 2; ++k) {
    // The tens come first, then the units: 42 looks up 0x66 and then 0x5b. Each set bit lights one
    // of the seven rectangles below.
    unsigned m = kLit[k == 0 ? v / 10 : v % 10];
    double x0 = x + k * (w * 1.35);
    if (m & 0x01) g.rect(x0, y, w, t, c);
    if (m & 0x02) g.rect(x0 + w - t, y, t, half + t / 2, c);
    if (m & 0x04) g.rect(x0 + w - t, y + half - t / 2, t, half + t / 2, c);
    if (m & 0x08) g.rect(x0, y + h - t, w, t, c);
    if (m & 0x10) g.rect(x0, y + half - t / 2, t, half + t / 2, c);
    if (m & 0x20) g.rect(x0, y, t, half + t / 2, c);
    if (m & 0x40) g.rect(x0, y + half - t / 2, w, t, c);
  }
  // Must match the push above under the same condition, or whatever the object draws next would be
  // mirrored too.
  if (it.flip) g.pop();
}

// ---- backdrops (drawn in picture coordinates, w x h from x, y) ----

void sky(const Item& it, Svg& g) {
  // Three flat bands painted over one another from the top. With h = 800, c1 shows down to 440,
  // the blend from there to 640, and c2 below.
  g.rect(0, 0, it.w, it.h, it.c1);
  g.rect(0, it.h * 0.55, it.w, it.h * 0.45, mix(it.c1, it.c2, 0.5));
  g.rect(0, it.h * 0.8, it.w, it.h * 0.2, it.c2);
}

void ground(const Item& it, Svg& g) {
  // Like most backdrops it starts at x = 0 and takes only its height from it.y, the far edge,
  // which the darker strip marks.
  g.rect(0, it.y, it.w, it.h, it.c1);
  g.rect(0, it.y, it.w, 14, shade(it.c1, 0.92));
}

void hills(const Item& it, Svg& g) {
  double base = it.y;
  for (int i = 0; i < 4; ++i) {
    // Three bits of the seed for each hill shift it right by 0 to 56 in steps of 8, so the twelve
    // lowest bits settle the whole range. The shift binds before the mask, so the expression reads
    // (seed >> 3i) & 7.
    double cx = 40 + i * 150 + (it.seed >> (i * 3) & 7) * 8;
    // Odd hills are 25 taller and take the other colour, which keeps neighbours apart where they
    // overlap.
    g.ellipse(cx, base + 10, 130, 70 + (i % 2) * 25, i % 2 ? it.c1 : it.c2);
  }
}

void mountains(const Item& it, Svg& g) {
  double b = it.y;
  // Each row is a peak's middle x, its height and half its width at the base.
  const double peaks[][3] = {{80, 170, 110}, {250, 230, 150}, {430, 190, 120}};
  for (auto& p : peaks) {
    double x = p[0], hgt = p[1], half = p[2];
    g.poly({x - half, b, x, b - hgt, x + half, b}, it.c1);
    g.poly({x, b - hgt, x + half, b, x + half * 0.2, b}, shade(it.c1, 0.85));
    // The cap starts at 72% of the height, where the slope has narrowed to 28% of its half width,
    // so its outer corners lie exactly on the mountain's edges. The last two points make its lower
    // edge ragged.
    g.poly({x - half * 0.28, b - hgt * 0.72, x, b - hgt, x + half * 0.28, b - hgt * 0.72,
            x + half * 0.1, b - hgt * 0.66, x - half * 0.08, b - hgt * 0.74},
           it.c2);
  }
}

void mesas(const Item& it, Svg& g) {
  double b = it.y;
  // Each row is left x, width and height. The rows are painted in turn, so the low middle one
  // comes last and stands in front.
  const double m[][3] = {{30, 200, 150}, {300, 240, 110}, {140, 130, 90}};
  for (auto& p : m) {
    double x = p[0], w = p[1], hgt = p[2];
    g.poly({x, b, x + 22, b - hgt, x + w - 22, b - hgt, x + w, b}, it.c1);
    g.rect(x + 14, b - hgt * 0.62, w - 28, 10, shade(it.c1, 0.82));
    g.rect(x + 8, b - hgt * 0.3, w - 16, 12, it.c2);
  }
}

void sea(const Item& it, Svg& g) {
  g.rect(0, it.y, it.w, it.h, it.c1);
  g.rect(0, it.y, it.w, 10, mix(it.c1, kWhite, 0.35));
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 5; ++i) {
      // Odd rows move by 55, half the 110 between ripples, so the ripples do not line up in
      // columns. The four rows share out the height less 40.
      double x = 20 + i * 110 + (r % 2) * 55, y = it.y + 30 + r * (it.h - 40) / 4;
      g.rect(x, y, 34, 4, mix(it.c1, kWhite, 0.3), 2);
    }
}

void skyline(const Item& it, Svg& g) {
  double b = it.y;
  // Each row is a block's left x and its height.
  const double blocks[][2] = {{0, 120},   {60, 170},  {110, 95},  {170, 210}, {240, 140},
                              {300, 185}, {360, 110}, {410, 160}, {470, 130}};
  for (int i = 0; i < 9; ++i) {
    // A block reaches to where the next one starts. The last has no next, so its width is written
    // out: 470 + 63 = 533, the picture's width. Changing the blocks means keeping that sum.
    double w = i == 8 ? 63 : blocks[i + 1][0] - blocks[i][0];
    g.rect(blocks[i][0], b - blocks[i][1], w, blocks[i][1], i % 2 ? it.c1 : it.c2);
  }
}

// Here it.y is the foot of the wall, not its top: the wall fills everything from the picture's top
// down to it.
void wall(const Item& it, Svg& g) {
  g.rect(0, 0, it.w, it.y, it.c1);
  for (double x = 20; x < it.w; x += 60) g.rect(x, 0, 18, it.y, it.c2);
  g.rect(0, it.y - 30, it.w, 30, shade(it.c1, 0.8));
}

// A cloth seen from above: its checks grow towards the viewer; the hem hangs
// over the near edge when the table ends above the picture's foot.
void table(const Item& it, Svg& g) {
  // top moves down as rows are laid, so the strip along the far edge further down goes back to
  // it.y.
  double bottom = it.y + it.h, hem = bottom < 790 ? 22 : 0, top = it.y;
  g.rect(0, top, it.w, it.h, it.c1);
  double rowH = 26;
  for (int r = 0; top < bottom - hem; ++r) {
    // Rows grow by 18% each, as 26, 30.7, 36.2, and the last is cut to what is left above the hem.
    // That cut is also what brings top to the limit and ends the loop.
    double h = std::min(rowH, bottom - hem - top);
    for (int c = 0; c * 48 < it.w; ++c)
      if ((r + c) % 2 == 0) g.rect(c * 48, top, 48, h, it.c2);
    top += h;
    rowH *= 1.18;
  }
  g.rect(0, it.y, it.w, 6, shade(it.c1, 0.85));
  // Drawn after the checks and the far edge; with no hem the checks run right to the bottom.
  if (hem > 0) {
    g.rect(0, bottom - hem, it.w, hem, shade(it.c2, 0.85));
    g.rect(0, bottom - hem, it.w, 4, shade(it.c2, 0.7));
  }
}

void road(const Item& it, Svg& g) {
  g.rect(0, it.y, it.w, it.h, 0x6f7480);
  g.rect(0, it.y, it.w, 12, 0xc9c3b6);
  // The dashes lie at 55% of the road's depth, a little nearer the viewer than its middle.
  for (double x = 10; x < it.w; x += 90) g.rect(x, it.y + it.h * 0.55, 50, 6, 0xf4e7a1, 2);
}

void planks(const Item& it, Svg& g) {
  g.rect(0, it.y, it.w, it.h, it.c1);
  for (double y = it.y + 20; y < it.y + it.h; y += 24) g.rect(0, y, it.w, 3, shade(it.c1, 0.8));
}

// A counter seen from the front: a top whose far edge is it.y, a lip, and
// a panelled front down to it.y + it.h.
void counter(const Item& it, Svg& g) {
  // The top takes 40% of the height and the front the rest. The panels stand 16 below the front's
  // upper edge and 14 above its foot, so the item's height has to exceed 50 for them to have any
  // height.
  double front = it.y + it.h * 0.4, bottom = it.y + it.h;
  g.rect(0, it.y, it.w, front - it.y, it.c2);
  g.rect(0, it.y, it.w, 5, shade(it.c2, 0.85));
  g.rect(0, front - 10, it.w, 10, shade(it.c2, 0.8));
  g.rect(0, front, it.w, bottom - front, it.c1);
  for (double x = 14; x < it.w; x += 76)
    g.rect(x, front + 16, 52, bottom - front - 30, shade(it.c1, 0.9), 4);
  g.rect(0, bottom - 6, it.w, 6, shade(it.c1, 0.7));
}

// A plank on the wall from it.x, it.w wide, on brackets; things stand on it.y.
void shelf(const Item& it, Svg& g) {
  // Unlike the backdrops that start at x = 0, this one uses it.x, so several shelves can hang side
  // by side.
  g.rect(it.x, it.y, it.w, 10, it.c1);
  g.rect(it.x, it.y + 10, it.w, 3, shade(it.c1, 0.75));
  for (double x : {it.x + 24, it.x + it.w - 34})
    g.poly({x, it.y + 13, x + 10, it.y + 13, x + 10, it.y + 40}, shade(it.c1, 0.8));
}

// Floor tiles from it.y down, rows deepening towards the viewer.
void floorTiles(const Item& it, Svg& g) {
  g.rect(0, it.y, it.w, it.h, it.c1);
  // Row heights go 22, 27.5, 34.4 and so on, and the last is cut at the bottom edge.
  double top = it.y, rowH = 22, bottom = it.y + it.h;
  for (int r = 0; top < bottom; ++r) {
    double h = std::min(rowH, bottom - top);
    for (int c = 0; c * 60 < it.w; ++c)
      if ((r + c) % 2 == 0) g.rect(c * 60, top, 60, h, it.c2);
    top += h;
    rowH *= 1.25;
  }
}

// ---- sky things (local coordinates, origin at the middle of the base) ----

void sun(const Item& it, Svg& g) {
  // Local y grows downwards, so negative values lie above the base. The disc is centred 40 above
  // it, and the eight rays run from 42 to 56 out from that centre, clear of the larger disc's
  // radius of 34. The 0.7 in the direction tables stands for the diagonal's 0.707.
  for (int i = 0; i < 8; ++i) {
    static const double dx[] = {0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7};
    static const double dy[] = {-1, -0.7, 0, 0.7, 1, 0.7, 0, -0.7};
    g.line(dx[i] * 42, -40 + dy[i] * 42, dx[i] * 56, -40 + dy[i] * 56, it.c2, 6);
  }
  g.circle(0, -40, it.v == 1 ? 26 : 34, it.c1);
  if (it.v == 1) g.circle(0, -40, 14, mix(it.c1, kWhite, 0.4));
}

// Every puff has the same colour, so they merge into one outline; the variant only adds a puff on
// the right.
void cloud(const Item& it, Svg& g) {
  g.ellipse(0, -18, 58, 18, it.c1);
  g.circle(-22, -28, 20, it.c1);
  g.circle(8, -36, 26, it.c1);
  if (it.v == 1) g.circle(34, -28, 18, it.c1);
}

// A flock: one bird and up to three more about it.
void bird(const Item& it, Svg& g) {
  static const double kFlock[][3] = {
      {0, 0, 1.4}, {-34, -14, 1.15}, {32, -22, 1.2}, {-6, -38, 1.05}};
  // The test is <=, so a count of 0 still draws one bird and 3 draws four, as many as kFlock has
  // rows. The clamp keeps the index inside it.
  for (int i = 0; i <= std::clamp(it.count, 0, 3); ++i) {
    g.push(kFlock[i][0], kFlock[i][1], kFlock[i][2], kFlock[i][2]);  // drawn small
    g.path("M-18 -10 Q-9 -20 0 -8 Q9 -20 18 -10 Q9 -14 0 -2 Q-9 -14 -18 -10Z", it.c1);
    if (it.v == 1) g.circle(0, -6, 3, 0xe08a3a);
    g.pop();
  }
}

// A bunch: the first balloon and up to three more held on one hand.
void balloon(const Item& it, Svg& g) {
  static const double kBunch[][2] = {{0, 0}, {-26, 12}, {26, 16}, {-4, -30}};
  const Color others[] = {0xf2c230, 0x3a7bd5, 0xe8608a, 0x4caf6a};
  // One balloon plus up to three, matching the rows of kBunch. This n hides the number formatter
  // n() inside this function.
  int n = 1 + std::clamp(it.count, 0, 3);
  // Drawn from the last to the first, so the first balloon, the one in the item's own colour, lies
  // on top.
  for (int i = n - 1; i >= 0; --i) {
    Color c = it.c1;
    if (i > 0) {
      c = others[(i - 1) % 4];
      // An extra that would match the first takes the next colour in the list. With c1 = 0x3a7bd5
      // the second extra, i = 2, moves on from others[1] to others[2].
      if (c == it.c1) c = others[i % 4];
    }
    double dx = kBunch[i][0], dy = kBunch[i][1];
    // The strings all start at the origin, the hand, and end at the knot of their own balloon.
    g.line(0, 0, dx, -38 + dy, kInk, 2);
    g.ellipse(dx, -66 + dy, 24, 30, c);
    g.poly({dx - 4, -37 + dy, dx + 4, -37 + dy, dx, -42 + dy}, c);
    if (i == 0) patternOver(g, it.pattern, -15, -82, 30, 32, c);
    g.ellipse(dx - 8, -74 + dy, 6, 9, mix(c, kWhite, 0.5));
  }
}

void kite(const Item& it, Svg& g) {
  // The string is drawn before the turn begins, so it stays put while the kite swings about (0,
  // -40), the point where the two meet.
  g.polyline({0, -40, -8, -24, 6, -14, -6, -4, 4, 6}, kInk, 2);
  g.pushTurn(0, -40, it.turn);
  g.poly({0, -100, 24, -70, 0, -40, -24, -70}, it.c1);
  // Laid before the two c2 triangles, which then cover it in their quarters: the pattern shows
  // only in the upper left and lower right.
  patternOver(g, it.pattern, -11, -82, 22, 24, it.c1);
  g.poly({0, -100, 24, -70, 0, -70}, it.c2);
  g.poly({0, -40, -24, -70, 0, -70}, it.c2);
  g.pop();
}

void moon(const Item& it, Svg& g) {
  g.circle(0, -40, 30, it.c1);
  Color pit = shade(it.c1, 0.86);
  if (it.v == 1) {
    g.circle(-12, -48, 9, pit);
    g.circle(10, -28, 6, pit);
  } else {
    g.circle(8, -50, 7, pit);
    g.circle(-10, -34, 8, pit);
    g.circle(12, -30, 4, pit);
  }
}

void firework(const Item& it, Svg& g) {
  // The rays are spaced evenly round the circle, 45 degrees apart with 8 and 30 with 12. Each ends
  // in a spark 38 from the centre.
  int rays = it.v == 1 ? 8 : 12;
  for (int i = 0; i < rays; ++i) {
    double a = 6.283185307179586 * i / rays;
    double dx = std::cos(a), dy = std::sin(a);
    g.line(dx * 10, -40 + dy * 10, dx * 32, -40 + dy * 32, it.c1, 4);
    g.circle(dx * 38, -40 + dy * 38, 4, it.c2);
  }
  g.circle(0, -40, 5, it.c2);
}

// ---- buildings ----

void windows(Svg& g, double x0, double y0, int cols, int rows, double dx, double dy, double w,
             double h, Color c) {
  // dx and dy run from one window's edge to the next one's, not across the gap: a dx of 26 with a
  // w of 20 leaves 6 between them.
  for (int r = 0; r < rows; ++r)
    for (int c2 = 0; c2 < cols; ++c2) g.rect(x0 + c2 * dx, y0 + r * dy, w, h, c, 2);
}

void house(const Item& it, Svg& g) {
  g.rect(-55, -80, 110, 80, it.c1);
  g.poly({-66, -78, 0, -130, 66, -78}, it.c2);
  // Variant 2 is the house without a chimney; variant 1 keeps it and has round windows below.
  if (it.v != 2) g.rect(26, -128, 14, 30, shade(it.c2, 0.8));
  g.rect(-14, -46, 28, 46, it.c3, 3);
  g.circle(8, -22, 2.5, kInk);
  // The right window is the detail a difference may leave off.
  if (it.v == 1) {
    g.circle(-34, -52, 12, kGlass);
    if (!omitted(it)) g.circle(34, -52, 12, kGlass);
  } else {
    g.rect(-46, -64, 24, 22, kGlass, 2);
    g.rect(-35, -64, 2, 22, kWhite);
    if (!omitted(it)) {
      g.rect(22, -64, 24, 22, kGlass, 2);
      g.rect(33, -64, 2, 22, kWhite);
    }
  }
}

void shop(const Item& it, Svg& g) {
  g.rect(-65, -110, 130, 110, it.c1);
  g.rect(-65, -120, 130, 14, shade(it.c1, 0.8));
  // The board spans 100 by 22, and a negative label means that it stays blank. The digits, 18 high
  // from -102, leave 2 above and below.
  g.rect(-50, -104, 100, 22, it.c3, 3);
  // Its number fills the board, large enough that a new one shows.
  if (it.label >= 0) digits(g, it, -20, -102, 17, 18, it.label, kWhite);
  // Six strips 21.7 wide run from -65 to about 65, covering the shop's front; each hangs to a
  // point in its middle. The coordinates carry .0 because a braced list does not take an int where
  // a double is wanted.
  for (int i = 0; i < 6; ++i)
    g.poly({-65.0 + i * 21.7, -74, -43.3 + i * 21.7, -74, -43.3 + i * 21.7, -58, -54 + i * 21.7,
            -52, -65.0 + i * 21.7, -58},
           i % 2 ? kWhite : it.c2);
  if (!omitted(it)) g.rect(-56, -48, 60, 36, kGlass, 2);
  g.rect(12, -50, 36, 50, shade(it.c1, 0.6), 2);
  if (it.v == 1) g.circle(30, -26, 3, 0xf2c230);
  if (it.v == 2) g.rect(-48, -40, 44, 8, it.c2, 2);
}

void kiosk(const Item& it, Svg& g) {
  g.rect(-48, -84, 96, 84, it.c1, 4);
  g.rect(-40, -76, 80, 30, kInk, 3);
  g.rect(-52, -44, 104, 8, shade(it.c1, 0.85), 2);
  // Six strips 18.7 wide from -56 reach 56.2, the width of the roof bar drawn over their top.
  for (int i = 0; i < 6; ++i) {
    double x = -56 + i * 18.7;
    g.poly({x, -104, x + 18.7, -104, x + 18.7, -86, x + 9.3, -80, x, -86}, i % 2 ? kWhite : it.c2);
  }
  g.rect(-56, -110, 112, 8, it.c2, 3);
  // The sign on the roof: a cone, or a round board with a scoop.
  if (it.v == 1) {
    g.circle(0, -134, 22, kWhite);
    g.circle(0, -134, 14, it.c3);
  } else {
    g.poly({-14, -136, 14, -136, 0, -110}, 0xd8a45a);
    g.circle(0, -144, 15, it.c3);
  }
  if (!omitted(it)) g.rect(-36, -30, 20, 30, shade(it.c1, 0.8), 2);
}

void tent(const Item& it, Svg& g) {
  g.poly({-56, 0, 0, -74, 56, 0}, it.c1);
  g.poly({0, -74, 56, 0, 30, 0}, shade(it.c1, 0.85));
  // Comes before the doorway, so the opening covers the part of the pattern behind it.
  patternOver(g, it.pattern, -26, -32, 50, 28, it.c1);
  if (it.v == 1)
    g.poly({-16, 0, 0, -40, 16, 0}, kInk);
  else
    g.poly({-16, 0, 0, -40, 4, 0}, shade(it.c1, 0.6));
  if (!omitted(it)) {
    g.line(0, -74, 0, -96, kInk, 3);
    g.poly({0, -96, 20, -90, 0, -84}, it.c2);
  }
}

void tower(const Item& it, Svg& g) {
  g.rect(-36, -220, 72, 220, it.c1);
  g.rect(-40, -228, 80, 10, shade(it.c1, 0.8));
  // Fewer rows go with larger windows. Six rows 32 apart end at -208 + 160 + 22 = -26, and nine
  // rows 22 apart end at -208 + 176 + 13 = -19, so both stop short of the ground.
  int rows = it.v == 1 ? 6 : 9;
  windows(g, -26, -208, 3, rows, 19, it.v == 1 ? 32 : 22, 13, it.v == 1 ? 22 : 13, it.c2);
  if (it.v == 2) g.rect(-4, -260, 8, 34, kInk);
}

void clockTower(const Item& it, Svg& g) {
  g.rect(-30, -200, 60, 200, it.c1);
  g.poly({-36, -200, 0, -262, 36, -200}, it.c2);
  g.rect(-36, -206, 72, 10, shade(it.c1, 0.8));
  g.circle(0, -160, 22, kWhite);
  // Both hands turn together about the middle of the face, so the angle between them stays what
  // the variant sets and only the time shown changes. The face is drawn before and does not turn.
  g.pushTurn(0, -160, it.turn);
  g.line(0, -160, 0, -178, kInk, 4);
  if (it.v == 1)
    g.line(0, -160, -12, -152, kInk, 4);
  else
    g.line(0, -160, 13, -160, kInk, 4);
  g.pop();
  if (!omitted(it)) windows(g, -18, -120, 2, 3, 24, 34, 12, 20, shade(it.c1, 0.6));
}

void lighthouse(const Item& it, Svg& g) {
  g.poly({-26, 0, -16, -150, 16, -150, 26, 0}, kWhite);
  for (int i = 0; i < 3; ++i) {
    // The middle stripe is the detail that may be missing; the outer two stay.
    if (i == 1 && omitted(it)) continue;
    double y0 = -30 - i * 45, y1 = y0 - 22;
    // Half the tower's width at the stripe's lower and upper edge, going from 26 at the base to 16
    // at height 150. For the first stripe, y0 = -30 gives 24 and y1 = -52 gives about 22.5, so the
    // stripe ends on the tower's slanted sides. It has to follow if the tower's outline changes.
    double wl = 26 - (26 - 16) * (-y0) / 150.0, wu = 26 - (26 - 16) * (-y1) / 150.0;
    g.poly({-wl, y0, -wu, y1, wu, y1, wl, y0}, it.c1);
  }
  g.rect(-20, -172, 40, 24, it.v == 1 ? 0xfff0a0 : kDarkGlass);
  g.poly({-24, -172, 0, -194, 24, -172}, it.c1);
  g.rect(-24, -150, 48, 6, kInk);
}

void barn(const Item& it, Svg& g) {
  g.poly({-70, 0, -70, -70, -40, -110, 40, -110, 70, -70, 70, 0}, it.c1);
  g.poly({-76, -68, -40, -116, 40, -116, 76, -68, 70, -66, 40, -108, -40, -108, -70, -66}, kWhite);
  g.rect(-26, -56, 52, 56, shade(it.c1, 0.8));
  if (!omitted(it)) {
    g.line(-24, -54, 24, -2, kWhite, 4);
    g.line(24, -54, -24, -2, kWhite, 4);
  }
  g.rect(-12, -94, 24, 20, it.v == 1 ? kWhite : kGlass, 2);
}

void windmill(const Item& it, Svg& g) {
  g.poly({-26, 0, -16, -110, 16, -110, 26, 0}, it.c1);
  if (!omitted(it)) g.rect(-8, -30, 16, 30, shade(it.c1, 0.6), 6);
  // The number of blades also picks the direction table below, d3 or d4, so that i stays inside
  // it.
  int blades = it.v == 1 ? 3 : 4;
  g.pushTurn(0, -110, it.turn);
  for (int i = 0; i < blades; ++i) {
    static const double d4[][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    static const double d3[][2] = {{0, -1}, {0.87, 0.5}, {-0.87, 0.5}};
    double dx = blades == 4 ? d4[i][0] : d3[i][0], dy = blades == 4 ? d4[i][1] : d3[i][1];
    // Each blade lies to one side of its arm: (dx, dy) points outwards and (-dy, dx) sideways. It
    // starts 8 from the hub, 8 wide, and ends at 62, 12 wide. The blade pointing up, (0, -1),
    // therefore lies to the right of its arm.
    g.poly({dx * 8 - dy * 8, -110 + dy * 8 + dx * 8, dx * 62 - dy * 12, -110 + dy * 62 + dx * 12,
            dx * 62, -110 + dy * 62, dx * 8, -110 + dy * 8},
           it.c2);
  }
  g.pop();
  // Outside the turned group and last, so the hub covers the inner ends of the blades.
  g.circle(0, -110, 7, kInk);
}

void castle(const Item& it, Svg& g) {
  Color stone = it.c1, dark = shade(it.c1, 0.82), flag = it.c2;
  // The curtain wall between the towers, with its battlements.
  g.rect(-80, -110, 160, 110, stone);
  // Seven battlements 23 apart run from -78 to 73 and overlap the wall's top by 8, so no seam
  // shows.
  for (int i = 0; i < 7; ++i) g.rect(-78 + i * 23, -124, 13, 16, stone);
  for (int r = 0; r < 3; ++r) g.rect(-70 + (r % 2) * 14, -88 + r * 26, 44, 3, dark);
  for (int r = 0; r < 3; ++r) g.rect(28 - (r % 2) * 14, -88 + r * 26, 44, 3, dark);
  // With a keep the single flag flies from it; without one, each side tower carries its own.
  bool keep = it.v == 1;
  if (keep) {
    g.rect(-28, -176, 56, 176, stone);
    for (int i = 0; i < 3; ++i) g.rect(-28 + i * 21, -190, 14, 16, stone);
    g.rect(-7, -150, 14, 24, kInk, 7);
    g.line(0, -190, 0, -226, kInk, 3);
    g.poly({0, -226, 30, -216, 0, -206}, flag);
  }
  // Both towers are drawn after the wall and stand over its ends, from 66 to 118 on either side.
  for (double x : {-92.0, 92.0}) {
    g.rect(x - 26, -160, 52, 160, stone);
    for (int i = 0; i < 3; ++i) g.rect(x - 26 + i * 19, -174, 14, 16, stone);
    g.rect(x - 6, -128, 12, 22, kInk, 6);
    g.rect(x - 26, -40, 52, 5, dark);
    if (!keep) {
      g.line(x, -174, x, -212, kInk, 3);
      g.poly({x, -212, x + 28, -202, x, -192}, flag);
    }
  }
  // The gate: an open arch shows the yard, a closed one the portcullis.
  g.rect(-22, -62, 44, 62, it.v == 2 ? kWood : kInk, 20);
  if (it.v == 2)
    for (int i = 0; i < 3; ++i) g.rect(-14 + i * 12, -54, 4, 54, shade(kWood, 0.7));
}

// ---- plants and ground things ----

void treeRound(const Item& it, Svg& g) {
  g.rect(-7, -50, 14, 50, kWood, 3);
  Color c = it.c1, d = shade(it.c1, 0.85);
  if (it.v == 1) {
    g.ellipse(0, -90, 34, 46, c);
    g.ellipse(8, -82, 18, 30, d);
  } else {
    g.circle(-18, -72, 24, d);
    g.circle(18, -74, 24, d);
    g.circle(0, -96, 30, c);
    g.circle(-14, -80, 20, c);
  }
  // Apples: three on the fruiting variant, and any more the tree carries.
  static const double kApples[][2] = {{-14, -84},  {0, -100},  {14, -84},
                                      {-22, -100}, {20, -106}, {4, -76}};
  // Three from the variant and up to three from count make six, the size of kApples, so the index
  // stays inside it. Places are filled in order, so one more apple leaves the others where they
  // were.
  int apples = std::min(6, (it.v == 2 ? 3 : 0) + std::clamp(it.count, 0, 3));
  for (int i = 0; i < apples; ++i) g.circle(kApples[i][0], kApples[i][1], 5, 0xd84a3a);
}

void treePine(const Item& it, Svg& g) {
  g.rect(-6, -22, 12, 22, kWood);
  int tiers = it.v == 1 ? 2 : 3;
  // Built from the bottom up, each tier 30 higher and its half width 8 less (38, 30, 22), so an
  // upper tier overlaps the one beneath.
  for (int i = 0; i < tiers; ++i) {
    double b = -18 - i * 30, w = 38 - i * 8;
    g.poly({-w, b, 0, b - 52, w, b}, i % 2 ? shade(it.c1, 0.88) : it.c1);
  }
}

void treePalm(const Item& it, Svg& g) {
  // The trunk leans, so the crown sits at about (18, -130) rather than over the origin; the leaves
  // start there.
  g.path("M-6 0 Q-2 -70 14 -130 L22 -128 Q8 -70 8 0Z", kWood);
  // Each row is a leaf's tip, x and y, and then the control point of its upper curve. The way back
  // to the crown bends through a point halfway across and 6 above the tip: for the first leaf,
  // (-16, -126).
  const double leaves[][4] = {
      {-50, -120, -20, -150}, {60, -118, 40, -152}, {-40, -150, 0, -168}, {50, -150, 30, -170}};
  for (auto& l : leaves)
    g.path("M18 -130 Q" + n(l[2]) + " " + n(l[3]) + " " + n(l[0]) + " " + n(l[1]) + " Q" +
               n((l[0] + 18) / 2) + " " + n(l[1] - 6) + " 18 -130Z",
           it.c1);
  if (it.v == 1) {
    g.circle(12, -126, 6, 0x7a5230);
    g.circle(24, -124, 6, 0x7a5230);
  }
}

void bush(const Item& it, Svg& g) {
  g.ellipse(0, -16, 34, 16, shade(it.c1, 0.88));
  g.circle(-14, -20, 14, it.c1);
  g.circle(10, -24, 16, it.c1);
  // At most four from the variant and two from count. The first four go in a row, and the fifth
  // and sixth start a second one, 6 to the right and 10 higher: berry 4 sits at (-14, -32).
  int berries = std::min(6, (it.v == 1 ? 4 : 0) + std::clamp(it.count, 0, 2));
  for (int i = 0; i < berries; ++i)
    g.circle(-20 + (i % 4) * 13 + (i / 4) * 6, -22 - (i % 2) * 8 - (i / 4) * 10, 4, it.c2);
}

void flower(const Item& it, Svg& g) {
  g.line(0, 0, 0, -26, 0x4f8a40, 3);
  g.ellipse(6, -12, 6, 3, 0x4f8a40);
  double cy = -32;
  int petals = it.v == 1 ? 8 : 5;
  for (int i = 0; i < petals; ++i) {
    static const double d5[][2] = {
        {0, -1}, {0.95, -0.31}, {0.59, 0.81}, {-0.59, 0.81}, {-0.95, -0.31}};
    static const double d8[][2] = {{0, -1}, {0.7, -0.7}, {1, 0},  {0.7, 0.7},
                                   {0, 1},  {-0.7, 0.7}, {-1, 0}, {-0.7, -0.7}};
    // The tables hold unit directions 72 and 45 degrees apart. The choice has to follow petals,
    // since i runs to 7 with eight petals and d5 has only five rows.
    double dx = petals == 5 ? d5[i][0] : d8[i][0], dy = petals == 5 ? d5[i][1] : d8[i][1];
    g.circle(dx * 7, cy + dy * 7, petals == 5 ? 6 : 4.5, it.c1);
  }
  g.circle(0, cy, 4.5, it.c2);
}

void cactus(const Item& it, Svg& g) {
  g.rect(-10, -80, 20, 80, it.c1, 10);
  g.rect(-30, -54, 12, 30, it.c1, 6);
  g.rect(-30, -30, 24, 10, it.c1, 5);
  // Variant 1 has the left arm only; variant 2 has both and a blossom on top.
  if (it.v != 1) {
    g.rect(18, -64, 12, 30, it.c1, 6);
    g.rect(6, -40, 24, 10, it.c1, 5);
  }
  g.rect(-2, -74, 3, 66, shade(it.c1, 0.85));
  if (it.v == 2) g.circle(0, -82, 6, 0xe8608a);
}

void fence(const Item& it, Svg& g) {
  int posts = it.v == 1 ? 4 : 6;
  // Posts share out 110 from -55 to 55: 22 apart with six, about 36.7 with four. There must be at
  // least two of them, as this divides by posts - 1.
  double step = 110.0 / (posts - 1);
  g.rect(-58, -30, 116, 6, shade(it.c1, 0.85));
  g.rect(-58, -14, 116, 6, shade(it.c1, 0.85));
  for (int i = 0; i < posts; ++i) {
    double x = -55 + i * step;
    g.poly({x - 5, 0, x - 5, -36, x, -42, x + 5, -36, x + 5, 0}, it.c1);
  }
}

// A dry-stone wall across a field.
void stoneWall(const Item& it, Svg& g) {
  g.rect(-70, -36, 140, 36, it.c1, 4);
  Color joint = shade(it.c1, 0.78);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 5; ++i) {
      double x = -66 + i * 28 + (r % 2) * 14;
      // Odd rows are shifted by 14, so their fifth stone would end at 82, past the wall, and is
      // left out. In even rows it ends at exactly 68 and stays.
      if (x + 22 <= 68) g.rect(x, -32 + r * 11, 22, 8, r % 2 ? it.c1 : shade(it.c1, 0.92), 3);
    }
  if (!omitted(it)) g.rect(-70, -40, 140, 6, joint, 3);
  if (it.v == 1) g.rect(-14, -36, 28, 36, 0x8a6a4a, 2);
}

void rock(const Item& it, Svg& g) {
  g.poly({-30, 0, -24, -22, -4, -34, 20, -26, 32, 0}, it.c1);
  g.poly({-4, -34, 20, -26, 32, 0, 6, 0}, shade(it.c1, 0.85));
}

void stone(const Item& it, Svg& g) {
  if (it.v == 1) {
    g.poly({-22, 0, -20, -92, -8, -104, 14, -100, 22, 0}, it.c1);
    g.poly({6, -100, 14, -100, 22, 0, 8, 0}, shade(it.c1, 0.85));
  } else {
    g.path("M-20 0 L-22 -80 Q-20 -112 0 -112 Q20 -112 20 -80 L18 0Z", it.c1);
    // The far side in shade, which gives the flat shape some depth.
    g.poly({6, -108, 14, -100, 20, -80, 18, 0, 8, 0}, shade(it.c1, 0.85));
  }
  g.rect(-12, -60, 12, 3, shade(it.c1, 0.75));
}

// ---- vehicles (facing right) ----

void wheels(Svg& g, double x1, double x2, double r) {
  // The wheel's centre lies one radius above the base, so wheels of any size rest on the ground
  // line.
  for (double x : {x1, x2}) {
    g.circle(x, -r, r, kTyre);
    g.circle(x, -r, r * 0.45, 0xc8c8d0);
  }
}

void car(const Item& it, Svg& g) {
  g.rect(-55, -34, 110, 24, it.c1, 8);
  g.path("M-34 -34 L-22 -54 L20 -54 L36 -34Z", it.c1);
  // Only the left of the two side windows is the detail; the other is drawn whatever omit says.
  if (!omitted(it)) g.poly({-28, -36, -19, -50, -2, -50, -2, -36}, kGlass);
  g.poly({2, -36, 2, -50, 18, -50, 30, -36}, kGlass);
  g.rect(46, -30, 9, 6, 0xfff0a0, 2);
  g.rect(-55, -28, 6, 6, 0xd84a3a, 2);
  wheels(g, -32, 32, 11);
  if (it.v == 1) g.rect(-30, -60, 50, 6, kInk, 2);
}

void taxi(const Item& it, Svg& g) {
  // Passes only the kind and the first colour to car, so the taxi's own omit and v do not reach
  // the car's window or roof bar. Here they govern the stripe and its checks instead.
  car(Item{.kind = it.kind, .c1 = it.c1}, g);
  g.rect(-12, -64, 24, 10, kInk, 2);
  g.rect(-8, -62, 16, 6, 0xfff0a0, 2);
  // Leaves off the stripe and, with it, the white checks that variant 1 puts on it.
  if (omitted(it)) return;
  g.rect(-55, -24, 110, 5, kInk);
  if (it.v == 1)
    for (int i = 0; i < 5; ++i) g.rect(-50 + i * 20, -24, 10, 5, kWhite);
}

void bus(const Item& it, Svg& g) {
  g.rect(-85, -118, 170, 106, it.c1, 10);
  windows(g, -74, -108, 6, 1, 26, 0, 20, 24, kGlass);
  // One window fewer than the row above: a sixth would start at x = 56 and run into the dark pane
  // at 58.
  windows(g, -74, -68, 5, 1, 26, 0, 20, 24, kGlass);
  g.rect(58, -70, 20, 56, kDarkGlass, 2);
  if (!omitted(it)) g.rect(-85, -80, 170, 6, it.c2);
  g.rect(-70, -24, 60, 4, shade(it.c1, 0.75));
  wheels(g, -52, 50, 14);
  if (it.v == 1) g.rect(-40, -130, 80, 12, kInk, 3);
  // The route number over the windscreen.
  if (it.label >= 0) {
    // The plate is 30 wide and the digits 9 * 2.35, about 21, starting 4 in, which leaves a rim on
    // both sides.
    g.rect(52, -116, 30, 22, kInk, 2);
    digits(g, it, 56, -112, 9, 14, it.label, 0xf2c230);
  }
}

void truck(const Item& it, Svg& g) {
  g.rect(-64, -44, 78, 30, it.c2, 3);
  // The pattern lies on the load bed and so takes its ink from c2, not from the cab's c1.
  patternOver(g, it.pattern, -60, -42, 70, 26, it.c2);
  g.rect(14, -62, 46, 48, it.c1, 6);
  if (!omitted(it)) g.poly({24, -58, 52, -58, 56, -40, 24, -40}, kGlass);
  g.rect(-64, -50, 78, 8, shade(it.c2, 0.8));
  wheels(g, -38, 38, 13);
  if (it.v == 1) g.rect(-54, -74, 44, 24, 0xc89a5a, 3);
}

void tractor(const Item& it, Svg& g) {
  g.rect(-40, -50, 60, 26, it.c1, 4);
  g.rect(-10, -82, 34, 34, it.c1, 3);
  g.rect(-4, -76, 22, 20, kGlass, 2);
  if (!omitted(it)) g.rect(-34, -70, 7, 22, kInk);
  g.circle(14, -24, 24, kTyre);
  g.circle(14, -24, 10, it.c2);
  g.circle(-30, -13, 13, kTyre);
  g.circle(-30, -13, 5, it.c2);
  if (it.v == 1) g.rect(-12, -90, 38, 8, it.c2, 3);
}

void boat(const Item& it, Svg& g) {
  g.poly({-50, -24, 50, -24, 36, 0, -38, 0}, it.c1);
  if (!omitted(it)) g.rect(-50, -28, 100, 6, kWhite);
  // Without a variant's share, count alone sets the portholes, 0 to 3.
  for (int i = 0; i < std::clamp(it.count, 0, 3); ++i) g.circle(-24 + i * 20, -13, 4.5, kWhite);
  g.rect(-2, -118, 4, 92, kWood);
  // Variant 1 has one sail; the other adds a paler one behind the mast.
  if (it.v == 1) {
    g.poly({4, -112, 44, -30, 4, -30}, it.c2);
  } else {
    g.poly({4, -112, 42, -32, 4, -32}, it.c2);
    g.poly({-4, -100, -36, -32, -4, -32}, mix(it.c2, kWhite, 0.5));
  }
}

// ---- people and animals ----

// What a person wears and how they stand, from it.pose: clothes (trousers,
// a dress, shorts), stance (arms down, waving, walking) and whether it is a
// child, drawn smaller on its row.
void person(const Item& it, Svg& g) {
  // pose packs three choices as clothes + 3 * stance + 9 * child. Pose 14 gives 14 % 3 = 2,
  // shorts; 14 / 3 % 3 = 1, waving; and 14 / 9 = 1, a child. That makes the 18 poses which posesOf
  // reports, so both must change together.
  int clothes = it.pose % 3, stance = it.pose / 3 % 3;
  bool child = it.pose / 9 % 2 == 1;
  // Shrinks about the origin, so the feet stay on the ground line. The pop at the end has the same
  // condition.
  if (child) g.push(0, 0, 0.7, 0.7);
  // Only trousers colour the whole leg. A dress and shorts leave skin showing, and their cloth is
  // laid over it below.
  Color legs = clothes == 0 ? it.c2 : kSkin;
  if (stance == 2) {
    g.poly({-6, -34, 0, -34, -10, 0, -16, 0}, legs);
    g.poly({0, -34, 6, -34, 14, 0, 8, 0}, legs);
  } else {
    g.rect(-8, -34, 6, 34, legs, 3);
    g.rect(2, -34, 6, 34, legs, 3);
  }
  if (clothes == 2) {
    g.rect(-9, -36, 8, 14, it.c2, 2);
    g.rect(1, -36, 8, 14, it.c2, 2);
  }
  // The body comes after the legs and shorts, hiding their upper ends.
  g.rect(-11, -62, 22, 32, it.c1, 7);
  if (clothes == 1) g.poly({-11, -40, 11, -40, 17, -14, -17, -14}, it.c1);
  patternOver(g, it.pattern, -8, -58, 16, 22, it.c1);
  // The arm in front, down or raised to wave; the other swings when walking.
  if (stance == 1) {
    g.rect(10, -84, 5, 26, it.c1, 2);
    g.circle(12.5, -86, 3.5, kSkin);
  } else {
    g.rect(10, -58, 5, 22, it.c1, 2);
  }
  if (stance == 2) {
    g.poly({-11, -58, -6, -58, -20, -40, -24, -43}, it.c1);
    g.circle(-22, -40, 3.5, kSkin);
  } else {
    g.circle(-15, -48, 3.5, kSkin);
    g.rect(-16, -58, 5, 12, it.c1, 2);
  }
  g.circle(0, -72, 10, kSkin);
  g.circle(4, -74, 1.6, kInk);
  // Variant 1 wears a hat with a brim and variant 2 a cap, both in c3; otherwise hair in a fixed
  // colour is drawn.
  if (it.v == 1) {
    g.rect(-13, -84, 26, 5, it.c3, 2);
    g.rect(-8, -94, 16, 11, it.c3, 2);
  } else if (it.v == 2) {
    g.path("M-10 -74 Q0 -90 10 -74Z", it.c3);
  } else {
    g.path("M-10 -72 Q-10 -84 0 -83 Q11 -83 10 -72 Q4 -78 -10 -72Z", 0x5a3a2a);
  }
  // About a third of seeds carry a bag in the front hand. A waving person has that hand raised, so
  // gets none.
  if (it.seed % 3 == 0 && stance != 1) {
    g.line(14, -40, 14, -18, kInk, 2);
    g.rect(8, -22, 14, 14, it.c3, 2);
  }
  if (child) g.pop();
}

void dog(const Item& it, Svg& g) {
  // The pose has a complete drawing of its own and returns early, so a change to the dog's head or
  // collar has to be made in both halves.
  if (it.pose == 1) {
    // Sitting: the body slopes up to the head, the hind legs folded.
    g.poly({-18, -6, -10, -30, 10, -34, 16, -22, 12, -6}, it.c1);
    g.ellipse(-12, -6, 10, 6, it.c1);
    for (double x : {6.0, 12.0}) g.rect(x, -22, 5, 22, it.c1, 2);
    g.circle(20, -40, 10, it.c1);
    g.ellipse(14, -42, 4, 8, shade(it.c1, 0.7));
    g.circle(24, -42, 1.6, kInk);
    g.circle(30, -38, 2.5, kInk);
    g.line(-18, -6, -30, -4, it.c1, 4);
    if (it.v == 2) g.rect(10, -34, 10, 4, 0xd84a3a, 2);
    return;
  }
  g.rect(-20, -30, 36, 16, it.c1, 8);
  for (double x : {-16.0, -6.0, 4.0, 12.0}) g.rect(x, -18, 5, 18, it.c1, 2);
  g.circle(20, -34, 10, it.c1);
  g.ellipse(14, -36, 4, 8, shade(it.c1, 0.7));
  g.circle(24, -36, 1.6, kInk);
  g.circle(30, -32, 2.5, kInk);
  // Variant 1 lets the tail hang: its tip goes from -36 to -22.
  g.line(-20, -26, -30, -36 + (it.v == 1 ? 14 : 0), it.c1, 4);
  if (it.v == 2) g.rect(10, -28, 10, 4, 0xd84a3a, 2);
}

void cat(const Item& it, Svg& g) {
  // Only the head's place differs between the poses, so the ears, the eye and the head share the
  // code below through hx and hy.
  double hx = 8, hy = -32;
  if (it.pose == 1) {
    // Walking: a long low body on four legs.
    g.ellipse(-2, -16, 20, 8, it.c1);
    for (double x : {-16.0, -8.0, 6.0, 12.0}) g.rect(x, -14, 4, 14, it.c1, 2);
    hx = 18, hy = -24;
  } else {
    g.ellipse(0, -14, 16, 14, it.c1);
  }
  g.circle(hx, hy, 10, it.c1);
  g.poly({hx - 7, hy - 6, hx - 5, hy - 16, hx, hy - 9}, it.c1);
  g.poly({hx + 1, hy - 9, hx + 6, hy - 16, hx + 8, hy - 4}, it.c1);
  g.circle(hx + 4, hy - 1, 1.5, kInk);
  g.line(-14, -8, -26, it.v == 1 ? -30 : -18, it.c1, 4);
}

void cow(const Item& it, Svg& g) {
  g.rect(-36, -52, 62, 30, kWhite, 12);
  for (double x : {-30.0, -18.0, 8.0, 18.0}) g.rect(x, -26, 7, 26, kWhite, 2);
  // Only this patch is the detail. The second stays, and variant 1 adds a third.
  if (!omitted(it)) g.ellipse(-12, -42, 10, 7, it.c1);
  g.ellipse(10, -34, 8, 6, it.c1);
  if (it.v == 1) g.ellipse(-26, -32, 6, 5, it.c1);
  // Grazing, the head hangs low.
  double hy = it.pose == 1 ? 30 : 0;
  g.rect(22, -66 + hy, 20, 24, kWhite, 8);
  g.rect(26, -48 + hy, 18, 10, 0xf2b8b0, 5);
  g.circle(36, -58 + hy, 1.8, kInk);
  g.poly({24, -66 + hy, 20, -74 + hy, 28, -67 + hy}, 0xe8dcc0);
  g.line(-36, -48, -42, -30, kWhite, 3);
}

void sheep(const Item& it, Svg& g) {
  for (double x : {-14.0, -6.0, 6.0, 14.0}) g.rect(x - 2, -18, 4, 18, kInk, 2);
  for (int i = 0; i < 5; ++i) g.circle(-16 + i * 8, -26 - (i % 2) * 6, 11, it.c1);
  g.ellipse(0, -24, 20, 11, it.c1);
  double hy = it.pose == 1 ? 14 : 0;  // grazing
  g.ellipse(24, -30 + hy, 8, 10, kInk);
  g.circle(27, -32 + hy, 1.6, kWhite);
  if (it.v == 1) g.circle(22, -40 + hy, 6, it.c1);
}

void duck(const Item& it, Svg& g) {
  g.ellipse(0, -10, 16, 10, it.c1);
  g.circle(12, -24, 8, it.c1);
  g.poly({19, -25, 27, -22, 19, -20}, 0xf0962a);
  g.circle(14, -26, 1.5, kInk);
  g.poly({-16, -14, -24, -20, -10, -16}, it.c1);
  if (it.v == 1) g.ellipse(-2, -12, 8, 5, shade(it.c1, 0.8));
  // Ducklings following behind.
  for (int i = 0; i < std::clamp(it.count, 0, 3); ++i) {
    // Each duckling is 18 further left. The third reaches -34 - 36 - 7 = -77, so a change of count
    // also widens the object's box.
    double x = -34 - i * 18;
    g.ellipse(x, -5, 7, 5, 0xf2d040);
    g.circle(x + 5, -11, 4, 0xf2d040);
    g.poly({x + 8, -12, x + 12, -11, x + 8, -9}, 0xf0962a);
  }
}

void horse(const Item& it, Svg& g) {
  g.rect(-34, -64, 60, 26, it.c1, 12);
  for (double x : {-30.0, -18.0, 8.0, 18.0}) g.rect(x, -42, 7, 42, it.c1, 2);
  if (it.pose == 1) {
    // Grazing: the neck reaches down to the grass.
    g.poly({16, -60, 44, -30, 52, -38, 30, -62}, it.c1);
    g.rect(42, -34, 14, 20, it.c1, 6);
    // The mane is the detail in both poses, each with its own shape.
    if (!omitted(it)) g.poly({18, -64, 44, -36, 30, -64}, it.c2);
    g.circle(50, -30, 1.8, kInk);
  } else {
    g.poly({16, -60, 30, -96, 44, -92, 34, -56}, it.c1);
    g.rect(32, -98, 20, 14, it.c1, 6);
    if (!omitted(it)) g.poly({18, -66, 28, -100, 24, -66}, it.c2);
    g.circle(42, -92, 1.8, kInk);
  }
  g.line(-34, -58, -44, -30, it.c2, 5);
  if (it.v == 1) g.rect(-14, -70, 24, 8, 0xd84a3a, 2);
}

// ---- street furniture and signs ----

// A sign on its pole: a round one (a number, or a bar), a warning diamond,
// or a board (a number, or an arrow). Its face may hang turned on the pole.
void sign(const Item& it, Svg& g) {
  g.rect(-3, -70, 6, 70, 0x8a8e96);
  // The pole is already drawn and stays upright; only the face turns, about the pole's top.
  g.pushTurn(0, -70, it.turn);
  if (it.v == 1) {
    g.circle(0, -88, 28, it.c1);
    g.circle(0, -88, 22, kWhite);
    if (it.label >= 0)
      digits(g, it, -15, -100, 13, 24, it.label, kInk);
    else
      g.rect(-13, -91, 26, 7, it.c1);
  } else if (it.v == 2) {
    g.poly({0, -104, 22, -82, 0, -60, -22, -82}, it.c1);
    g.rect(-3, -92, 6, 14, kInk);
    g.rect(-3, -75, 6, 5, kInk);
  } else {
    g.rect(-32, -112, 64, 44, it.c1, 4);
    if (it.label >= 0)
      digits(g, it, -21, -107, 18, 34, it.label, kWhite);
    else
      g.poly({-16, -86, 10, -86, 10, -92, 20, -84, 10, -76, 10, -82, -16, -82}, kWhite);
  }
  g.pop();
}

void lamp(const Item& it, Svg& g) {
  g.rect(-3, -120, 6, 120, it.c1);
  g.rect(-8, -6, 16, 6, it.c1, 2);
  if (it.v == 1) {
    g.path("M0 -120 Q0 -136 18 -136 L18 -132 Q4 -132 4 -120Z", it.c1);
    g.poly({10, -134, 26, -134, 30, -124, 6, -124}, it.c1);
    if (!omitted(it)) g.rect(10, -124, 16, 5, 0xfff0a0);
  } else {
    // On this variant the omitted detail is the light, not the lantern: the lamp stays in place
    // but goes dark. On the curved one the bulb disappears.
    g.rect(-10, -142, 20, 24, omitted(it) ? kInk : 0xfff0a0, 3);
    g.poly({-14, -142, 0, -154, 14, -142}, it.c1);
  }
}

void flag(const Item& it, Svg& g) {
  g.rect(-2, -120, 4, 120, 0x8a8e96);
  g.circle(0, -122, 4, 0xf2c230);
  g.rect(2, -116, 50, 32, it.c1);
  // Drawn before the c2 bands, which cover whatever part of the pattern they cross.
  patternOver(g, it.pattern, 4, -114, 46, 28, it.c1);
  if (it.v == 1) {
    g.rect(2, -105, 50, 10, it.c2);
  } else if (it.v == 2) {
    g.rect(2, -116, 18, 16, it.c2);
    g.rect(2, -92, 50, 5, it.c2);
  } else {
    g.rect(22, -116, 10, 32, it.c2);
  }
}

void phoneBox(const Item& it, Svg& g) {
  g.rect(-20, -96, 40, 96, it.c1, 3);
  g.rect(-22, -102, 44, 10, it.c1, 5);
  if (!omitted(it)) {
    g.rect(-16, -88, 32, 8, kInk);
    g.rect(-12, -86, 24, 4, kWhite, 1);
  }
  // Rows are 15 apart. The fourth ends at -74 + 45 + 11 = -18, above the darker foot at -8.
  for (int r = 0; r < (it.v == 1 ? 3 : 4); ++r)
    windows(g, -14, -74 + r * 15, 3, 1, 10, 0, 8, 11, kGlass);
  g.rect(-20, -8, 40, 8, shade(it.c1, 0.8));
}

void postBox(const Item& it, Svg& g) {
  g.rect(-15, -58, 30, 58, it.c1, 4);
  g.ellipse(0, -58, 17, 8, it.c1);
  g.rect(-9, -46, 18, 4, kInk, 2);
  g.rect(-15, -6, 30, 6, kInk);
  if (it.v == 1) g.rect(-7, -34, 14, 10, kWhite, 2);
}

void mailbox(const Item& it, Svg& g) {
  g.rect(-3, -46, 6, 46, kWood);
  g.path("M-20 -46 L-20 -66 Q-20 -80 0 -80 Q20 -80 20 -66 L20 -46Z", it.c1);
  if (!omitted(it)) {
    g.rect(14, -76, 4, 22, it.c2);
    g.rect(18, -76, 10, 8, it.c2);
  }
  if (it.v == 1) g.rect(-14, -64, 12, 6, kWhite, 2);
}

void umbrella(const Item& it, Svg& g) {
  g.line(0, 0, 4, -88, kWood, 4);
  // The pole stays still while the canopy and its pattern tilt about the pole's top end.
  g.pushTurn(4, -88, it.turn);
  g.path("M-48 -74 Q4 -130 56 -74Z", it.c1);
  patternOver(g, it.pattern, -36, -86, 80, 12, it.c1);
  if (it.v == 1)
    g.path("M-16 -98 Q4 -128 24 -98 L4 -80Z", it.c2);
  else
    g.path("M-22 -92 Q4 -126 30 -92 L26 -76 Q4 -86 -18 -76Z", it.c2);
  g.pop();
}

void bench(const Item& it, Svg& g) {
  g.rect(-36, -26, 72, 7, it.c1, 2);
  // The top slat is the detail, while the variant decides on the middle one, so the two can be
  // missing independently.
  if (!omitted(it)) g.rect(-36, -44, 72, 6, it.c1, 2);
  if (it.v != 1) g.rect(-36, -36, 72, 6, it.c1, 2);
  for (double x : {-30.0, 24.0}) g.rect(x, -24, 6, 24, kInk);
}

void hydrant(const Item& it, Svg& g) {
  g.rect(-10, -36, 20, 36, it.c1, 4);
  g.rect(-14, -38, 28, 6, it.c1, 3);
  g.path("M-9 -38 Q0 -52 9 -38Z", it.c1);
  if (!omitted(it)) g.rect(-16, -26, 32, 7, shade(it.c1, 0.8), 3);
  if (it.v == 1) g.circle(0, -20, 4, kWhite);
}

void stool(const Item& it, Svg& g) {
  g.rect(-3, -50, 6, 50, 0xb8bcc4);
  g.rect(-14, -4, 28, 4, 0xb8bcc4, 2);
  g.ellipse(0, -52, 20, 7, it.c1);
  g.rect(-20, -58, 40, 6, it.c1, 3);
}

void grill(const Item& it, Svg& g) {
  g.line(-16, -40, -24, 0, kInk, 4);
  g.line(16, -40, 24, 0, kInk, 4);
  g.line(0, -40, 0, 0, kInk, 4);
  g.path("M-30 -58 L30 -58 Q30 -34 0 -34 Q-30 -34 -30 -58Z", it.c1);
  g.rect(-32, -62, 64, 5, shade(it.c1, 0.8), 2);
  if (it.v == 1) {
    // The lid stands open behind the grate.
    g.path("M-30 -66 Q-30 -104 -2 -100 L-4 -66Z", it.c1);
  } else {
    g.path("M-30 -63 Q0 -92 30 -63Z", it.c1);
    g.circle(0, -80, 4, kInk);
  }
}

void pump(const Item& it, Svg& g) {
  g.rect(-20, -84, 40, 84, it.c1, 5);
  // The price on its display.
  if (!omitted(it)) {
    // The number belongs to the display: with the detail left off, neither is drawn. The digits
    // take 12 * 2.35, about 28 of the 34 across.
    g.rect(-17, -80, 34, 30, kWhite, 2);
    if (it.label >= 0)
      digits(g, it, -14, -77, 12, 24, it.label, kInk);
    else
      g.rect(-10, -70, 20, 4, kInk);
  }
  g.rect(-22, -92, 44, 10, shade(it.c1, 0.8), 3);
  g.path("M20 -40 Q34 -40 34 -24 L34 -10 L30 -10 L30 -24 Q30 -36 20 -36Z", kInk);
  if (it.v == 1)
    g.rect(-12, -44, 24, 8, 0xf2c230, 2);
  else
    g.circle(0, -40, 6, 0xf2c230);
  g.rect(-24, -6, 48, 6, 0x8a8e96);
}

// ---- food and table things ----

void teapot(const Item& it, Svg& g) {
  g.ellipse(0, -26, 30, 26, it.c1);
  g.path("M26 -30 Q44 -42 46 -52 L40 -52 Q36 -40 24 -22Z", it.c1);
  g.path("M-28 -40 Q-46 -36 -42 -20 Q-38 -12 -26 -16 L-27 -22 Q-36 -22 -36 -28 Q-36 -34 -28 -34Z",
         it.c1);
  g.ellipse(0, -50, 16, 5, shade(it.c1, 0.8));
  g.circle(0, -57, 5, it.c2);
  if (it.v == 1)
    g.rect(-28, -30, 56, 6, it.c2);
  else
    for (int i = 0; i < 3; ++i) g.circle(-12 + i * 12, -26, 4, it.c2);
}

void cup(const Item& it, Svg& g) {
  g.ellipse(0, -3, 26, 5, kWhite);
  g.path("M-16 -34 L16 -34 Q16 -6 0 -6 Q-16 -6 -16 -34Z", it.c1);
  patternOver(g, it.pattern, -13, -32, 26, 14, it.c1);
  if (!omitted(it))
    g.path("M15 -30 Q28 -28 22 -16 Q18 -10 12 -12 L13 -16 Q20 -16 20 -22 Q20 -26 15 -26Z", it.c1);
  g.ellipse(0, -34, 16, 4, 0x8a5a3a);
  if (it.v == 1) g.rect(-14, -26, 28, 4, it.c2);
}

void cake(const Item& it, Svg& g) {
  g.ellipse(0, -2, 44, 6, kWhite);
  g.rect(-36, -34, 72, 32, it.c1, 4);
  // The pattern keeps to the lower tier, beneath the c2 band that ends at -14.
  patternOver(g, it.pattern, -34, -14, 68, 10, it.c1);
  g.rect(-36, -20, 72, 6, it.c2);
  if (it.v != 1) g.rect(-26, -56, 52, 24, it.c1, 4);
  // The height of the uppermost tier: variant 1 has a single tier, ending at -34. The icing,
  // cherry and candles are all placed from it, so they move with the tiers.
  double top = it.v == 1 ? -34 : -56;
  if (!omitted(it)) g.rect(it.v == 1 ? -36 : -26, top, it.v == 1 ? 72 : 52, 7, kWhite, 3);
  g.circle(0, top - 5, 6, 0xd83a4a);
  // Candles beside the cherry.
  static const double kCandles[] = {-16, 16, -8, 8};
  // kCandles has four places, so the clamp stops at 4. The outer pair fills first, and a new
  // candle does not move those already there.
  for (int i = 0; i < std::clamp(it.count, 0, 4); ++i) {
    g.rect(kCandles[i] - 2, top - 16, 4, 16, 0xf8e0a0);
    g.ellipse(kCandles[i], top - 20, 2.5, 4, 0xf2a030);
  }
}

void burger(const Item& it, Svg& g) {
  g.rect(-28, -12, 56, 12, it.c1, 6);
  g.rect(-30, -18, 60, 7, 0x7a4a2a, 3);
  g.poly({-30, -20, 30, -20, 24, -14, 14, -18, 4, -13, -8, -18, -20, -14}, 0xf2c230);
  g.rect(-31, -24, 62, 6, kLeaf, 3);
  g.path("M-28 -24 Q-28 -50 0 -50 Q28 -50 28 -24Z", it.c1);
  if (it.v == 1)
    for (int i = 0; i < 4; ++i) g.ellipse(-14 + i * 9, -40 + (i % 2) * 4, 2, 1.3, kWhite);
}

void pie(const Item& it, Svg& g) {
  g.ellipse(0, -4, 40, 8, kWhite);
  g.path("M-34 -6 L-30 -22 L30 -22 L34 -6Z", it.c2);
  g.ellipse(0, -22, 30, 8, it.c1);
  if (it.v == 1) {
    g.line(-20, -26, 20, -18, it.c2, 3);
    g.line(-20, -18, 20, -26, it.c2, 3);
  } else {
    g.rect(-24, -24, 48, 4, it.c2, 2);
  }
}

void iceCream(const Item& it, Svg& g) {
  g.poly({-12, -34, 12, -34, 0, 0}, 0xd8a45a);
  g.circle(0, -42, 13, it.c1);
  if (it.v == 1) g.circle(0, -60, 11, it.c2);
  // The cherry sits on the highest scoop: at -72 with two scoops, and at -56, a little to the
  // side, with one.
  g.circle(it.v == 1 ? 0 : 4, it.v == 1 ? -72 : -56, 4, 0xd83a4a);
}

void plate(const Item& it, Svg& g) {
  g.ellipse(0, -6, 44, 8, it.c1);
  g.ellipse(0, -7, 32, 5, shade(it.c1, 0.92));
}

void jar(const Item& it, Svg& g) {
  g.rect(-16, -44, 32, 44, kGlass, 6);
  g.rect(-14, -32, 28, 30, it.c1, 5);
  patternOver(g, it.pattern, -12, -30, 24, 26, it.c1);
  // The lid is the detail; the glass and what it holds stay.
  if (!omitted(it)) g.rect(-18, -52, 36, 10, it.c2, 3);
  if (it.v == 1) g.rect(-10, -26, 20, 12, kWhite, 2);
}

void hotdog(const Item& it, Svg& g) {
  g.rect(-38, -14, 76, 14, 0xe0a868, 7);
  g.rect(-42, -18, 84, 10, it.c1, 5);
  g.polyline({-30, -14, -20, -18, -10, -14, 0, -18, 10, -14, 20, -18, 30, -14}, 0xf2c230, 3);
  if (it.v == 1) g.rect(-38, -8, 76, 6, 0xe0a868, 3);
}

void shake(const Item& it, Svg& g) {
  g.poly({-14, -60, 14, -60, 9, 0, -9, 0}, kGlass);
  g.poly({-13, -52, 13, -52, 9, -4, -9, -4}, it.c1);
  g.path("M-14 -60 Q-14 -76 0 -76 Q14 -76 14 -60Z", kWhite);
  g.line(4, -70, 14, -96, it.c2, 4);
  if (it.v == 1) g.circle(0, -80, 5, 0xd83a4a);
}

void picture(const Item& it, Svg& g) {
  g.pushTurn(0, -60, it.turn);  // it hangs from its nail
  g.rect(-36, -60, 72, 60, it.c2, 3);
  g.rect(-30, -54, 60, 48, it.c1);
  if (it.v == 1) {
    g.circle(0, -32, 14, 0xf2c230);
  } else {
    g.poly({-30, -6, -10, -36, 8, -6}, shade(it.c1, 0.6));
    g.poly({-2, -6, 14, -28, 30, -6}, shade(it.c1, 0.75));
  }
  g.pop();
}

void vase(const Item& it, Svg& g) {
  g.path("M-10 0 Q-22 -20 -10 -40 L10 -40 Q22 -20 10 0Z", it.c1);
  static const double kStems[] = {-6, 6, -18, 18, 0};
  // Two or three stems from the variant and up to two from count; five at most, as many as kStems
  // has.
  int stems = std::min(5, (it.v == 1 ? 2 : 3) + std::clamp(it.count, 0, 2));
  for (int i = 0; i < stems; ++i) {
    double x = kStems[i];
    g.line(0, -40, x, -64, 0x4f8a40, 3);
    g.circle(x, -68, 7, it.c2);
  }
}

using DrawFn = void (*)(const Item&, Svg&);
// Ties what is known about a kind to the function that draws it, so a new kind needs a single row.
struct Entry {
  KindTraits traits;
  DrawFn draw;
};

// Colour lists that the table hands to the kinds. kNever is empty, so the kinds given it, the
// backdrops among them, name no colours.
constexpr std::array<Color, 0> kNever{};
constexpr std::array<Color, 2> kGreyClouds{0x8a94a8, 0x6a7488};
constexpr std::array<Color, 1> kBlackSheep{0x3b3a4a};
constexpr std::array<Color, 2> kStones{0x6a6a72, 0xf0ece4};
constexpr std::array<Color, 3> kFences{0xfbf8f0, 0x7a5232, 0x3b3a4a};
constexpr std::array<Color, 3> kPlants{0xf4d25a, 0xf8c8d8, 0x2f4a2a};
constexpr std::array<Color, 10> kAnyColour{0xd8322a, 0x2a5aa8, 0xf2c230, 0x2f7a3f, 0xfbf8f0,
                                           0x3b3a4a, 0xf08aa0, 0x8e3ad0, 0x39c5c0, 0x8a5a2a};

// Masks of the surfaces a kind may stand on: bit() makes one from a single surface, and | joins
// two.
constexpr Surfaces kOnSky = bit(Surface::Sky);
constexpr Surfaces kOnGround = bit(Surface::Ground);
constexpr Surfaces kOnRoad = bit(Surface::Road);
constexpr Surfaces kOnWater = bit(Surface::Water);
constexpr Surfaces kOnRoadOrGround = Surface::Road | Surface::Ground;
constexpr Surfaces kOnGroundOrWater = Surface::Ground | Surface::Water;
constexpr Surfaces kOnTable = bit(Surface::Table);
constexpr Surfaces kOnTableware = Surface::Table | Surface::Shelf;
constexpr Surfaces kOnWall = bit(Surface::Wall);

// One row for each Kind, in the order of the enum. The number before the colour list equals how
// many variants the drawing tells apart: 3 for house, which handles v = 1, v = 2 and the rest. A
// new variant needs both changed.
constexpr std::array<Entry, static_cast<std::size_t>(Kind::Count)> kTable = {{
    {{Kind::Sky, "sky", 0, 0, false, 1, kNever}, sky},
    {{Kind::Ground, "ground", 0, 0, false, 1, kNever}, ground},
    {{Kind::Hills, "hills", 0, 0, false, 1, kNever}, hills},
    {{Kind::Mountains, "mountains", 0, 0, false, 1, kNever}, mountains},
    {{Kind::Mesas, "mesas", 0, 0, false, 1, kNever}, mesas},
    {{Kind::Sea, "sea", 0, 0, false, 1, kNever}, sea},
    {{Kind::Skyline, "skyline", 0, 0, false, 1, kNever}, skyline},
    {{Kind::Wall, "wall", 0, 0, false, 1, kNever}, wall},
    {{Kind::Table, "table", 0, 0, false, 1, kNever}, table},
    {{Kind::Road, "road", 0, 0, false, 1, kNever}, road},
    {{Kind::Planks, "planks", 0, 0, false, 1, kNever}, planks},
    {{Kind::Counter, "counter", 0, 0, false, 1, kNever}, counter},
    {{Kind::Shelf, "shelf", 0, 0, false, 1, kNever}, shelf},
    {{Kind::Floor, "floor", 0, 0, false, 1, kNever}, floorTiles},
    {{Kind::Sun, "sun", kOnSky, 1, false, 2, kNever}, sun},
    {{Kind::Moon, "moon", kOnSky, 1, false, 2, kNever}, moon},
    {{Kind::Cloud, "cloud", kOnSky, 1, true, 2, kGreyClouds}, cloud},
    {{Kind::Bird, "bird", kOnSky, 1, false, 2, kAnyColour}, bird},
    {{Kind::Balloon, "balloon", kOnSky, 1, false, 1, kAnyColour}, balloon},
    {{Kind::Kite, "kite", kOnSky, 1, true, 1, kAnyColour}, kite},
    {{Kind::Firework, "firework", kOnSky, 1, false, 2, kAnyColour}, firework},
    {{Kind::House, "house", kOnGround, 1.35, true, 3, kAnyColour}, house},
    {{Kind::Shop, "shop", kOnGround, 1.35, true, 3, kAnyColour}, shop},
    {{Kind::Kiosk, "kiosk", kOnGround, 1, false, 2, kAnyColour}, kiosk},
    {{Kind::Tent, "tent", kOnGround, 1.0, true, 2, kAnyColour}, tent},
    {{Kind::Tower, "tower", kOnGround, 1.3, false, 3, kAnyColour}, tower},
    {{Kind::ClockTower, "clocktower", kOnGround, 1.5, false, 2, kAnyColour}, clockTower},
    {{Kind::Lighthouse, "lighthouse", kOnGround, 1.4, false, 2, kAnyColour}, lighthouse},
    {{Kind::Barn, "barn", kOnGround, 1.45, false, 2, kAnyColour}, barn},
    {{Kind::Windmill, "windmill", kOnGround, 1.5, false, 2, kAnyColour}, windmill},
    {{Kind::Castle, "castle", kOnGround, 1.1, false, 3, kStones}, castle},
    {{Kind::TreeRound, "tree", kOnGround, 1.4, false, 3, kPlants}, treeRound},
    {{Kind::TreePine, "pine", kOnGround, 1.45, false, 2, kPlants}, treePine},
    {{Kind::TreePalm, "palm", kOnGround, 1.3, true, 2, kPlants}, treePalm},
    {{Kind::Bush, "bush", kOnGround, 1, false, 2, kPlants}, bush},
    {{Kind::Flower, "flower", kOnGround, 0.7, false, 2, kAnyColour}, flower},
    {{Kind::Cactus, "cactus", kOnGround, 1.35, true, 3, kPlants}, cactus},
    {{Kind::Fence, "fence", kOnGround, 1.1, false, 2, kFences}, fence},
    {{Kind::StoneWall, "stonewall", kOnGround, 1.0, false, 2, kStones}, stoneWall},
    {{Kind::Rock, "rock", kOnGround, 1.1, true, 1, kStones}, rock},
    {{Kind::Stone, "stone", kOnGround, 1.2, true, 2, kStones}, stone},
    {{Kind::Car, "car", kOnRoadOrGround, 1.1, true, 2, kAnyColour}, car},
    {{Kind::Taxi, "taxi", kOnRoad, 1.1, true, 2, kAnyColour}, taxi},
    {{Kind::Bus, "bus", kOnRoad, 1.2, true, 2, kAnyColour}, bus},
    {{Kind::Truck, "truck", kOnRoad, 1.25, true, 2, kAnyColour}, truck},
    {{Kind::Tractor, "tractor", kOnGround, 1.15, true, 2, kAnyColour}, tractor},
    {{Kind::Boat, "boat", kOnWater, 1.15, true, 2, kAnyColour}, boat},
    {{Kind::Person, "person", kOnGround, 1, true, 3, kAnyColour}, person},
    {{Kind::Dog, "dog", kOnGround, 0.75, true, 3, kAnyColour}, dog},
    {{Kind::Cat, "cat", kOnGround, 0.55, true, 2, kAnyColour}, cat},
    {{Kind::Cow, "cow", kOnGround, 1.15, true, 2, kNever}, cow},
    {{Kind::Sheep, "sheep", kOnGround, 0.9, true, 2, kBlackSheep}, sheep},
    {{Kind::Duck, "duck", kOnGroundOrWater, 0.75, true, 2, kAnyColour}, duck},
    {{Kind::Horse, "horse", kOnGround, 1.05, true, 2, kAnyColour}, horse},
    {{Kind::Sign, "sign", kOnGround, 1.1, false, 3, kAnyColour}, sign},
    {{Kind::Lamp, "lamp", kOnGround, 1.2, true, 2, kAnyColour}, lamp},
    {{Kind::Flag, "flag", kOnGround, 1.25, true, 3, kAnyColour}, flag},
    {{Kind::PhoneBox, "phonebox", kOnGround, 1.3, false, 2, kAnyColour}, phoneBox},
    {{Kind::PostBox, "postbox", kOnGround, 1.15, false, 2, kAnyColour}, postBox},
    {{Kind::Mailbox, "mailbox", kOnGround, 0.9, true, 2, kAnyColour}, mailbox},
    {{Kind::Umbrella, "umbrella", kOnGround, 1.15, true, 2, kAnyColour}, umbrella},
    {{Kind::Bench, "bench", kOnGround, 1, false, 2, kAnyColour}, bench},
    {{Kind::Hydrant, "hydrant", kOnGround, 0.8, false, 2, kAnyColour}, hydrant},
    {{Kind::Stool, "stool", kOnGround, 0.6, false, 1, kAnyColour}, stool},
    {{Kind::Grill, "grill", kOnGround, 0.9, false, 2, kAnyColour}, grill},
    {{Kind::Pump, "pump", kOnGround, 1.0, false, 2, kAnyColour}, pump},
    {{Kind::Teapot, "teapot", kOnTableware, 0.25, true, 2, kAnyColour}, teapot},
    {{Kind::Cup, "cup", kOnTableware, 0.22, true, 2, kAnyColour}, cup},
    {{Kind::Cake, "cake", kOnTableware, 0.25, false, 2, kAnyColour}, cake},
    {{Kind::Burger, "burger", kOnTable, 0.2, false, 2, kAnyColour}, burger},
    {{Kind::Pie, "pie", kOnTableware, 0.24, false, 2, kAnyColour}, pie},
    {{Kind::IceCream, "icecream", kOnTable, 0.22, false, 2, kAnyColour}, iceCream},
    {{Kind::Plate, "plate", kOnTable, 0.22, false, 1, kAnyColour}, plate},
    {{Kind::Jar, "jar", kOnTableware, 0.22, false, 2, kAnyColour}, jar},
    {{Kind::Hotdog, "hotdog", kOnTable, 0.2, false, 2, kAnyColour}, hotdog},
    {{Kind::Shake, "shake", kOnTable, 0.22, true, 2, kAnyColour}, shake},
    {{Kind::Picture, "picture", kOnWall, 0.55, false, 2, kAnyColour}, picture},
    {{Kind::Vase, "vase", kOnTableware, 0.25, false, 2, kAnyColour}, vase},
}};

// Compares each row's kind with its position at compile time. A row in the wrong place would make
// traits and drawItem treat one kind as another, so it stops the build instead.
constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].traits.kind != static_cast<Kind>(i)) return false;
  return true;
}
static_assert(inKindOrder(), "the traits table must list the kinds in the order of Kind");

}  // namespace

// A plain index without a range check: k must be a real kind, not Kind::Count.
const KindTraits& traits(Kind k) {
  return kTable[static_cast<std::size_t>(k)].traits;
}

int segmentsApart(int a, int b) {
  // Clamped as digits does it, so that the comparison is about what is really drawn.
  a = std::clamp(a, 0, 99), b = std::clamp(b, 0, 99);
  // The bits that differ are the segments that light up or go out. From 13 to 18 the tens agree
  // and 0x4f ^ 0x7f = 0x30 has two bits, so the result is 2; equal numbers give 0.
  return std::popcount(kLit[a / 10] ^ kLit[b / 10]) + std::popcount(kLit[a % 10] ^ kLit[b % 10]);
}

// Says which parts of this very item can be altered. Each flag has to match a field the kind's
// drawing reads: offering one that it ignores would give a change nobody can see.
unsigned partsOf(const Item& it) {
  switch (it.kind) {
    case Kind::House:
    case Kind::Kiosk:
    case Kind::Lighthouse:
    case Kind::Barn:
    case Kind::StoneWall:
    case Kind::Car:
    case Kind::Taxi:
    case Kind::Tractor:
    case Kind::Cow:
    case Kind::Horse:
    case Kind::PhoneBox:
    case Kind::Mailbox:
    case Kind::Bench:
    case Kind::Hydrant:
    case Kind::Lamp:
      return kPartDetail;
    case Kind::Shop:
    case Kind::Bus:
    case Kind::Pump:
      // A negative label means that no number is drawn, so there is none to alter.
      return kPartDetail | (it.label >= 0 ? unsigned{kPartLabel} : 0u);
    case Kind::Tent:
    case Kind::Truck:
    case Kind::Cup:
    case Kind::Jar:
      return kPartDetail | kPartPattern;
    case Kind::Cake:
      return kPartDetail | kPartPattern | kPartCount;
    case Kind::Boat:
      return kPartDetail | kPartCount;
    case Kind::Windmill:
    case Kind::ClockTower:
      return kPartDetail | kPartTurn;
    case Kind::Person:
    case Kind::Flag:
      return kPartPattern;
    case Kind::Balloon:
      return kPartPattern | kPartCount;
    case Kind::Kite:
    case Kind::Umbrella:
      return kPartPattern | kPartTurn;
    case Kind::Bird:
    case Kind::TreeRound:
    case Kind::Bush:
    case Kind::Duck:
    case Kind::Vase:
      return kPartCount;
    case Kind::Picture:
      return kPartTurn;
    case Kind::Sign:
      // The diamond, variant 2, can be turned but shows no number.
      return kPartTurn | (it.label >= 0 && it.v != 2 ? unsigned{kPartLabel} : 0u);
    // Backdrops end up here, as do kinds whose drawings read none of these fields, such as Rock or
    // Stool.
    default:
      return 0;
  }
}

// How many values of pose the kind's drawing tells apart, counted from 0. A person has 3 clothes *
// 3 stances * 2 ages = 18; the animals listed have a second stance as pose 1.
int posesOf(Kind k) {
  switch (k) {
    case Kind::Person:
      return 18;
    case Kind::Dog:
    case Kind::Cat:
    case Kind::Cow:
    case Kind::Sheep:
    case Kind::Horse:
      return 2;
    default:
      return 1;
  }
}

bool castsShadow(Kind k) {
  // A boat gets no shadow because it stands on water only. A duck may stand on the ground, but its
  // size of 0.75 is below the limit, while a bench at exactly 1 passes.
  const KindTraits& tr = traits(k);
  // Small things' shadows would be slivers, and would touch their neighbours.
  return !tr.backdrop() && !tr.sky() &&
         (tr.standsOn(Surface::Ground) || tr.standsOn(Surface::Road)) && tr.size >= 1;
}

namespace {

// Whether two objects draw alike, and a hash of what they draw: the
// generator asks for the same objects' boxes over and over, and drawing one
// costs far more than remembering it.
bool drawAlike(const Item& a, const Item& b) {
  // Colours, haze and the shadow's colour are left out on purpose of the key: they do not alter
  // the box, so recoloured copies share one. A new Item field that moves or resizes anything must
  // be added here and to drawingHash, or a stale box would be returned.
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.s == b.s && a.flip == b.flip &&
         a.v == b.v && a.seed == b.seed && a.w == b.w && a.h == b.h && a.pose == b.pose &&
         a.omit == b.omit && a.pattern == b.pattern && a.count == b.count && a.turn == b.turn &&
         a.label == b.label && a.shadow == b.shadow;
}

std::uint64_t drawingHash(const Item& it) {
  std::uint64_t h = 1469598103934665603ULL;
  // Works in one field's bytes after another. Hashing the Item as a whole would take in padding,
  // whose bytes may differ between equal items. Inside this function the name hides the colour
  // function mix.
  auto mix = [&h](const void* p, std::size_t n) {
    auto b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  };
  // The same fields as in drawAlike. 0.0 and -0.0 compare equal there but hash differently, which
  // costs at most one more drawing.
  mix(&it.kind, sizeof it.kind), mix(&it.x, sizeof it.x), mix(&it.y, sizeof it.y);
  mix(&it.s, sizeof it.s), mix(&it.flip, sizeof it.flip), mix(&it.v, sizeof it.v);
  mix(&it.seed, sizeof it.seed), mix(&it.w, sizeof it.w), mix(&it.h, sizeof it.h);
  mix(&it.pose, sizeof it.pose), mix(&it.omit, sizeof it.omit);
  mix(&it.pattern, sizeof it.pattern), mix(&it.count, sizeof it.count);
  mix(&it.turn, sizeof it.turn), mix(&it.label, sizeof it.label);
  mix(&it.shadow, sizeof it.shadow);
  return h;
}

// The item a box was measured for is kept with it, so that a hit can be checked field by field.
struct BoxSlot {
  Item item;
  Box box;
};

template <class Draw>
Box remembered(std::vector<BoxSlot>& cache, const Item& it, Draw draw) {
  // Each item has one possible slot, and a newcomer simply replaces what is there, so the cache
  // does not grow. It must not be empty, since the hash is taken modulo its size.
  BoxSlot& slot = cache[drawingHash(it) % cache.size()];
  // Different items can share a slot, so the hash alone does not prove a match.
  if (drawAlike(slot.item, it)) return slot.box;
  Svg scratch = Svg::measuring();
  draw(it, scratch);
  // The reference is still good after drawing: the caches are not resized, and the drawing run for
  // itemBox touches only localBox's separate cache.
  slot = {it, scratch.box()};
  return slot.box;
}

// The box of what the kind's drawing covers at the object's own origin,
// unscaled, for the shadow at its foot.
Box localBox(const Item& it, DrawFn draw) {
  // One cache for each thread, so no lock is needed. Slots start out as Kind::Count, which no real
  // object has, so an unused slot cannot pass for a hit.
  thread_local std::vector<BoxSlot> cache(1024, BoxSlot{Item{Kind::Count}, Box{}});
  Item at = it;
  // Clears place, scale, mirroring and shadow, so that objects differing only in these share one
  // box. The kind's function is then called directly, without going through drawItem.
  at.x = at.y = 0, at.s = 1, at.flip = false, at.shadow = 0;
  return remembered(cache, at, draw);
}

}  // namespace

void drawItem(const Item& it, Svg& svg) {
  const Entry& e = kTable[static_cast<std::size_t>(it.kind)];
  // Saved before it is replaced, so that whoever is drawing gets its own tone back afterwards.
  double tone = svg.tone();
  Color toneColour = svg.toneColour();
  svg.setTone(it.hazeColour, it.haze);
  // Puts the old tone back on every way out, including the early return for backdrops.
  struct Restore {
    Svg& svg;
    Color colour;
    double share;
    ~Restore() { svg.setTone(colour, share); }
  } restore{svg, toneColour, tone};
  // Backdrops place themselves in picture coordinates, so they get no transform; scale, mirroring
  // and shadow have no effect on them.
  if (e.traits.backdrop()) {
    e.draw(it, svg);
    return;
  }
  // A negative x scale mirrors the object about its own x, so its foot stays where it was.
  svg.push(it.x, it.y, it.flip ? -it.s : it.s, it.s);
  if (it.shadow != 0) {
    // A flat shadow at its foot, falling the scene's way even when mirrored.
    Box b = localBox(it, e.draw);
    double half = b.width() / 2, mid = (b.x0 + b.x1) / 2;
    // The transform already mirrors a flipped object, so the direction is reversed here to cancel
    // that out. The ellipse's height is held between 3 and 8 to suit narrow and wide objects
    // alike.
    double way = it.flip ? -it.shadow : it.shadow, ry = std::clamp(half * 0.16, 3.0, 8.0);
    // For a half width of 55 about 0 and a shadow of 1, the ellipse is centred at 16.5, is 39.6 to
    // each side and 8 high from its centre, so it reaches from about -23 to 56. It comes before
    // the object, which then stands over it.
    svg.ellipse(mid + way * half * 0.3, -ry * 0.2, half * 0.72, ry, it.shadowColour);
  }
  e.draw(it, svg);
  svg.pop();
}

Box itemBox(const Item& it) {
  // Keyed on the item as placed, so the box is in picture coordinates and includes the shadow. It
  // has more slots than localBox's cache, because the same thing in two places needs two entries
  // here.
  thread_local std::vector<BoxSlot> cache(4096, BoxSlot{Item{Kind::Count}, Box{}});
  return remembered(cache, it, drawItem);
}

}  // namespace glimmer::levels
