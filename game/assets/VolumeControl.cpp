/*
 * Places the mute button and makes a tap switch all the run's sounds between muted and audible.
 */
#include "game/assets/VolumeControl.h"

#include "game/assets/SoundManager.h"

namespace glimmer {

VolumeControl::VolumeControl(const SymbolLibrary& library) : Screen(library, "VolumeControl") {}

void VolumeControl::init() {
  if (auto icon = find<MovieClip>("volumeControl")) icon->gotoAndStop(SoundManager::muteStatus ? 2 : 1);
}

void VolumeControl::addedtoStage() {
  x = 533, y = 400;
  init();
  onTap("volumeControl", [this] {
    auto& sounds = SoundManager::callBack();
    if (SoundManager::muteStatus)
      sounds.unMuteAllMusic();
    else
      sounds.muteAllMusic();
    // Comes after the switch, as init picks the frame from the mute state.
    init();
  });
}

}  // namespace glimmer
