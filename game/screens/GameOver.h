#pragma once

#include "game/screens/ResultScreen.h"

namespace glimmer {

class Document;

// The lost screen: the level's score, the running total, the balance and a
// button group whose layout says what comes next. Its first showing after a
// loss does the one-time bookkeeping; later showings only show.
class GameOver : public ResultScreen {
 public:
  explicit GameOver(const SymbolLibrary& library) : ResultScreen(library, "GameOver") {}

  // Records a loss in the runs of wins and losses; the router calls it on
  // every "LevelLose" request.
  static void recordOutcome(Document& doc);

  // The frame of buttons_mc: 2 to 4 offer the next level (4 when nothing was
  // found, 3 below level 10, 2 from level 10), 5 a won level 25 with a find,
  // 1 replay and level screen only.
  static int buttonLayout(int level, bool nextOpen, bool noneFound, bool wonBefore);

 protected:
  void addedtoStage() override;

 private:
  void init();
  void firstShowing();
};

}  // namespace glimmer
