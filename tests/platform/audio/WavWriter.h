/*
 * Builds a WAV file by hand, a 44-byte header and then the samples, with numbers in the machine's
 * own byte order, which must be little-endian for the format.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace glimmer {

// Writes a 16-bit PCM WAV of `ms` milliseconds holding one constant sample value.
inline void writeConstantWav(const std::filesystem::path& path, int rate, int channels, double ms,
                             std::int16_t value) {
  // Drops a partial frame: 250 ms at 22050 Hz is 5512.5, so 5512 frames and, in stereo, 22048 data
  // bytes.
  auto frames = static_cast<std::uint32_t>(rate * ms / 1000.0);
  std::uint32_t dataBytes = frames * channels * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The size leaves out the first 8 bytes, the tag and this number.
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels, value);
  f.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace glimmer
