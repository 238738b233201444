#include "game/play/LevelLayout.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/display/Stage.h"

namespace glimmer {

namespace {

// A piece of the display that moves as one: the named children of the
// picture it holds, the point of the art they stand about (in the picture's
// coordinates), the column it goes to and how far down that column the point
// stands, at the display's own size.
struct Unit {
  std::initializer_list<const char*> names;
  Point anchor;
  bool right;
  double down;
};

// The columns from the top: the pause button over the clock on the left;
// the hint button, its count and the counter on the right, where a right
// thumb rests.
const std::array<Unit, 5> kUnits{{
    {{"pauseMc"}, {-488, -365}, false, 52},
    {{"timer_txt", "clock_column"}, {-322, -365}, false, 162},
    {{"hint_glow", "hint_btn"}, {480, -365}, true, 52},
    {{"hint_txt", "hint_column"}, {378, -365}, true, 106},
    {{"difference_txt", "total_txt", "counter_column"}, {9, -365}, true, 212},
}};

// What only the bar shows, and what only the columns show.
constexpr std::array<const char*, 4> kBarOnly{"hud_bar", "clock_panel", "difference_panel",
                                              "hint_panel"};
constexpr std::array<const char*, 3> kColumnsOnly{"clock_column", "counter_column", "hint_column"};

// What the placement names, and the pieces it measures.
struct Shown {
  const char* key;
  std::initializer_list<const char*> paths;
};
const std::array<Shown, 5> kShown{{
    {"pause", {"pauseMc/pause_btn"}},
    {"clock", {"timer_txt"}},
    {"counter", {"difference_txt", "total_txt"}},
    {"hint", {"hint_btn"}},
    {"hints", {"hint_txt"}},
}};

// The pictures' scale with a column beside them on each side of the output,
// or none where they would be smaller than the bar leaves them.
std::optional<double> columnScale(const Rect& out) {
  const double scale =
      std::min(1.0, (out.width - 2 * LevelLayout::kColumnWidth) / Stage::kDesignWidth);
  if (scale * Stage::kDesignHeight < Stage::kDesignHeight - LevelLayout::kBarHeight) return {};
  return scale;
}

}  // namespace

LevelLayout::LevelLayout(MovieClip& picture)
    : picture_(picture), pictureHome_{picture.x, picture.y, picture.scaleX, picture.scaleY} {
  for (const Unit& u : kUnits)
    for (const char* name : u.names)
      if (auto o = picture_.getChildByName(name)) homes_[name] = {o->x, o->y, o->scaleX, o->scaleY};
}

void LevelLayout::fit(Stage& stage, bool alone) {
  alone_ = alone;
  if (!listening_) {
    resized_ =
        stage.addEventListener(events::kResize, [this, &stage](Event&) { fit(stage, alone_); });
    listening_ = true;
  }
  place(stage, alone ? columnScale(stage.outputArea()) : std::nullopt);
}

void LevelLayout::place(Stage& stage, std::optional<double> scale) {
  const bool columns = scale.has_value();
  const double s = scale.value_or(1);
  inMargins_ = columns;
  stage.setShowsMargins(columns);
  // The pictures shrink about the stage's centre, and everything on them
  // (patches, rings, the marker, the zoom's clip, the cover) with them.
  picture_.scaleX = pictureHome_.scaleX * s, picture_.scaleY = pictureHome_.scaleY * s;
  for (const char* name : kBarOnly)
    if (auto o = picture_.getChildByName(name)) o->visible = !columns;
  for (const char* name : kColumnsOnly)
    if (auto o = picture_.getChildByName(name)) o->visible = columns;
  const Rect out = stage.outputArea();
  const double margin = (out.width - Stage::kDesignWidth * s) / 2;
  const double size = columns ? std::clamp(margin / kColumnWidth, 1.0, kLargest) : 1;
  for (const Unit& u : kUnits) {
    // The unit's point goes to its place in the column, and the unit grows
    // about it; at home every piece stands where the art has it.
    // The display keeps its size on the stage whatever the pictures' scale.
    const Point centre{u.right ? out.right() - margin / 2 : out.x + margin / 2,
                       out.y + u.down * size};
    const Point to = columns ? picture_.globalToLocal(centre) : u.anchor;
    for (const char* name : u.names) {
      auto o = picture_.getChildByName(name);
      auto home = homes_.find(name);
      if (!o || home == homes_.end()) continue;
      const Home& h = home->second;
      o->x = to.x + (h.x - u.anchor.x) * size / s;
      o->y = to.y + (h.y - u.anchor.y) * size / s;
      o->scaleX = h.scaleX * size / s, o->scaleY = h.scaleY * size / s;
    }
  }
}

LevelLayout::Placement LevelLayout::placement(const Stage& stage) const {
  Placement out;
  out.columns = inMargins_;
  for (const auto& [key, paths] : kShown) {
    std::optional<Rect> all;
    for (const char* path : paths) {
      auto o = picture_.findPath(path);
      auto r = o ? o->getBounds(&stage) : std::nullopt;
      if (!r) continue;
      all = all ? all->united(*r) : *r;
    }
    if (all) out.hud[key] = *all;
  }
  return out;
}

}  // namespace glimmer
