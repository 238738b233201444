#include "game/play/PictureZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchInput.h"

namespace glimmer {

PictureZoom::PictureZoom(Container& picture, const std::shared_ptr<DisplayObject>& left,
                         const std::shared_ptr<DisplayObject>& right)
    : picture_(picture) {
  // The pictures stand on whole design px; their measured outlines may stray
  // by a hair.
  auto whole = [&picture](const DisplayObject& side) {
    const Rect r = side.getBounds(&picture).value_or(Rect{});
    return Rect{std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)};
  };
  areas_[0] = whole(*left);
  areas_[1] = whole(*right);
  clips_[0] = areas_[0], clips_[1] = areas_[1];
  middle_ = areas_[0].center();
  hold(left, true, false);
  hold(right, false, false);
}

PictureZoom::~PictureZoom() {
  // A picture that outlives its play shows whole again.
  reset();
}

Matrix PictureZoom::view(bool left) const {
  const Rect& area = areas_[left ? 0 : 1];
  // The region's middle on this half: the same spot of the scene.
  const Point m =
      left ? middle_
           : Point{middle_.x + areas_[1].x - areas_[0].x, middle_.y + areas_[1].y - areas_[0].y};
  const Point c = area.center();
  return {factor_, 0, 0, factor_, c.x - factor_ * m.x, c.y - factor_ * m.y};
}

Matrix PictureZoom::parentToPicture(const DisplayObject& object) const {
  const Container* parent = object.parent();
  if (!parent || parent == &picture_) return {};
  auto inv = picture_.concatenatedMatrix().inverted();
  return inv ? *inv * parent->concatenatedMatrix() : Matrix{};
}

const PictureZoom::Held* PictureZoom::held(const DisplayObject& object) const {
  for (const Held& h : held_)
    if (h.object.lock().get() == &object) return &h;
  return nullptr;
}

void PictureZoom::hold(const std::shared_ptr<DisplayObject>& object, bool left, bool asShown) {
  Held h;
  h.object = object;
  h.left = left;
  h.x = object->x, h.y = object->y;
  h.scaleX = object->scaleX, h.scaleY = object->scaleY;
  h.bounds = object->getBounds(&picture_);
  if (asShown) {
    // Back to where it would stand at 1x: the view's inverse, seen from its parent.
    const Matrix toPicture = parentToPicture(*object);
    const auto shown = view(left).inverted();
    const auto fromPicture = toPicture.inverted();
    if (shown && fromPicture) {
      const Point at = (*fromPicture * *shown * toPicture).apply({object->x, object->y});
      h.x = at.x, h.y = at.y;
      h.scaleX /= factor_, h.scaleY /= factor_;
      if (h.bounds) h.bounds = shown->mapRect(*h.bounds);
    }
  }
  held_.push_back(std::move(h));
  std::erase_if(held_, [](const Held& k) { return k.object.expired(); });
  apply();
}

void PictureZoom::follow(const std::shared_ptr<DisplayObject>& object) {
  const auto box = object->getBounds(&picture_);
  const double divide = (areas_[0].right() + areas_[1].x) / 2;
  hold(object, !box || box->center().x < divide, false);
}

void PictureZoom::followBeside(const std::shared_ptr<DisplayObject>& object,
                               const DisplayObject& beside) {
  const Held* h = held(beside);
  hold(object, h ? h->left : true, true);
}

void PictureZoom::keepClear(const Rect& between) {
  // Only what lies between the two middles, and only the sides facing each other.
  if (between.x < areas_[0].center().x || between.right() > areas_[1].center().x) return;
  const double leftEnd = std::min(clips_[0].right(), between.x);
  clips_[0].width = std::max(0.0, leftEnd - clips_[0].x);
  const double rightStart = std::max(clips_[1].x, between.right());
  clips_[1].width = std::max(0.0, clips_[1].right() - rightStart);
  clips_[1].x = rightStart;
  apply();
}

void PictureZoom::listenOn(DisplayObject& surface) {
  listeners_.emplace_back(surface.addEventListener(events::kGestureZoom, [this](Event& e) {
    if (auto* z = dynamic_cast<ZoomEvent*>(&e)) zoomAbout(z->centre, z->factor);
  }));
  listeners_.emplace_back(surface.addEventListener(events::kGesturePan, [this](Event& e) {
    if (auto* p = dynamic_cast<PanEvent*>(&e)) pan(p->dx, p->dy);
  }));
  surfaces_.push_back(surface.weak_from_this());
  listenWhileZoomed();
}

