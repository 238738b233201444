#include "game/screens/VolumeControl.h"

#include "game/assets/SoundManager.h"
#include "game/state/Document.h"
#include "platform/display/Button.h"

namespace glimmer {

namespace {
// The sound socket drawn on the pause and settings panels.
constexpr double kSocketX = 710, kSocketY = 160;
}  // namespace

VolumeControl::VolumeControl(const SymbolLibrary& library) : Screen(library, "VolumeControl") {
  init();
}

void VolumeControl::init() {
  auto icon = part<MovieClip>("volumeControl");
  if (!wired_) {
    wired_ = true;
    icon->addEventListener(events::kClick, [this](Event&) { onMute(); });
    if (auto button = std::dynamic_pointer_cast<Button>(icon)) button->useHandCursor = true;
  }
  x = kSocketX, y = kSocketY;
  icon->gotoAndStop(SoundManager::callBack().muteStatus ? 2 : 1);
}

void VolumeControl::addedtoStage() {
  init();
}

void VolumeControl::onMute() {
  auto icon = part<MovieClip>("volumeControl");
  auto& sounds = SoundManager::callBack();
  // The frame on show decides, as the player sees it.
  if (icon->currentFrame() == 1) {
    doc().analytics().logEvent("Sound OFF", {});
    sounds.muteAllMusic();
    icon->gotoAndStop(2);
  } else {
    doc().analytics().logEvent("Sound ON", {});
    sounds.unMuteAllMusic();
    icon->gotoAndStop(1);
  }
}

}  // namespace glimmer
