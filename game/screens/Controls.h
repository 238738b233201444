#pragma once

#include <memory>
#include <string>

#include "game/state/LiveInRun.h"

namespace glimmer {

class Screen;

// The controller's routines as the screens call them: the requests that
// lead on, and the removal routines their close buttons run. The game's
// controller (GameClass) is the one of a run.
class Controls : public LiveInRun<Controls> {
 public:
  // Raises a screen-change request.
  virtual void requestScreen(const std::string& id) = 0;
  // Writes the balance into every coin field on show.
  virtual void showBalance() = 0;
  virtual void createVolumeControl() = 0;
  virtual void removeVolumeControl() = 0;
  // Closing the hint-pack screen: a clock the hint button stopped runs on.
  virtual void returnFromHintStore() = 0;
  virtual void removeBuyScreen() = 0;
  virtual void removeCoinScreen() = 0;
  virtual void removeFreeCoinScreen() = 0;
  virtual void removeSettingScreen() = 0;
  virtual void removeCountrySelect() = 0;
  virtual void removeLevelSelect() = 0;
  virtual void removeLevelWin() = 0;
  virtual void removeGameOver() = 0;
  // A level's button is held: its picture is drawn ahead.
  virtual void announceLevelStart(int level) = 0;
  // The live screen of a slot ("lvlwin"), or null.
  virtual std::shared_ptr<Screen> liveScreen(const std::string& slot) const = 0;

 protected:
  ~Controls() = default;
};

}  // namespace glimmer
