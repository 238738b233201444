#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/BackState.h"
#include "game/state/LiveInRun.h"

namespace glimmer {

// What the whole run shares beyond one screen: where the player is, the
// shell's flags and the progress lists every screen reads. One value a run,
// made at launch values when the run starts and gone with it.
struct RunState {
  // Where the player is.
  int countryNO = 1;
  int levelNO = 1;
  std::vector<std::string> countryNameArray;  // chapter codes indexed from 1
  // The tenths digit of the level clock: a new level's clock runs on from
  // the tenths where the last one stood.
  int milli = 10;
  // What the latest play came to, kept for its result screen once the play
  // itself has gone.
  struct PlayRecord {
    int found = 0;
    std::vector<int> withheld;  // difference numbers withheld in it
  } lastPlay;
  // A result is recorded once, on the first showing of its screen.
  bool winAnimOnce = false;
  bool LoseOnce = false;

  // The shell.
  BackState AndroidStates = BackState::None;  // what the back key acts on
  bool isPhone = false;
  bool netConnectionAvailable = false;
  bool GLoggedIn = false;
  bool joyStick = false;  // the achievements list opens once the sign-in succeeds

  // Lists indexed from 1: slot 0 carries nothing.
  std::vector<bool> CountriesArraylock;
  std::vector<bool> USLevelLockArray;
  std::vector<bool> UKLevelLockArray;
  // Declared chapters without levels: never given a list, saved as null.
  std::optional<std::vector<bool>> FRLevelLockArray, ITLevelLockArray, ESLevelLockArray;
  std::vector<double> wonLevelsArr;
  std::vector<double> loseLevelsArr;
  // Slot 0 is empty; slots 1..15 are (achievement key, unlocked).
  std::vector<std::pair<std::string, bool>> _achievementArr;

  // The level-lock list of a chapter by its code ("US", "UK"), or null for a
  // chapter that has none.
  std::vector<bool>* levelLockArray(const std::string& code);
  // The chapter's code in the events: "KOLT" or "ZUV".
  std::string levelCode() const { return countryNO == 1 ? "KOLT" : "ZUV"; }
  // The list of the chapter in play, or null.
  std::vector<bool>* currentLevelLocks();
};

// Holds the run's state while the run lives.
class RunStateOwner : public LiveInRun<RunStateOwner> {
 public:
  RunState state;
};

// The state of the run in progress; a fault outside a run.
inline RunState& run() {
  return RunStateOwner::live().state;
}

}  // namespace glimmer
