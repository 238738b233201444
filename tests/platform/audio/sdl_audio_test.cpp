/*
 * Plays constant-level wave files through the SDL engine into a raw file, then counts the samples
 * in that file to check level and duration. The two device tests set SDL's environment variables
 * first, build the engine, start a voice and drain the task queue until the end callback has run.
 * The engine sits in an inner scope, so the file is read only after the engine is destroyed. The
 * last test names a driver that does not exist and checks that calls fail quietly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/audio/SdlAudioEngine.h"
#include "tests/platform/audio/WavWriter.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

// SDL's "disk" driver plays in real time into a file: a real device path
// whose output the test can read back.
TEST(SdlAudioTest, VoicesAreMixedIntoTheDeviceAndEndOnTheMainThread) {
  TempDir dir;
  auto out = dir.path() / "out.raw";
  // SDL picks its driver from the environment when audio starts, so both variables must be set
  // before the engine is constructed.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  writeConstantWav(dir.path() / "half.wav", 22050, 1, 300, 16384);  // 0.5 full scale
  TaskQueue tasks;
  // Copied out before the engine's scope closes, since the expected sample count is worked out
  // after it is gone.
  std::size_t frequency = 0, channels = 0;
  {
    SdlAudioEngine audio(tasks);
    ASSERT_TRUE(audio.deviceAvailable()) << audio.deviceError();
    std::string error;
    ASSERT_TRUE(audio.loadSound("RightTouch", dir.path() / "half.wav", error)) << error;
    EXPECT_NEAR(*audio.soundLengthMs("RightTouch"), 300, 1);

    auto main = std::this_thread::get_id();
    std::thread::id endedOn;
    int ends = 0;
    // The callback writes these locals without a lock, which is sound only if it runs inside
    // tasks.drain() on this thread; endedOn checks that.
    auto v = audio.start("RightTouch", 0, 0.5, false, [&] {
      ++ends;
      endedOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(v);
    std::vector<double> positions;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a voice that never ends into a failed check on ends instead of a hang.
    while (ends == 0 && std::chrono::steady_clock::now() < deadline) {
      if (auto p = audio.positionMs(*v)) positions.push_back(*p);
      tasks.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedOn, main);
    ASSERT_GE(positions.size(), 2u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GT(positions.back(), positions.front()) << "the position moves while it plays";
    EXPECT_FALSE(audio.positionMs(*v));
    frequency = static_cast<std::size_t>(audio.frequency());
    channels = static_cast<std::size_t>(audio.channels());
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples;
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::size_t loud = std::count_if(samples.begin(), samples.end(),
                                   [](float x) { return std::fabs(x - 0.25f) < 0.01f; });
  // Silence before and after the voice falls in neither count; this one catches samples at a wrong
  // level.
  std::size_t other = std::count_if(samples.begin(), samples.end(), [](float x) {
    return std::fabs(x) > 0.001f && std::fabs(x - 0.25f) >= 0.01f;
  });
  // 300 ms at the device rate, at 0.5 x 0.5; allow the edges of the resampler.
  double expected = 0.3 * static_cast<double>(frequency * channels);
  // At 44100 Hz and two channels, for example, 0.3 * 44100 * 2 = 26460 samples, give or take 529.
  EXPECT_NEAR(static_cast<double>(loud), expected, expected * 0.02);
  EXPECT_LT(other, 64u);
}

// Samples the disk driver wrote, as floats.
std::vector<float> readFloats(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty vector, and an incomplete float at the end is
  // dropped.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  return samples;
}

// A sound kept at another rate and channel count than the device's is
// converted as it plays: its length, its level and a start part-way in hold.
TEST(SdlAudioTest, ASoundAtItsOwnRateAndChannelsPlaysFromWhereItIsStarted) {
  TempDir dir;
  auto out = dir.path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  writeConstantWav(dir.path() / "stereo.wav", 48000, 2, 400, -8192);  // -0.25 full scale
  TaskQueue tasks;
  double frequency = 0, channels = 0;
  {
    SdlAudioEngine audio(tasks);
    ASSERT_TRUE(audio.deviceAvailable()) << audio.deviceError();
    std::string error;
    ASSERT_TRUE(audio.loadSound("s", dir.path() / "stereo.wav", error)) << error;
    EXPECT_NEAR(*audio.soundLengthMs("s"), 400, 0.1);
    bool ended = false;
    auto v = audio.start("s", 250, 1.0, false, [&] { ended = true; });
    ASSERT_TRUE(v);
    // The tolerance allows for audio the device has already taken between the start and this call.
    EXPECT_NEAR(*audio.positionMs(*v), 250, 30);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      tasks.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
    frequency = audio.frequency(), channels = audio.channels();
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  auto samples = readFloats(out);
  auto level = std::count_if(samples.begin(), samples.end(),
                             [](float x) { return std::fabs(x + 0.25f) < 0.01f; });
  // The 150 ms left after the start, at the device's rate, on every channel.
  double expected = 0.15 * frequency * channels;
  // At 48000 Hz and two channels this is 14400 samples. Playing from the beginning would give
  // 38400, so an ignored start offset fails here.
  EXPECT_NEAR(static_cast<double>(level), expected, expected * 0.03);
}

TEST(SdlAudioTest, WithoutADeviceVoicesNeverStartAndNothingFails) {
  TempDir dir;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  writeConstantWav(dir.path() / "a.wav", 22050, 1, 100, 100);
  TaskQueue tasks;
  SdlAudioEngine audio(tasks);
  // The name matters only while the engine is constructed; clearing it now keeps it from later
  // tests in the process.
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audio.deviceAvailable());
  EXPECT_FALSE(audio.deviceError().empty());
  std::string error;
  EXPECT_TRUE(audio.loadSound("a", dir.path() / "a.wav", error)) << error;
  EXPECT_FALSE(audio.start("a", 0, 1));
  // No voice was ever started, so 1 is an unknown voice: stop reports false, the position is empty
  // and setVolume must simply return.
  EXPECT_FALSE(audio.stop(1));
  EXPECT_FALSE(audio.positionMs(1));
  audio.setVolume(1, 0.3);
}

}  // namespace
}  // namespace glimmer
