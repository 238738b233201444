#pragma once

#include "game/flow/Screen.h"

namespace glimmer {

// The mute control: a speaker button that shows the sound's state and mutes
// or unmutes everything when tapped.
class VolumeControl : public Screen {
 public:
  explicit VolumeControl(const SymbolLibrary& library);
  // Shows the current state: frame 1 sound on, frame 2 muted.
  void init();

 protected:
  void addedtoStage() override;
};

}  // namespace glimmer
