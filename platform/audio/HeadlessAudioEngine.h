#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/time/Clock.h"

namespace glimmer {

// One thing a headless voice did, for tests to read back.
struct AudioRecord {
  enum class Kind { Start, Stop, PassEnd, Volume };
  Kind kind;
  std::string sound;
  VoiceId voice = 0;
  double positionMs = 0;  // start position, or where it stopped or ended
  double volume = 0;
  bool loop = false;
  double atMs = 0;  // clock time
};

// Voices without sound that move with the virtual clock: a voice started at
// t from position p is at p + (now - t), and its pass ends when that reaches
// the sound's length, as a real one would, notices included.
class HeadlessAudioEngine : public AudioEngine {
 public:
  explicit HeadlessAudioEngine(Clock& clock) : clock_(clock) {}
  ~HeadlessAudioEngine() override;

  // Reads the WAV's length; the samples themselves are not kept.
  bool loadSound(const std::string& id, const std::filesystem::path& wav,
                 std::string& error) override;
  // A sound of a given length without a file.
  void addSound(const std::string& id, double lengthMs) { lengths_[id] = lengthMs; }
  std::optional<double> soundLengthMs(const std::string& id) const override;

  std::optional<VoiceId> start(const std::string& id, double startMs, double volume,
                               bool loop = false, PassEndHandler onPassEnd = {}) override;
  std::optional<double> positionMs(VoiceId voice) const override;
  std::optional<double> stop(VoiceId voice) override;
  void setVolume(VoiceId voice, double volume) override;
  bool deviceAvailable() const override { return device_; }

  // Script: no device (start gives nothing), or a limit on voices at once.
  void setDeviceAvailable(bool available) { device_ = available; }
  void setMaxVoices(std::size_t n) { maxVoices_ = n; }

  const std::vector<AudioRecord>& records() const { return records_; }
  void clearRecords() { records_.clear(); }
  // Playing voices: id of the sound and volume, in start order.
  std::vector<std::pair<std::string, double>> playing() const;

 private:
  struct Voice {
    std::string sound;
    double lengthMs;
    double fromMs;     // position at passStart
    TimeUs passStart;  // clock time the current pass (re)started
    double volume;
    bool loop;
    PassEndHandler onPassEnd;
    Clock::Id end = 0;
  };
  void schedulePassEnd(VoiceId id, Voice& v);
  void passEnded(VoiceId id);
  void record(AudioRecord::Kind k, VoiceId id, const Voice& v, double pos);

  Clock& clock_;
  bool device_ = true;
  std::size_t maxVoices_ = 32;
  VoiceId next_ = 1;
  std::map<std::string, double> lengths_;
  std::map<VoiceId, Voice> voices_;
  std::vector<AudioRecord> records_;
};

}  // namespace glimmer