void PictureZoom::listenWhileZoomed() {
  // Only a zoomed view takes a double tap: at 1x two quick taps stay two taps.
  if (factor_ <= 1) {
    doubleTaps_.clear();
    return;
  }
  if (doubleTaps_.size() == surfaces_.size()) return;
  doubleTaps_.clear();
  for (const auto& weak : surfaces_)
    if (auto s = weak.lock())
      doubleTaps_.emplace_back(s->addEventListener(events::kDoubleClick, [this](Event&) {
        heldMiss_ = nullptr;  // the first tap was half of this one
        missWait_.reset();
        reset();
      }));
}

bool PictureZoom::holdMiss(std::function<void()> miss) {
  if (factor_ <= 1 || !picture_.stage()) return false;
  settleMiss();
  heldMiss_ = std::move(miss);
  // A millisecond past the last moment a second tap still makes a double tap.
  missWait_ = Timer::create(picture_.stage()->clock(), TouchInput::kDoubleTapMs + 1, 1);
  missWait_->addEventListener(events::kTimerComplete, [this](Event&) { settleMiss(); });
  missWait_->start();
  return true;
}

void PictureZoom::settleMiss() {
  missWait_.reset();
  if (auto miss = std::exchange(heldMiss_, nullptr)) miss();
}

void PictureZoom::zoomAbout(Point stagePoint, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  const Point q = picture_.globalToLocal(stagePoint);
  const double divide = (areas_[0].right() + areas_[1].x) / 2;
  const Rect& area = areas_[q.x < divide ? 0 : 1];
  const Point c = area.center();
  // The offset from the half's middle, kept on the picture.
  const double ox = std::clamp(q.x, area.x, area.right()) - c.x;
  const double oy = std::clamp(q.y, area.y, area.bottom()) - c.y;
  const Point spot{middle_.x + ox / factor_, middle_.y + oy / factor_};
  factor_ = std::clamp(factor_ * factor, 1.0, kMaxFactor);
  middle_ = {spot.x - ox / factor_, spot.y - oy / factor_};
  clampCentre();
  apply();
  listenWhileZoomed();
}

void PictureZoom::pan(double dx, double dy) {
  if (factor_ <= 1) return;
  // Stage px to the picture's own, then to the scene at this zoom.
  const Matrix m = picture_.concatenatedMatrix();
  const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (!(sx > 0) || !(sy > 0)) return;
  middle_.x -= dx / sx / factor_;
  middle_.y -= dy / sy / factor_;
  clampCentre();
  apply();
}

void PictureZoom::reset() {
  factor_ = 1;
  middle_ = areas_[0].center();
  apply();
  listenWhileZoomed();
}

void PictureZoom::clampCentre() {
  const Rect& a = areas_[0];
  const double hw = a.width / 2 / factor_, hh = a.height / 2 / factor_;
  middle_.x = std::clamp(middle_.x, a.x + hw, std::max(a.x + hw, a.right() - hw));
  middle_.y = std::clamp(middle_.y, a.y + hh, std::max(a.y + hh, a.bottom() - hh));
}

void PictureZoom::apply() {
  for (const Held& h : held_) {
    auto o = h.object.lock();
    if (!o) continue;
    const Matrix toPicture = parentToPicture(*o);
    const auto fromPicture = toPicture.inverted();
    if (!fromPicture) continue;
    const Point at = (*fromPicture * view(h.left) * toPicture).apply({h.x, h.y});
    o->x = at.x, o->y = at.y;
    o->scaleX = h.scaleX * factor_, o->scaleY = h.scaleY * factor_;
    // Clipped at 1x too: scene art that runs past its picture's edge (a car's
    // wheel at the divider) must not draw over the divider or take its taps.
    o->clip = fromPicture->mapRect(clips_[h.left ? 0 : 1]);
  }
}

Point PictureZoom::centre() const {
  return {middle_.x - areas_[0].x, middle_.y - areas_[0].y};
}

std::optional<Rect> PictureZoom::placeAtOne(const DisplayObject& object) const {
  const Held* h = held(object);
  if (!h || !h->bounds) return std::nullopt;
  const Rect& area = areas_[h->left ? 0 : 1];
  return Rect{h->bounds->x - area.x, h->bounds->y - area.y, h->bounds->width, h->bounds->height};
}

}  // namespace glimmer
