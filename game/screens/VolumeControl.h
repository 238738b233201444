#pragma once

#include "game/screens/Screen.h"

namespace glimmer {

// The mute control: a two-state speaker button in the sound socket of the
// pause and settings screens; it mutes or unmutes everything when tapped.
class VolumeControl : public Screen {
 public:
  explicit VolumeControl(const SymbolLibrary& library);
  // Places the control, wires its tap once and shows the state: frame 1
  // sound on, frame 2 muted.
  void init();

 protected:
  void addedtoStage() override;

 private:
  void onMute();
  bool wired_ = false;
};

}  // namespace glimmer
