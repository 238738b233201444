#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/CustomSound.h"
#include "game/state/LiveInRun.h"
#include "platform/audio/AudioEngine.h"

namespace glimmer {

// The one registry of the game's sounds: it starts a sound once per id, loops
// it or lets it run out, stops it on request, and mutes or unmutes all of it.
class SoundManager : public LiveInRun<SoundManager> {
 public:
  // The six sound ids, each a WAV file of that name in the sound folder.
  static const std::vector<std::string>& soundIds();

  // The registry of the run in progress.
  static SoundManager& callBack() { return live(); }
  // The registry of a run of the game, decoding the sounds of `folder` once.
  // Sound starts afresh: not muted, nothing playing.
  SoundManager(AudioEngine& engine, const std::filesystem::path& folder);
  // Stops every sound it started.
  ~SoundManager();

  bool muteStatus = false;
  double soundVolume = 1;  // shared by every sound

  std::vector<std::shared_ptr<CustomSound>> inGameSound;  // in the order started

  void playSound(const std::string& linkName, bool loop = true);
  void removeSound(const std::string& linkName);
  void removeAllSounds();
  void removeFromArray(const CustomSound& cs);
  void muteAllMusic();
  void unMuteAllMusic();

  // Ids in the registry, in order.
  std::vector<std::string> ids() const;
  AudioEngine& engine() { return engine_; }

 private:
  AudioEngine& engine_;
};

}  // namespace glimmer
