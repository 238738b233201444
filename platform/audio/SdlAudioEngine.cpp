/*
 * Mixes voices in an SDL audio callback while the main thread starts, stops and queries them. Both
 * sides share a Mixer, whose mutex guards the sounds and voices. When a pass ends, the callback
 * only posts a task; that task later finds the handler by voice id and calls it. The device is
 * opened on a separate thread, and calls that need its outcome go through ready(), which joins
 * that thread first.
 */
#include "platform/audio/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/QuietAlsa.h"
#include "platform/audio/WavInfo.h"
#include "platform/log/Diagnostics.h"

namespace glimmer {

namespace {

// Voice positions are source frames in 32.32 fixed point, so a sound at its
// own rate steps through a device at another rate without drifting.
constexpr int kFractionBits = 32;
constexpr std::uint64_t kOne = std::uint64_t{1} << kFractionBits;

// Negative input becomes 0, as converting a negative double to an unsigned integer is undefined.
std::uint64_t framesToPosition(double frames) {
  return static_cast<std::uint64_t>(std::max(frames, 0.0) * static_cast<double>(kOne));
}

double positionToMs(std::uint64_t position, int frequency) {
  return static_cast<double>(position) / static_cast<double>(kOne) * 1000.0 / frequency;
}

}  // namespace

struct SdlAudioEngine::Mixer {
  struct Voice {
    // Shared ownership lets a playing voice keep its samples when loadSound replaces the sound
    // under the same id.
    std::shared_ptr<const DecodedSound> sound;
    std::uint64_t position = 0;  // in the sound's frames, 32.32
    std::uint64_t step = kOne;   // sound frames per device frame, 32.32
    float volume = 1;
    bool loop = false;
  };
  std::mutex mutex;
  int frequency = 44100;
  int channels = 2;
  std::map<std::string, std::shared_ptr<const DecodedSound>> sounds;
  std::map<VoiceId, Voice> voices;
  TaskQueue* tasks = nullptr;
  // Weak, because a Mixer owning itself would never be freed.
  std::weak_ptr<Mixer> self;
  // Set by the engine; runs on the main thread for a pass that ended.
  std::function<void(VoiceId, bool ended)> notify;

  static void callback(void* user, Uint8* stream, int len) {
    // SDL gives the buffer's length in bytes, while mix() counts floats.
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(len) / sizeof(float));
  }

  // The sound's value for device channel `c` at a frame, between two of its
  // frames by the position's fraction.
  float sample(const DecodedSound& s, std::size_t frame, std::size_t next, float t, int c) const {
    auto at = [&](std::size_t f) {
      const std::int16_t* p = &s.samples[f * static_cast<std::size_t>(s.channels)];
      if (s.channels == 1) return static_cast<float>(p[0]);
      // A stereo sound on a mono device is the mean of its two channels.
      if (channels == 1) return (static_cast<float>(p[0]) + static_cast<float>(p[1])) * 0.5f;
      // On a device with more than two channels the stereo pair repeats, so channel 2 gets the
      // left value again and channel 3 the right.
      return static_cast<float>(p[c % 2]);
    };
    float a = at(frame);
    // Linear interpolation, then scaling from 16-bit to the -1 to 1 range: between 100 and 200 at
    // t = 0.25 the value is 125 before scaling.
    return (a + (at(next) - a) * t) * (1.0f / 32768.0f);
  }

  // Runs on SDL's audio thread and holds the mutex for the whole buffer, so main-thread changes to
  // voices take effect between buffers.
  void mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex);
    const auto ch = static_cast<std::size_t>(channels);
    std::size_t frames = count / ch;
    for (auto it = voices.begin(); it != voices.end();) {
      Voice& v = it->second;
      const DecodedSound& s = *v.sound;
      const std::size_t total = s.frames();
      const std::uint64_t end = static_cast<std::uint64_t>(total) << kFractionBits;
      bool ended = false;
      for (std::size_t f = 0; f < frames && !ended; ++f) {
        if (v.position >= end) {
          post(it->first, !v.loop);
          // A sound without frames has nothing to sample, so its voice goes even when it loops.
          if (!v.loop || total == 0) {
            ended = true;
            break;
          }
          // Subtracting, rather than setting 0, carries the overshoot into the next pass: position
          // 100.4 in a 100-frame sound goes on from 0.4, so the loop keeps its timing.
          v.position -= end;
        }
        std::size_t frame = static_cast<std::size_t>(v.position >> kFractionBits);
        // The last frame blends into frame 0 in a loop; otherwise it blends with itself, so
        // nothing is read past the end.
        std::size_t next = frame + 1 < total ? frame + 1 : (v.loop ? 0 : frame);
        float t = static_cast<float>(v.position & (kOne - 1)) / static_cast<float>(kOne);
        for (std::size_t c = 0; c < ch; ++c)
          out[f * ch + c] += sample(s, frame, next, t, static_cast<int>(c)) * v.volume;
        v.position += v.step;
      }
      // A pass that ends exactly on a buffer's last frame is noticed here
      // rather than a buffer later.
      if (!ended && v.position >= end && !v.loop) {
        post(it->first, true);
        ended = true;
      }
      it = ended ? voices.erase(it) : std::next(it);
    }
    // Voices are summed and can leave the range: two at 0.8 make 1.6, which is cut to 1.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  // The handler is not called here because this is the audio thread and the mutex is held. The
  // task keeps only a weak pointer, so it does nothing if it runs after the Mixer is gone.
  void post(VoiceId id, bool ended) {
    std::weak_ptr<Mixer> weak = self;
    tasks->post([weak, id, ended] {
      if (auto m = weak.lock())
        if (m->notify) m->notify(id, ended);
    });
  }
};

