#pragma once

#include <filesystem>
#include <memory>

#include "game/assets/SoundManager.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"
#include "game/state/GameContext.h"
#include "game/state/RunState.h"

namespace glimmer {

class DocumentClass;

// One run of the game: everything the run shares (its state, the sound
// registry, the adverts, the push helper) and the root that plays it. The
// program that runs the game (the window, the runner, a test) makes one and
// lets it go; nothing of a run outlives it, and a second run while one is
// live is refused.
class GameRun {
 public:
  GameRun(GameContext& context, const std::filesystem::path& soundFolder);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  const std::shared_ptr<DocumentClass>& root() const { return root_; }
  RunState& state() { return state_.state; }

 private:
  // Made first and let go last: everything below reads the run's state.
  RunStateOwner state_;
  SoundManager sound_;
  AdHelper ads_;
  AndroidPNSHelper push_;
  std::shared_ptr<DocumentClass> root_;
};

}  // namespace glimmer
