/*
 * Steps the timelines from a clock, fits the design space to the output and finds what a tap lands
 * on. One timer drives the frames: each step arms the next before clips and listeners run, then
 * drops it if nothing on the tree needs ticks, and wake() arms it again on the same grid. Hit
 * testing goes front to back, mapping the point into each object's coordinates.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/MovieClip.h"

namespace glimmer {

// The smaller ratio wins so that both sides fit. A 1920x1080 output gives min(1.80, 1.35) = 1.35,
// leaving 240.45 pixels free left and right and none above or below. An empty output keeps scale
// 1, so converting points never divides by zero.
Letterbox fitDesign(int widthPx, int heightPx) {
  Letterbox lb;
  if (widthPx <= 0 || heightPx <= 0) return lb;
  lb.scale = std::min(widthPx / Stage::kDesignWidth, heightPx / Stage::kDesignHeight);
  lb.offsetX = (widthPx - Stage::kDesignWidth * lb.scale) / 2;
  lb.offsetY = (heightPx - Stage::kDesignHeight * lb.scale) / 2;
  return lb;
}

std::shared_ptr<Stage> Stage::create(Clock& clock) {
  std::shared_ptr<Stage> s(new Stage(clock));
  // Armed here and not in the constructor, because weak_from_this() is empty until a shared_ptr
  // owns the stage.
  s->scheduleNextFrame();
  return s;
}

Stage::Stage(Clock& clock) : clock_(clock) {
  name = "stage";
  letterbox_ = fitDesign(outputW_, outputH_);
}

Stage::~Stage() {
  clock_.cancel(frameTimer_);
}

void Stage::setOutputSize(int widthPx, int heightPx) {
  if (widthPx == outputW_ && heightPx == outputH_) return;
  outputW_ = widthPx, outputH_ = heightPx;
  letterbox_ = fitDesign(widthPx, heightPx);
  Event e(events::kResize);
  dispatchEvent(e);
}

Rect Stage::outputArea() const {
  const Letterbox& lb = letterbox_;
  if (!(lb.scale > 0)) return {0, 0, kDesignWidth, kDesignHeight};
  return {-lb.offsetX / lb.scale, -lb.offsetY / lb.scale, outputW_ / lb.scale, outputH_ / lb.scale};
}

Rect Stage::shownArea() const {
  return showsMargins_ ? outputArea() : Rect{0, 0, kDesignWidth, kDesignHeight};
}

void Stage::announce(std::weak_ptr<const DisplayObject> object, Matrix parentOnStage) {
  std::erase_if(announced_, [](const auto& a) { return a.first.expired(); });
  announced_.emplace_back(std::move(object), parentOnStage);
}

std::vector<std::pair<std::shared_ptr<const DisplayObject>, Matrix>> Stage::announced() const {
  std::vector<std::pair<std::shared_ptr<const DisplayObject>, Matrix>> out;
  for (const auto& [weak, m] : announced_)
    if (auto o = weak.lock()) out.emplace_back(std::move(o), m);
  return out;
}

// The division is only a first guess, which the loops correct. In whole microseconds step 1 falls
// at 33333, yet 33333 * 30 / 1000000 gives 0, and the first loop raises it to 1.
long Stage::gridIndex(TimeUs t) {
  long k = static_cast<long>(t * kFrameRate / 1'000'000);
  while (gridTime(k + 1) <= t) ++k;
  while (k > 0 && gridTime(k) > t) --k;
  return k;
}

void Stage::scheduleNextFrame() {
  // Frame k falls at k/30 s exactly, so rounding never drifts.
  TimeUs at = gridTime(frames_ + 1);
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  frameTimer_ = clock_.scheduleAt(at, [this, weak] {
    if (weak.expired()) return;
    tickFrame();
  });
}

namespace {

void collect(DisplayObject& o, std::vector<std::shared_ptr<DisplayObject>>& all) {
  all.push_back(o.shared_from_this());
  if (auto* c = dynamic_cast<Container*>(&o))
    for (auto& k : c->children()) collect(*k, all);
}

// What lies under `p` (in the parent's coordinates) within `o`. A container
// answers with the target itself; a non-interactive leaf answers "hit, no
// target" and its container takes the tap as its own. An object that is not
// mouse-enabled lets taps through to whatever lies beneath.
struct HitResult {
  bool hit = false;
  std::shared_ptr<DisplayObject> target;
};

// `p` stays the stage point at every depth; `parentToLocal` carries it into the coordinates of the
// parent of `o`, where the clip is tested, and `toLocal` into its own.
HitResult hitWithin(DisplayObject& o, const Matrix& parentToLocal, Point p) {
  if (!o.visible) return {};
  if (o.clip && !o.clip->contains(parentToLocal.apply(p))) return {};
  auto inv = o.localMatrix().inverted();
  if (!inv) return {};
  Matrix toLocal = *inv * parentToLocal;
  if (auto* c = dynamic_cast<Container*>(&o)) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      HitResult r = hitWithin(**it, toLocal, p);
      if (!r.hit) continue;
      if (r.target && c->mouseChildren) return r;
      // Reached when the child has no target or mouseChildren is off. If the container is not
      // mouse-enabled, the search goes on to the children behind.
      if (c->mouseEnabled) return {true, o.shared_from_this()};
    }
  }
  if (!o.mouseEnabled || !o.hitsContent(toLocal.apply(p))) return {};
  return {true, o.interactive() ? o.shared_from_this() : nullptr};
}

}  // namespace

std::shared_ptr<DisplayObject> Stage::hitTest(Point design) {
  const Rect shown = shownArea();
  if (design.x < shown.x || design.x > shown.right() || design.y < shown.y ||
      design.y > shown.bottom())
    return shared_from_this();
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    HitResult r = hitWithin(**it, Matrix{}, design);
    if (r.hit) return r.target ? r.target : shared_from_this();
  }
  return shared_from_this();
}

void Stage::wake() {
  if (!resting_) return;
  resting_ = false;
  // The step the timeline would have taken next had it never rested: one
  // falling at this very instant is still to come only while the clock is
  // firing what is due now (the step would have come after this callback).
  long now = gridIndex(clock_.now());
  bool stillDue = gridTime(now) == clock_.now() && clock_.firing();
  // Waking at 3 s, step 90, gives 89 while the clock is firing, so step 90 still runs; otherwise
  // 90, so step 91 is next. The max keeps a step already taken at this instant from running twice.
  frames_ = std::max(frames_, stillDue ? now - 1 : now);
  scheduleNextFrame();
}

bool Stage::needsTicks() const {
  std::vector<const DisplayObject*> open{this};
  while (!open.empty()) {
    const DisplayObject* o = open.back();
    open.pop_back();
    if (o->hasEventListener(events::kEnterFrame)) return true;
    if (auto* clip = dynamic_cast<const MovieClip*>(o); clip && clip->isPlaying()) return true;
    if (auto* c = dynamic_cast<const Container*>(o))
      for (const auto& k : c->children()) open.push_back(k.get());
  }
  return false;
}

void Stage::tickFrame() {
  ++frames_;
  scheduleNextFrame();
  std::vector<std::shared_ptr<DisplayObject>> all;
  // Strong references keep these objects alive through the step; the stage() checks below skip
  // those removed meanwhile.
  collect(*this, all);
  for (auto& o : all) {
    auto* clip = dynamic_cast<MovieClip*>(o.get());
    if (clip && clip->isPlaying() && clip->stage() == this) clip->advanceTimeline();
  }
  for (auto& o : all) {
    if (o->stage() != this || !o->hasEventListener(events::kEnterFrame)) continue;
    Event e(events::kEnterFrame);
    o->dispatchEvent(e);
  }
  // A wake() during the step returns at once, as resting_ is still false, so the tree is checked
  // only after the listeners have run.
  if (!needsTicks()) {
    clock_.cancel(frameTimer_);
    frameTimer_ = 0;
    resting_ = true;
  }
}

}  // namespace glimmer
