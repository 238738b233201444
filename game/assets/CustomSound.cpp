#include "game/assets/CustomSound.h"

#include <cmath>

#include "game/assets/SoundManager.h"

namespace glimmer {

CustomSound::CustomSound(SoundManager& registry, std::string id)
    : soundObj(std::move(id)), registry_(registry) {}

CustomSound::~CustomSound() {
  if (voice_) registry_.engine().stop(*voice_);
}

bool CustomSound::startPass(double fromMs) {
  std::weak_ptr<CustomSound> weak = weak_from_this();
  // A loop is the engine's to repeat: it goes on from 0 after each pass with
  // nothing to call, so music left playing costs nothing between passes.
  AudioEngine::PassEndHandler ended;
  if (!loop)
    ended = [weak] {
      if (auto self = weak.lock()) self->onCompleteSound();
    };
  voice_ =
      registry_.engine().start(soundObj, fromMs, registry_.soundVolume, loop, std::move(ended));
  hasChannel_ = voice_.has_value();
  return hasChannel_;
}

void CustomSound::playSound() {
  registry_.soundVolume = registry_.muteStatus ? 0 : 1;
  stopSound();
  startPass(lastPos);
}

void CustomSound::stopSound() {
  if (!voice_) return;
  auto pos = registry_.engine().stop(*voice_);
  voice_.reset();
  lastPos = static_cast<int>(std::floor(pos.value_or(0)));
}

void CustomSound::muteMusic() {
  if (!hasChannel_) return;
  registry_.soundVolume = 0;
  playSound();
}

void CustomSound::unMuteMusic() {
  if (!hasChannel_) return;
  registry_.soundVolume = 1;
  playSound();
}

void CustomSound::onCompleteSound() {
  if (!voice_) return;
  voice_.reset();  // the pass is over; its channel is done
  if (loop) {
    lastPos = 0;
    startPass(0);
    return;
  }
  auto keep = shared_from_this();
  registry_.removeFromArray(*this);
}

}  // namespace glimmer
