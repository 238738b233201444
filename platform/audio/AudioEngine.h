#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace glimmer {

// A handle on one playing sound.
using VoiceId = std::uint64_t;

// Sound assets by id and the voices that play them. Every call and every
// notice is on the main thread; whatever mixes the sound keeps its threads to
// itself.
class AudioEngine {
 public:
  // Called on the main thread when a pass of a voice reaches the sound's end.
  using PassEndHandler = std::function<void()>;

  virtual ~AudioEngine() = default;

  // Decodes a WAV file once and keeps it under `id` (replacing an earlier
  // sound of that id); false, with the reason, when the file cannot be read.
  virtual bool loadSound(const std::string& id, const std::filesystem::path& wav,
                         std::string& error) = 0;
  // Length of a loaded sound, or nothing for an unknown id.
  virtual std::optional<double> soundLengthMs(const std::string& id) const = 0;

  // Plays a sound from `startMs` at a volume from 0 to 1 (clamped). A looping
  // voice starts again from 0 at the end of each pass; a voice that does not
  // loop ends there. Either way `onPassEnd` is called once per pass that ends.
  // Gives nothing when there is no device, no free channel or no such sound.
  virtual std::optional<VoiceId> start(const std::string& id, double startMs, double volume,
                                       bool loop = false, PassEndHandler onPassEnd = {}) = 0;
  // Position of a playing voice in the sound, in ms; nothing once it has stopped or ended.
  virtual std::optional<double> positionMs(VoiceId voice) const = 0;
  // Stops a voice (no pass-end notice follows) and gives its position.
  virtual std::optional<double> stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, double volume) = 0;
  // Whether voices can play at all.
  virtual bool deviceAvailable() const = 0;
};

}  // namespace glimmer
