/*
 * Runs the game's sounds as CustomSound objects held in inGameSound until they are removed or an
 * unlooped pass ends, when the sound calls removeFromArray itself. The shared volume is applied
 * only as a pass starts, so muting and unmuting restart the listed sounds from where they stopped.
 */
#include "game/assets/SoundManager.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/log/Diagnostics.h"

namespace glimmer {

const std::vector<std::string>& SoundManager::soundIds() {
  static const std::vector<std::string> ids = {"uiSound",    "inGame",     "TickTock",
                                               "WrongTouch", "RightTouch", "hintSound"};
  return ids;
}

SoundManager::SoundManager(AudioEngine& engine, const std::filesystem::path& folder)
    : engine_(engine) {
  for (const auto& id : soundIds()) {
    std::string error;
    if (!engine.loadSound(id, folder / (id + ".wav"), error))
      diagnostic() << "sound " << id << " not loaded: " << error << "\n";
  }
}

SoundManager::~SoundManager() {
  removeAllSounds();
}

void SoundManager::playSound(const std::string& linkName, bool loop) {
  if (std::find(soundIds().begin(), soundIds().end(), linkName) == soundIds().end()) {
    diagnostic() << "no sound " << linkName << "\n";
    return;
  }
  for (const auto& cs : inGameSound)
    if (cs->soundObj == linkName) return;  // already playing: left untouched
  auto cs = std::make_shared<CustomSound>(*this, linkName);
  cs->loopStatus(loop);
  // This entry keeps the sound alive: the end handler holds only a weak pointer, so without it the
  // sound would be destroyed on return and its voice stopped.
  inGameSound.push_back(cs);
  cs->playSound();
}

void SoundManager::removeSound(const std::string& linkName) {
  // The probe only carries the id to match; it is never played, so its destructor stops nothing.
  CustomSound probe(*this, linkName);
  removeFromArray(probe);
}

// The caller must keep cs alive throughout, since its id is read again after an erase.
void SoundManager::removeFromArray(const CustomSound& cs) {
  // From the last entry to the first; the entry may be the caller itself.
  for (auto i = inGameSound.size(); i-- > 0;) {
    if (i >= inGameSound.size() || inGameSound[i]->soundObj != cs.soundObj) continue;
    auto entry = inGameSound[i];
    entry->stopSound();
    inGameSound.erase(inGameSound.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SoundManager::removeAllSounds() {
  auto all = std::move(inGameSound);
  inGameSound.clear();
  for (auto& cs : all) cs->stopSound();
}

void SoundManager::muteAllMusic() {
  // Set before the loop because each restart works out the volume from this flag; set later, the
  // sounds would restart at volume 1.
  muteStatus = true;
  auto all = inGameSound;
  for (auto& cs : all) cs->muteMusic();
}

void SoundManager::unMuteAllMusic() {
  muteStatus = false;
  auto all = inGameSound;
  for (auto& cs : all) cs->unMuteMusic();
}

std::vector<std::string> SoundManager::ids() const {
  std::vector<std::string> out;
  for (const auto& cs : inGameSound) out.push_back(cs->soundObj);
  return out;
}

}  // namespace glimmer
