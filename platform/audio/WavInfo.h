#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// A WAV file decoded to 32-bit float samples, interleaved by channel.
struct DecodedSound {
  int frequency = 0;
  int channels = 0;
  std::vector<float> samples;
  double lengthMs() const {
    return frequency && channels
               ? static_cast<double>(samples.size() / channels) * 1000.0 / frequency
               : 0.0;
  }
};

// Reads a WAV file through SDL and converts it to float samples at the
// given rate and channel count; nothing, with the reason, when it cannot.
std::optional<DecodedSound> decodeWav(const std::filesystem::path& wav, int frequency, int channels,
                                      std::string& error);

}  // namespace glimmer
