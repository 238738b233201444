#include <algorithm>
#include <cctype>
#include <string_view>

#include "game/play/LevelPlay.h"
#include "game/play/PictureZoom.h"
#include "platform/display/Shape.h"

// What the play draws on its pictures: the rings of found differences and
// the cover that hides both pictures while the clock is stopped. Both lie
// above the pictures and their patches and beneath the head-up display, so
// the clock and the hint count always show.

namespace glimmer {

namespace {

// The ring: three outlines on one edge, a dark one under a white one under
// the teal face, so it reads on light and dark ground.
struct RingLine {
  std::uint32_t rgb;
  double width;
};
constexpr RingLine kRingLines[] = {{0x3b2570, 8}, {0xffffff, 5}, {0x1fae8f, 2.5}};
// From the spot's box out to the ring's centre line; the outer edge lies
// half the widest line further.
constexpr double kRingMargin = 3.5;
constexpr double kRingCorner = 14;
// The line between the pictures is this wide on each side of their seam.
constexpr double kHalfDivider = 3;
constexpr std::uint32_t kCoverColour = 0x2b1c55;

std::shared_ptr<DisplayObject> findNamed(const Container& in, const std::string& name) {
  for (const auto& c : in.children()) {
    if (c->name == name) return c;
    if (auto* sub = dynamic_cast<const Container*>(c.get()))
      if (auto found = findNamed(*sub, name)) return found;
  }
  return nullptr;
}

// The pictures ("level6_bg"), their patches and twins ("difference_6_2",
// "invi_6_2") and the marks already on them; not the head-up display's
// "difference_txt".
bool partOfPictures(const std::string& name) {
  if (name == "foundRing" || name == "pictureCover") return true;
  for (std::string_view prefix : {"level", "difference_", "invi_"})
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
      return true;
  return false;
}

Rect inset(const Rect& r, double by) {
  return {r.x + by, r.y + by, std::max(0.0, r.width - 2 * by), std::max(0.0, r.height - 2 * by)};
}

}  // namespace

std::vector<Rect> LevelPlay::pictureRects() const {
  std::vector<Rect> out;
  for (const char* side : {"picture_left", "picture_right"})
    if (auto picture = findNamed(*bg, side))
      if (auto box = picture->getBounds(bg.get())) out.push_back(*box);
  return out;
}

void LevelPlay::addOverPictures(const std::shared_ptr<DisplayObject>& mark) {
  std::size_t top = 0;
  const auto& children = bg->children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (partOfPictures(children[i]->name)) top = i + 1;
  bg->addChildAt(mark, top);
}

void LevelPlay::ringFound(const DisplayObject& spot) {
  // Found spots stay ringed on both pictures for the rest of the play, so a
  // player sees what is done once the twinkle has gone. The ring hugs the
  // spot's box and stays inside the spot's own picture, clear of the line
  // between the two, so rings of neighbouring spots keep apart.
  auto box = spot.getBounds(bg.get());
  if (!box) return;
  const Point at = box->center();
  const double outer = kRingLines[0].width / 2;
  Rect ring{box->x - kRingMargin, box->y - kRingMargin, box->width + 2 * kRingMargin,
            box->height + 2 * kRingMargin};
  for (const Rect& picture : pictureRects()) {
    if (!picture.contains(at)) continue;
    const Rect room = inset(picture, kHalfDivider + outer);
    const double x0 = std::max(ring.x, room.x), y0 = std::max(ring.y, room.y);
    const double x1 = std::min(ring.right(), room.right()),
                 y1 = std::min(ring.bottom(), room.bottom());
    ring = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    break;
  }
  auto shape = std::make_shared<Shape>();
  shape->name = "foundRing";
  shape->mouseEnabled = false;
  shape->x = at.x, shape->y = at.y;
  const double corner = std::min({kRingCorner * 2, ring.width, ring.height});
  for (const auto& line : kRingLines) {
    shape->graphics().beginFill(line.rgb);
    shape->graphics().strokeRoundRect(ring.x - at.x, ring.y - at.y, ring.width, ring.height, corner,
                                      corner, line.width);
  }
  addOverPictures(shape);
  // A zoomed view shows the ring where it shows its spot.
  if (zoom) zoom->followBeside(shape, spot);
}

void LevelPlay::coverPictures(bool on) {
  // While the clock stands the pictures cannot be studied for free.
  if (!bg) return;
  if (!on) {
    if (auto cover = bg->getChildByName("pictureCover")) bg->removeChild(*cover);
    return;
  }
  if (bg->getChildByName("pictureCover")) return;
  auto cover = std::make_shared<Shape>();
  cover->name = "pictureCover";
  cover->graphics().beginFill(kCoverColour);
  for (const Rect& picture : pictureRects())
    cover->graphics().drawRect(picture.x, picture.y, picture.width, picture.height);
  addOverPictures(cover);
}

}  // namespace glimmer
