#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace glimmer {

void MovieClip::setTimeline(int totalFrames, std::vector<Placement> placements) {
  for (auto& [i, obj] : live_) {
    if (obj->parent() == this) removeChild(*obj);
  }
  live_.clear();
  total_ = std::max(totalFrames, 1);
  placements_ = std::move(placements);
  current_ = 0;
  scriptsRun_ = 0;
  showFrame(1);
}

void MovieClip::gotoAndStop(int frame) {
  playing_ = false;
  showFrame(frame);
}

void MovieClip::play() {
  playing_ = total_ > 1;
  if (playing_)
    if (Stage* s = stage()) s->wake();
}

void MovieClip::gotoAndPlay(int frame) {
  play();
  showFrame(frame);
}

void MovieClip::nextFrame() {
  gotoAndStop(current_ + 1);
}
void MovieClip::prevFrame() {
  gotoAndStop(current_ - 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> action) {
  scripts_[frame].push_back(std::move(action));
}

void MovieClip::advanceTimeline() {
  if (!playing_ || total_ <= 1) return;
  showFrame(current_ >= total_ ? 1 : current_ + 1);
}

int MovieClip::insertionIndex(std::size_t placement) const {
  // Just above the nearest live timeline child placed beneath it, else just
  // below the nearest above it, else at the bottom.
  for (auto it = live_.lower_bound(placement); it != live_.begin();) {
    --it;
    int i = getChildIndex(*it->second);
    if (i >= 0) return i + 1;
  }
  for (auto it = live_.upper_bound(placement); it != live_.end(); ++it) {
    int i = getChildIndex(*it->second);
    if (i >= 0) return i;
  }
  return 0;
}

void MovieClip::showFrame(int frame) {
  frame = std::clamp(frame, 1, total_);
  if (frame == current_) {
    // Scripts added for the frame the clip already stands on (a new clip is on
    // frame 1 before any are added) have not met an arrival yet: a goto to it
    // is their arrival. Those that ran on this arrival do not run twice.
    runScripts(frame);
    return;
  }
  current_ = frame;
  scriptsRun_ = 0;
  auto keep = weak_from_this().lock();

  for (auto it = live_.begin(); it != live_.end();) {
    const Placement& p = placements_[it->first];
    if (frame >= p.firstFrame && frame <= p.lastFrame) {
      ++it;
      continue;
    }
    auto obj = it->second;
    it = live_.erase(it);
    if (obj->parent() == this) removeChild(*obj);
  }
  for (std::size_t i = 0; i < placements_.size(); ++i) {
    const Placement& p = placements_[i];
    if (frame < p.firstFrame || frame > p.lastFrame || live_.count(i) || !p.make) continue;
    auto obj = p.make();
    if (!obj) continue;
    if (!p.name.empty()) obj->name = p.name;
    int at = insertionIndex(i);
    live_.emplace(i, obj);
    addChildAt(obj, static_cast<std::size_t>(at));
  }

  runScripts(frame);
}

void MovieClip::runScripts(int frame) {
  auto found = scripts_.find(frame);
  if (found == scripts_.end()) return;
  auto actions = found->second;  // a script may add scripts
  auto keep = weak_from_this().lock();
  for (std::size_t i = scriptsRun_; i < actions.size(); ++i) {
    if (current_ != frame) return;  // a script moved the clip on
    scriptsRun_ = i + 1;
    actions[i]();
  }
}

}  // namespace glimmer
