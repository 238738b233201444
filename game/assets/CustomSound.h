#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioEngine.h"

namespace glimmer {

class SoundManager;

// One sound asset with its loop flag, its playback channel and the position
// where it last stopped. A pass is always played once; looping is done here,
// by starting a new pass when one ends.
class CustomSound : public std::enable_shared_from_this<CustomSound> {
 public:
  CustomSound(SoundManager& registry, std::string soundObj);
  ~CustomSound();

  const std::string soundObj;  // the asset's id: two instances of one id are the same sound
  int lastPos = 0;             // ms, where the last pass stopped
  bool loop = false;

  void loopStatus(bool value) { loop = value; }
  // Starts a pass from lastPos at the volume the mute state calls for.
  void playSound();
  // Stops the current pass and remembers its position.
  void stopSound();
  void muteMusic();
  void unMuteMusic();
  // The platform's notice that a pass has ended.
  void onCompleteSound();

  // Whether the platform gave this sound a channel (a new sound has an idle one).
  bool hasChannel() const { return hasChannel_; }
  // Whether a pass is running on the channel.
  bool playing() const { return voice_.has_value(); }
  std::optional<VoiceId> voice() const { return voice_; }

 private:
  bool startPass(double fromMs);

  SoundManager& registry_;
  bool hasChannel_ = true;
  std::optional<VoiceId> voice_;
};

}  // namespace glimmer
