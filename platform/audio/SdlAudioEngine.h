#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/time/TaskQueue.h"

namespace glimmer {

// Voices mixed in the SDL audio callback on the default output device.
// Sounds are converted once, at load, to the device's rate and channels.
// Pass-end notices travel through the main thread's task queue, so they run
// when the main loop drains it. Without a device every start gives nothing
// and the rest carries on.
class SdlAudioEngine : public AudioEngine {
 public:
  static constexpr std::size_t kMaxVoices = 32;

  explicit SdlAudioEngine(TaskQueue& mainThread);
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  bool loadSound(const std::string& id, const std::filesystem::path& wav,
                 std::string& error) override;
  std::optional<double> soundLengthMs(const std::string& id) const override;
  std::optional<VoiceId> start(const std::string& id, double startMs, double volume,
                               bool loop = false, PassEndHandler onPassEnd = {}) override;
  std::optional<double> positionMs(VoiceId voice) const override;
  std::optional<double> stop(VoiceId voice) override;
  void setVolume(VoiceId voice, double volume) override;
  bool deviceAvailable() const override { return device_ != 0; }
  // The device's sample rate and channel count that sounds are converted to.
  int frequency() const;
  int channels() const;
  // Why there is no device, when there is none.
  const std::string& deviceError() const { return deviceError_; }

  // Shared with the audio callback; private to the implementation.
  struct Mixer;

 private:
  TaskQueue& tasks_;
  unsigned device_ = 0;
  std::string deviceError_;
  std::shared_ptr<Mixer> mixer_;
  VoiceId next_ = 1;
  std::map<VoiceId, PassEndHandler> handlers_;  // main thread only
};

}  // namespace glimmer
