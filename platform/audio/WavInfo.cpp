#include "platform/audio/WavInfo.h"

#include <SDL.h>

#include <cstring>

namespace glimmer {

std::optional<DecodedSound> decodeWav(const std::filesystem::path& wav, int frequency, int channels,
                                      std::string& error) {
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(wav.c_str(), &format, &buf, &len)) {
    error = "cannot read " + wav.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                        static_cast<Uint8>(channels), frequency) < 0) {
    error = "cannot convert " + wav.string() + ": " + SDL_GetError();
    SDL_FreeWAV(buf);
    return std::nullopt;
  }
  std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = "cannot convert " + wav.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
  DecodedSound out;
  out.frequency = frequency;
  out.channels = channels;
  std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(float) / channels;
  out.samples.resize(frames * channels);
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
  return out;
}

}  // namespace glimmer
