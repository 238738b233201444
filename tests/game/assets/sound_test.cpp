/*
 * Drives the sound registry against an audio engine that runs on a virtual clock, so a test can
 * play a sound, advance time by its real length and see whether it has ended. Tests look at two
 * sides of the same state: the ids the registry holds, and what the engine is playing at which
 * position and volume. The mute flag is read through a static accessor, so it is checked apart
 * from the registry object.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/assets/SoundManager.h"
#include "platform/audio/HeadlessAudioEngine.h"
#include "platform/headless/HeadlessBackend.h"

namespace glimmer {
namespace {

// The registry on the headless engine: lengths from the real WAV files, so
// one-shot sounds end on the virtual clock as they would be heard.
struct Sounds : ::testing::Test {
  // Member order matters: the engine is built on the clock of rt, and the registry on the engine,
  // so each must be declared after what it uses.
  HeadlessBackend rt;
  HeadlessAudioEngine audio{rt.clock};
  // Held in an optional so that a test can end the registry and build another on the same engine,
  // as a new run of the game would.
  std::optional<SoundManager> registry{std::in_place, audio, GLIMMERLOT_SOUND_DIR};
  SoundManager* sm = &*registry;

  double lengthOf(const std::string& id) { return *audio.soundLengthMs(id); }
  // Empty in two cases: the id is not registered, or it is registered without a voice.
  std::optional<double> positionOf(const std::string& id) {
    for (auto& cs : sm->inGameSound)
      if (cs->soundObj == id && cs->voice()) return audio.positionMs(*cs->voice());
    return std::nullopt;
  }
};

TEST_F(Sounds, EverySoundIsAShortRealFile) {
  for (const auto& id : SoundManager::soundIds()) {
    ASSERT_TRUE(audio.soundLengthMs(id)) << id;
    EXPECT_GT(lengthOf(id), 100) << id;
    EXPECT_LT(lengthOf(id), 10'000) << id;
  }
}

TEST_F(Sounds, PlayingARunningIdStartsNothingAndLeavesItAlone) {
  sm->playSound("inGame", true);
  rt.advance(1000);
  double before = *positionOf("inGame");
  sm->playSound("inGame", false);  // neither restarted nor its loop flag changed
  EXPECT_EQ(sm->ids(), std::vector<std::string>{"inGame"});
  EXPECT_TRUE(sm->inGameSound[0]->loop);
  // No time passes between the two readings, so the tolerance can be tiny; a restart would read 0
  // here.
  EXPECT_NEAR(*positionOf("inGame"), before, 1e-6);
}

TEST_F(Sounds, OneShotLeavesTheRegistryWhenHeardAndThenStartsAfresh) {
  sm->playSound("RightTouch", false);
  sm->playSound("RightTouch", false);
  EXPECT_EQ(sm->ids().size(), 1u);
  rt.advance(lengthOf("RightTouch") + 10);
  EXPECT_TRUE(sm->ids().empty());
  sm->playSound("RightTouch", false);
  EXPECT_NEAR(*positionOf("RightTouch"), 0, 1e-6);
}

TEST_F(Sounds, LoopsStartANewPassAtTheirEnd) {
  sm->playSound("TickTock", true);
  rt.advance(lengthOf("TickTock") * 2.5);
  EXPECT_EQ(sm->ids(), std::vector<std::string>{"TickTock"});
  // After two and a half lengths, two passes are over and the third is half way through.
  EXPECT_NEAR(*positionOf("TickTock"), lengthOf("TickTock") * 0.5, 2);
}

TEST_F(Sounds, MuteAndUnmuteKeepThePositionAndTheRegistry) {
  sm->playSound("inGame", true);
  rt.advance(1500);
  sm->muteAllMusic();
  EXPECT_TRUE(SoundManager::callBack().muteStatus);
  ASSERT_EQ(audio.playing().size(), 1u);
  EXPECT_EQ(audio.playing()[0].second, 0);  // silent, but running
  rt.advance(1000);
  sm->unMuteAllMusic();
  EXPECT_EQ(audio.playing()[0].second, 1);
  // 1500 ms heard and 1000 ms muted make 2500.
  EXPECT_NEAR(*positionOf("inGame"), 2500, 1);  // resumes where silent playback got to
}

TEST_F(Sounds, OneShotWhileMutedIsSilentEndsAndLeaves) {
  sm->muteAllMusic();
  sm->playSound("WrongTouch", false);
  ASSERT_EQ(audio.playing().size(), 1u);
  EXPECT_EQ(audio.playing()[0].second, 0);
  rt.advance(lengthOf("WrongTouch") + 10);
  EXPECT_TRUE(sm->ids().empty());
}

TEST_F(Sounds, RemoveByIdAndClearing) {
  sm->playSound("inGame", true);
  sm->playSound("TickTock", true);
  sm->playSound("WrongTouch", false);
  sm->removeSound("TickTock");
  sm->removeSound("hintSound");  // not there: nothing happens
  EXPECT_EQ(sm->ids(), (std::vector<std::string>{"inGame", "WrongTouch"}));
  sm->removeAllSounds();
  EXPECT_TRUE(sm->ids().empty());
  EXPECT_TRUE(audio.playing().empty());
}

TEST_F(Sounds, WithoutADeviceSoundsStayQuietlyInTheRegistry) {
  audio.setDeviceAvailable(false);
  sm->playSound("inGame", true);
  sm->playSound("RightTouch", false);
  EXPECT_EQ(sm->ids().size(), 2u);
  sm->muteAllMusic();
  sm->unMuteAllMusic();
  rt.advance(60'000);  // no channel, no end: the one-shot stays too
  EXPECT_EQ(sm->ids().size(), 2u);
  sm->removeAllSounds();
  EXPECT_TRUE(sm->ids().empty());
}

TEST_F(Sounds, EachRunStartsWithSoundOn) {
  sm->muteAllMusic();
  // The old registry goes while muted, so a flag that outlived it would show in the check below.
  registry.reset();
  registry.emplace(audio, GLIMMERLOT_SOUND_DIR);
  EXPECT_FALSE(SoundManager::callBack().muteStatus);
}

}  // namespace
}  // namespace glimmer
