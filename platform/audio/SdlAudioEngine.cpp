#include "platform/audio/SdlAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/audio/WavInfo.h"

namespace glimmer {

struct SdlAudioEngine::Mixer {
  struct Voice {
    std::shared_ptr<const DecodedSound> sound;
    std::size_t frame = 0;
    float volume = 1;
    bool loop = false;
  };
  std::mutex mutex;
  int frequency = 44100;
  int channels = 2;
  std::map<std::string, std::shared_ptr<const DecodedSound>> sounds;
  std::map<VoiceId, Voice> voices;
  TaskQueue* tasks = nullptr;
  std::weak_ptr<Mixer> self;
  // Set by the engine; runs on the main thread for a pass that ended.
  std::function<void(VoiceId, bool ended)> notify;

  static void callback(void* user, Uint8* stream, int len) {
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(len) / sizeof(float));
  }

  void mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    std::lock_guard lock(mutex);
    std::size_t frames = count / channels;
    for (auto it = voices.begin(); it != voices.end();) {
      Voice& v = it->second;
      const auto& s = v.sound->samples;
      std::size_t total = s.size() / channels;
      bool ended = false;
      for (std::size_t f = 0; f < frames && !ended; ++f) {
        if (v.frame >= total) {
          post(it->first, !v.loop);
          if (!v.loop || total == 0) {
            ended = true;
            break;
          }
          v.frame = 0;
        }
        for (int c = 0; c < channels; ++c)
          out[f * channels + c] += s[v.frame * channels + c] * v.volume;
        ++v.frame;
      }
      // A pass that ends exactly on a buffer's last frame is noticed here
      // rather than a buffer later.
      if (!ended && v.frame >= total && !v.loop) {
        post(it->first, true);
        ended = true;
      }
      it = ended ? voices.erase(it) : std::next(it);
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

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
    PassEndHandler h = it->second;
    if (ended) handlers_.erase(it);
    if (h) h();
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    deviceError_ = SDL_GetError();
    return;
  }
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_->frequency = have.freq;
  mixer_->channels = have.channels;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioEngine::~SdlAudioEngine() {
  mixer_->notify = nullptr;
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int SdlAudioEngine::frequency() const {
  return mixer_->frequency;
}
int SdlAudioEngine::channels() const {
  return mixer_->channels;
}

bool SdlAudioEngine::loadSound(const std::string& id, const std::filesystem::path& wav,
                               std::string& error) {
  auto sound = decodeWav(wav, mixer_->frequency, mixer_->channels, error);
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
  if (!device_) return std::nullopt;
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->sounds.find(id);
  if (it == mixer_->sounds.end() || mixer_->voices.size() >= kMaxVoices) return std::nullopt;
  std::size_t total = it->second->samples.size() / mixer_->channels;
  auto frame = static_cast<std::size_t>(std::max(startMs, 0.0) * mixer_->frequency / 1000.0);
  VoiceId vid = next_++;
  mixer_->voices[vid] = {it->second, std::min(frame, total),
                         static_cast<float>(std::clamp(volume, 0.0, 1.0)), loop};
  handlers_[vid] = std::move(onPassEnd);
  return vid;
}

std::optional<double> SdlAudioEngine::positionMs(VoiceId voice) const {
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->voices.find(voice);
  if (it == mixer_->voices.end()) return std::nullopt;
  return static_cast<double>(it->second.frame) * 1000.0 / mixer_->frequency;
}

std::optional<double> SdlAudioEngine::stop(VoiceId voice) {
  handlers_.erase(voice);
  std::lock_guard lock(mixer_->mutex);
  auto it = mixer_->voices.find(voice);
  if (it == mixer_->voices.end()) return std::nullopt;
  double pos = static_cast<double>(it->second.frame) * 1000.0 / mixer_->frequency;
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
