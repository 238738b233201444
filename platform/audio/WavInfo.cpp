/*
 * Loads a WAV through SDL and returns it as 16-bit samples in one or two channels. Data already in
 * that shape is copied straight out; other data goes through SDL's converter in a scratch buffer.
 */
#include "platform/audio/WavInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace glimmer {

std::optional<DecodedSound> decodeWav(const std::filesystem::path& wav, std::string& error) {
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(wav.c_str(), &format, &buf, &len)) {
    error = "cannot read " + wav.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  const int channels = std::min<int>(format.channels, 2);
  SDL_AudioCVT cvt;
  // The file's own rate is given as source and target, so only sample format and channel count can
  // change.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), format.freq) < 0) {
    error = "cannot convert " + wav.string() + ": " + SDL_GetError();
    SDL_FreeWAV(buf);
    return std::nullopt;
  }
  DecodedSound out;
  out.frequency = format.freq;
  out.channels = channels;
  if (!cvt.needed) {
    // Both divisions round down, dropping a partial last frame: 4099 bytes of stereo give 2049
    // samples, so 1024 frames and 2048 samples are kept.
    std::size_t frames = len / sizeof(std::int16_t) / static_cast<std::size_t>(channels);
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    std::memcpy(out.samples.data(), buf, out.samples.size() * sizeof(std::int16_t));
    SDL_FreeWAV(buf);
    return out;
  }
  // SDL converts in place and the data may grow on the way, so the buffer needs len times len_mult
  // bytes.
  std::vector<Uint8> work(static_cast<std::size_t>(len) *
                          static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (SDL_ConvertAudio(&cvt) < 0) {
    error = "cannot convert " + wav.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  std::size_t frames = static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t) /
                       static_cast<std::size_t>(channels);
  out.samples.resize(frames * static_cast<std::size_t>(channels));
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(std::int16_t));
  return out;
}

}  // namespace glimmer
