#include "platform/time/Tween.h"

#include <algorithm>

namespace glimmer {

std::shared_ptr<Tween> Tween::start(Clock& clock, Setter set, double from, double to,
                                    double durationMs, Easing ease) {
  std::shared_ptr<Tween> t(new Tween(clock, std::move(set), from, to, durationMs, ease));
  t->playing_ = true;
  t->set_(from);
  Tween* raw = t.get();
  t->observer_ = clock.addAdvanceObserver([raw](TimeUs now) { raw->update(now); });
  // The end callback holds the tween: the clock owns it until it ends, stops
  // or the clock itself goes.
  t->end_ = clock.scheduleAfter(t->duration_, [t] { t->finish(); });
  return t;
}

Tween::Tween(Clock& clock, Setter set, double from, double to, double durationMs, Easing ease)
    : clock_(clock),
      clockAlive_(clock.lifetime()),
      set_(std::move(set)),
      from_(from),
      to_(to),
      start_(clock.now()),
      duration_(std::max<TimeUs>(msToUs(durationMs), 0)),
      ease_(ease ? ease : easing::linear) {}

Tween::~Tween() {
  if (clockAlive_.expired()) return;  // held past its clock: nothing left to cancel
  clock_.removeObserver(observer_);
  clock_.cancel(end_);
}

void Tween::update(TimeUs now) {
  if (!playing_ || duration_ == 0) return;
  double p =
      std::clamp(static_cast<double>(now - start_) / static_cast<double>(duration_), 0.0, 1.0);
  set_(from_ + (to_ - from_) * ease_(p));
}

void Tween::stop() {
  if (!playing_) return;
  auto self = weak_from_this().lock();  // the clock's may be the last reference
  playing_ = false;
  if (clockAlive_.expired()) return;
  clock_.removeObserver(observer_);
  clock_.cancel(end_);
}

void Tween::finish() {
  playing_ = false;
  clock_.removeObserver(observer_);
  set_(to_);
  Event done(events::kMotionFinish);
  dispatchEvent(done);
}

}  // namespace glimmer
