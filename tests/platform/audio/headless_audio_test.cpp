/*
 * Plays sounds on an audio engine without a device, where time passes only when a test advances
 * the backend's clock. Positions and ends can therefore be checked to the millisecond. A voice is
 * started with a name, an offset, a volume, a loop flag and a handler for the end of each pass;
 * the engine's records and its list of playing voices show the same course from the outside.
 */
#include <gtest/gtest.h>

#include "platform/audio/HeadlessAudioEngine.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/platform/audio/WavWriter.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

using Kind = AudioRecord::Kind;

class HeadlessAudioTest : public ::testing::Test {
 protected:
  HeadlessBackend rt;
  // Must be declared after rt, whose clock it is built on: members are constructed in this order
  // and destroyed in reverse.
  HeadlessAudioEngine audio{rt.clock};
  // Clock times at which a pass ended, not positions in the sound.
  std::vector<double> endsAt;
  AudioEngine::PassEndHandler noteEnd() {
    return [this] { endsAt.push_back(rt.clock.nowMs()); };
  }
};

TEST_F(HeadlessAudioTest, AOneShotVoiceMovesWithTheClockAndEndsOnTime) {
  audio.addSound("RightTouch", 500);
  // Starts 100 ms into a sound of 500, so 400 ms remain: at 200 the position is 300, at 399
  // nothing has ended, at 400 the notice comes.
  auto v = audio.start("RightTouch", 100, 0.5, false, noteEnd());
  ASSERT_TRUE(v);
  rt.advance(200);
  EXPECT_DOUBLE_EQ(*audio.positionMs(*v), 300);
  rt.advance(199);
  EXPECT_TRUE(endsAt.empty());
  rt.advance(1);
  EXPECT_EQ(endsAt, (std::vector<double>{400}));
  EXPECT_FALSE(audio.positionMs(*v)) << "an ended voice has no position";
  EXPECT_FALSE(audio.stop(*v));
  rt.advance(1000);
  // The notice is given once, however far the clock runs on.
  EXPECT_EQ(endsAt.size(), 1u);
  ASSERT_EQ(audio.records().size(), 2u);
  EXPECT_EQ(audio.records()[0].kind, Kind::Start);
  EXPECT_EQ(audio.records()[0].positionMs, 100);
  EXPECT_EQ(audio.records()[0].volume, 0.5);
  EXPECT_EQ(audio.records()[1].kind, Kind::PassEnd);
  EXPECT_EQ(audio.records()[1].atMs, 400);
}

TEST_F(HeadlessAudioTest, ALoopingVoiceNotesEveryPassAndStopsWithoutANotice) {
  audio.addSound("inGame", 300);
  auto v = audio.start("inGame", 0, 1, true, noteEnd());
  rt.advance(950);
  // 950 ms hold three full passes of 300 and 50 ms of a fourth, which is the position checked
  // next.
  EXPECT_EQ(endsAt, (std::vector<double>{300, 600, 900}));
  EXPECT_DOUBLE_EQ(*audio.positionMs(*v), 50);
  EXPECT_DOUBLE_EQ(*audio.stop(*v), 50);
  rt.advance(1000);
  EXPECT_EQ(endsAt.size(), 3u);
  EXPECT_TRUE(audio.playing().empty());
}

// A loop nobody listens to goes round without waking the clock, and its
// position is where the passes have taken it.
TEST_F(HeadlessAudioTest, ALoopWithoutAListenerWakesNothingAndKnowsItsPosition) {
  audio.addSound("uiSound", 300);
  auto v = audio.start("uiSound", 100, 1, true);
  rt.advance(950);
  EXPECT_EQ(rt.clock.nextDue(), -1) << "nothing due: the still stage rests, the loop goes round";
  EXPECT_DOUBLE_EQ(*audio.positionMs(*v), 150);  // 100 + 950, three passes on
  EXPECT_DOUBLE_EQ(*audio.stop(*v), 150);
}

TEST_F(HeadlessAudioTest, RestartingInPlaceAtAnotherVolumeKeepsThePosition) {
  // The mute pattern: stop, then start again from where it was, silent.
  audio.addSound("uiSound", 10000);
  auto v = audio.start("uiSound", 0, 1, false, noteEnd());
  rt.advance(2500);
  double at = *audio.stop(*v);
  auto silent = audio.start("uiSound", at, 0, false, noteEnd());
  rt.advance(1000);
  EXPECT_DOUBLE_EQ(*audio.positionMs(*silent), 3500);
  // A silent voice still counts as playing, listed with volume 0.
  EXPECT_EQ(audio.playing(), (std::vector<std::pair<std::string, double>>{{"uiSound", 0.0}}));
  rt.advance(6500);
  // The stopped voice gave no notice. The second had 7500 ms left at clock time 2500, so the only
  // end falls at 10000.
  EXPECT_EQ(endsAt, (std::vector<double>{10000}));
}

TEST_F(HeadlessAudioTest, NoDeviceNoSoundOrNoFreeChannelGivesNoVoice) {
  audio.addSound("a", 100);
  EXPECT_FALSE(audio.start("unknown", 0, 1));
  audio.setMaxVoices(2);
  EXPECT_TRUE(audio.start("a", 0, 1));
  EXPECT_TRUE(audio.start("a", 0, 1));
  EXPECT_FALSE(audio.start("a", 0, 1));
  // Lets both voices run out, which frees their channels.
  rt.advance(100);
  EXPECT_TRUE(audio.start("a", 0, 1)) << "channels free again once voices end";
  audio.setDeviceAvailable(false);
  EXPECT_FALSE(audio.start("a", 0, 1));
}

TEST_F(HeadlessAudioTest, LengthsComeFromTheWavFiles) {
  TempDir dir;
  writeConstantWav(dir.path() / "tick.wav", 22050, 2, 250, 1000);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(dir.path() / "not.wav") << "plain text";
  std::string error;
  ASSERT_TRUE(audio.loadSound("TickTock", dir.path() / "tick.wav", error)) << error;
  // The file holds 5512 whole frames, about 249.98 ms, hence the tolerance.
  EXPECT_NEAR(*audio.soundLengthMs("TickTock"), 250, 0.2);
  EXPECT_FALSE(audio.loadSound("bad", dir.path() / "not.wav", error));
  EXPECT_NE(error.find("not.wav"), std::string::npos) << error;
  EXPECT_FALSE(audio.loadSound("missing", dir.path() / "missing.wav", error));
  // A failed load leaves no length behind under its name.
  EXPECT_FALSE(audio.soundLengthMs("bad"));
}

}  // namespace
}  // namespace glimmer
