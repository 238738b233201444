#pragma once

#include <memory>

#include "game/rules/Achievements.h"
#include "game/screens/CelebrationRest.h"
#include "game/screens/ResultScreen.h"

namespace glimmer {

class Document;

// The won screen: the level's score and the running total, one to three
// stars with their headline, the award and the balance, and the ways on.
// Its first showing after a win plays the coin animation and does the
// one-time bookkeeping; later showings only show.
class LevelWin : public ResultScreen {
 public:
  explicit LevelWin(const SymbolLibrary& library) : ResultScreen(library, "LevelWin") {}

  // Records a win in the runs of wins and losses and marks and reports the
  // achievements it earns; the router calls it on every "LevelWin" request.
  static void recordOutcome(Document& doc);
  // Marks an achievement slot unlocked and reports it through its sender.
  static void markAndReport(Achievement a);

 protected:
  void addedtoStage() override;

 private:
  void init();
  void firstShowing();
  void wireCoinAnimation();

  std::unique_ptr<CelebrationRest> rest_;
};

}  // namespace glimmer
