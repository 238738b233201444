#include "platform/time/Clock.h"

#include <algorithm>

namespace glimmer {

Clock::~Clock() {
  // A callback may own what it calls (a running tween owns itself through its
  // end), and that owner cancels on the way out: empty the clock first, so it
  // is whole while they go.
  while (!queue_.empty() || !observers_.empty()) {
    auto queue = std::move(queue_);
    auto observers = std::move(observers_);
    queue_.clear();
    index_.clear();
    observers_.clear();
  }
}

Clock::Id Clock::scheduleAt(TimeUs when, Callback cb) {
  Id id = nextId_++;
  // Nothing is due in the past: a late schedule fires at the next advance.
  when = std::max(when, now_);
  queue_.emplace(Key{when, id}, std::move(cb));
  index_.emplace(id, when);
  return id;
}

void Clock::cancel(Id id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  queue_.erase(Key{it->second, id});
  index_.erase(it);
}

Clock::Id Clock::addAdvanceObserver(std::function<void(TimeUs)> fn) {
  Id id = nextId_++;
  observers_.emplace_back(id, std::move(fn));
  return id;
}

void Clock::removeObserver(Id id) {
  std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Clock::advanceTo(TimeUs when) {
  while (!queue_.empty() && queue_.begin()->first.first <= when) {
    auto node = queue_.extract(queue_.begin());
    index_.erase(node.key().second);
    now_ = node.key().first;
    firing_ = true;
    node.mapped()();
    firing_ = false;
  }
  now_ = std::max(now_, when);
  // Snapshot: an observer may remove itself or add another.
  auto observers = observers_;
  for (auto& [id, fn] : observers) {
    bool stillThere = std::any_of(observers_.begin(), observers_.end(),
                                  [id = id](const auto& o) { return o.first == id; });
    if (stillThere) fn(now_);
  }
}

}  // namespace glimmer
