#include "platform/time/Tween.h"

#include <algorithm>

namespace glimmer {

std::shared_ptr<Tween> Tween::start(Clock& clock, Setter set, double from, double to,
                                    double durationMs, Easing ease) {
  std::shared_ptr<Tween> t(new Tween(clock, std::move(set), from, to, durationMs, ease));
  t->playing_ = true;
  t->keepAlive_ = t;
  t->set_(from);
  Tween* raw = t.get();
  t->observer_ = clock.addAdvanceObserver([raw](TimeUs now) { raw->update(now); });
  t->end_ = clock.scheduleAfter(t->duration_, [raw] { raw->finish(); });
  return t;
}

Tween::Tween(Clock& clock, Setter set, double from, double to, double durationMs, Easing ease)
    : clock_(clock),
      set_(std::move(set)),
      from_(from),
      to_(to),
      start_(clock.now()),
      duration_(std::max<TimeUs>(msToUs(durationMs), 0)),
      ease_(ease ? ease : easing::linear) {}

Tween::~Tween() {
  clock_.removeObserver(observer_);
  clock_.cancel(end_);
}

void Tween::update(TimeUs now) {
  if (!playing_ || duration_ == 0) return;
  double p = std::clamp(static_cast<double>(now - start_) / static_cast<double>(duration_), 0.0, 1.0);
  set_(from_ + (to_ - from_) * ease_(p));
}

void Tween::stop() {
  if (!playing_) return;
  playing_ = false;
  clock_.removeObserver(observer_);
  clock_.cancel(end_);
  auto self = std::move(keepAlive_);  // may be the last reference: released on return
}

void Tween::finish() {
  auto self = std::move(keepAlive_);
  playing_ = false;
  clock_.removeObserver(observer_);
  set_(to_);
  Event done(events::kMotionFinish);
  dispatchEvent(done);
}

}  // namespace glimmer
