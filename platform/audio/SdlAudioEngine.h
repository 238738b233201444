#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/time/TaskQueue.h"

struct SDL_Thread;

namespace glimmer {

// Voices mixed in the SDL audio callback on the default output device.
// Sounds stay as their files hold them (16-bit, their own rate and channels)
// and are converted to the device's as they are mixed. The device is opened
// on a thread of its own, so start-up does not wait for the sound system;
// whatever needs the device (starting a voice, asking about the device)
// waits for that opening to finish. Pass-end notices travel through the
// main thread's task queue, so they run when the main loop drains it.
// Without a device every start gives nothing and the rest carries on.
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
  bool deviceAvailable() const override;
  // The device's sample rate and channel count that voices are mixed at.
  int frequency() const;
  int channels() const;
  // Why there is no device, when there is none.
  const std::string& deviceError() const;

  // Shared with the audio callback; private to the implementation.
  struct Mixer;

 private:
  void openDevice();
  // Waits until the device is open (or known to be missing).
  void ready() const;

  TaskQueue& tasks_;
  unsigned device_ = 0;
  bool audioStarted_ = false;
  std::string deviceError_;
  // An SDL thread, so that SDL's own per-thread state goes with it.
  mutable SDL_Thread* opener_ = nullptr;
  std::string driver_;
  std::shared_ptr<Mixer> mixer_;
  VoiceId next_ = 1;
  std::map<VoiceId, PassEndHandler> handlers_;  // main thread only
};

}  // namespace glimmer