SdlAudioEngine::SdlAudioEngine(TaskQueue& mainThread)
    : tasks_(mainThread), mixer_(std::make_shared<Mixer>()) {
  mixer_->tasks = &tasks_;
  mixer_->self = mixer_;
  mixer_->notify = [this](VoiceId id, bool ended) {
    auto it = handlers_.find(id);
    if (it == handlers_.end()) return;  // stopped meanwhile
    // Copied before the erase, and because the handler may itself call stop() or start(), which
    // change handlers_. A looping voice keeps its entry for later passes.
    PassEndHandler h = it->second;
    if (ended) handlers_.erase(it);
    if (h) h();
  };
  // The driver named in the environment now is the one used, whenever the
  // opening gets to it.
  const char* driver = SDL_getenv("SDL_AUDIODRIVER");
  // An unset variable becomes an empty string, which openDevice turns back into null so that SDL
  // picks the driver.
  driver_ = driver ? driver : "";
  // Started last, since openDevice uses the mixer and the driver name set above.
  opener_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudioEngine*>(self)->openDevice();
        return 0;
      },
      "audio-open", this);
  if (!opener_) openDevice();  // no thread to spare: open it here
}

// Writes device_, audioStarted_ and deviceError_ without a lock; readers call ready() first, and
// joining the thread makes those writes visible to them.
void SdlAudioEngine::openDevice() {
  silenceAlsa();
  if (SDL_AudioInit(driver_.empty() ? nullptr : driver_.c_str()) != 0) {
    deviceError_ = SDL_GetError();
    diagnostic() << "no sound device; playing without sound (" << deviceError_ << ")\n";
    return;
  }
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Mixer::callback;
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    deviceError_ = SDL_GetError();
    diagnostic() << "no sound device; playing without sound (" << deviceError_ << ")\n";
    return;
  }
  {
    std::lock_guard lock(mixer_->mutex);
    mixer_->frequency = have.freq;
    mixer_->channels = std::max<int>(have.channels, 1);
  }
  // SDL opens devices paused; the callback starts running here, after the real rate and channel
  // count are stored.
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioEngine::ready() const {
  if (!opener_) return;
  SDL_WaitThread(opener_, nullptr);
  // Cleared so the thread is joined only once; SDL frees it in the wait.
  opener_ = nullptr;
}

// The order matters: the opening thread uses this object, so it is joined first. Closing the
// device then ends the callbacks, which hold a raw pointer to the Mixer, before the members are
// destroyed.
SdlAudioEngine::~SdlAudioEngine() {
  ready();
  mixer_->notify = nullptr;
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_AudioQuit();
}

bool SdlAudioEngine::deviceAvailable() const {
  ready();
  return device_ != 0;
}

int SdlAudioEngine::frequency() const {
  ready();
  return mixer_->frequency;
}

int SdlAudioEngine::channels() const {
  ready();
  return mixer_->channels;
}

const std::string& SdlAudioEngine::deviceError() const {
  ready();
  return deviceError_;
}

bool SdlAudioEngine::loadSound(const std::string& id, const std::filesystem::path& wav,
                               std::string& error) {
  // Decoded before the lock is taken, so reading a file does not hold up the audio callback.
  auto sound = decodeWav(wav, error);
  if (!sound) return false;
  auto shared = std::make_shared<const DecodedSound>(std::move(*sound));
  std::lock_guard lock(mixer_->mutex);
  mixer_->sounds[id] = std::move(shared);
  return true;
}

std::optional<double> SdlAudioEngine::soundLengthMs(const std::string& id) const {
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->sounds.find(id);
  if (it == mixer_->sounds.end()) return std::nullopt;
  return it->second->lengthMs();
}

std::optional<VoiceId> SdlAudioEngine::start(const std::string& id, double startMs, double volume,
                                             bool loop, PassEndHandler onPassEnd) {
  // Waits for the opening before locking: openDevice takes the same mutex, so waiting with it held
  // could deadlock.
  if (!deviceAvailable()) return std::nullopt;
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->sounds.find(id);
  if (it == mixer_->sounds.end() || mixer_->voices.size() >= kMaxVoices) return std::nullopt;
  const DecodedSound& s = *it->second;
  Mixer::Voice v;
  v.sound = it->second;
  // 500 ms of a 22050 Hz sound is frame 11025. A start beyond the end is cut to the end, and the
  // next mix then ends the pass at once.
  v.position = std::min(framesToPosition(startMs * s.frequency / 1000.0),
                        static_cast<std::uint64_t>(s.frames()) << kFractionBits);
  // A 22050 Hz sound on a 44100 Hz device advances half a frame per device frame, which keeps its
  // pitch.
  v.step = framesToPosition(static_cast<double>(s.frequency) / mixer_->frequency);
  v.volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
  v.loop = loop;
  VoiceId vid = next_++;
  mixer_->voices[vid] = std::move(v);
  handlers_[vid] = std::move(onPassEnd);
  return vid;
}

std::optional<double> SdlAudioEngine::positionMs(VoiceId voice) const {
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->voices.find(voice);
  if (it == mixer_->voices.end()) return std::nullopt;
  return positionToMs(it->second.position, it->second.sound->frequency);
}

std::optional<double> SdlAudioEngine::stop(VoiceId voice) {
  // Dropped even if the voice has already ended, so a pass-end notice still waiting in the queue
  // finds no handler.
  handlers_.erase(voice);
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->voices.find(voice);
  if (it == mixer_->voices.end()) return std::nullopt;
  double pos = positionToMs(it->second.position, it->second.sound->frequency);
  mixer_->voices.erase(it);
  return pos;
}

void SdlAudioEngine::setVolume(VoiceId voice, double volume) {
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->voices.find(voice);
  if (it != mixer_->voices.end())
    it->second.volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

}  // namespace glimmer
