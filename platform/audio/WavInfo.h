#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// A WAV file as 16-bit samples at the file's own rate, one or two channels,
// interleaved: what the mixer reads from, converting as it mixes, so a sound
// costs its file's size and no conversion at load.
struct DecodedSound {
  int frequency = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;
  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double lengthMs() const {
    return frequency > 0 ? static_cast<double>(frames()) * 1000.0 / frequency : 0.0;
  }
};

// Reads a WAV file through SDL; samples of another format become 16-bit and
// more than two channels become two. Nothing, with the reason, when it cannot.
std::optional<DecodedSound> decodeWav(const std::filesystem::path& wav, std::string& error);

}  // namespace glimmer
