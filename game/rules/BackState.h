#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace glimmer {

// Every state the back key knows: what shows and what it was opened over.
// Each has the text the game reports it by (the scenario runner's "state"),
// its own name; None, the state before any screen, has the empty text.
#define GLIMMER_BACK_STATES(X)  \
  X(BACK_ALERT)                 \
  X(BUY_SCREEN_CHAPTER)         \
  X(BUY_SCREEN_GAMEOVER)        \
  X(BUY_SCREEN_LEVELSELECT)     \
  X(BUY_SCREEN_LEVELWIN)        \
  X(BUY_SCREEN_PAUSE)           \
  X(CHAPTERSELECT_SCREEN)       \
  X(COIN_BUY_GAMEOVER)          \
  X(COIN_BUY_LEVELSELECT)       \
  X(COIN_BUY_LEVELWIN)          \
  X(COIN_BUY_PAUSESCREEN)       \
  X(COIN_BUY_SCREEN)            \
  X(COIN_SCREEN_CHAPTER)        \
  X(COIN_SCREEN_LEVELSELECTION) \
  X(FREECOIN_BUY_GAMEOVER)      \
  X(FREECOIN_BUY_LEVELSELECT)   \
  X(FREECOIN_BUY_PAUSESCREEN)   \
  X(FREECOIN_BUY_SCREEN)        \
  X(FREECOIN_LEVELWIN_SCREEN)   \
  X(GAMEOVER_BUY_SCREEN)        \
  X(GAMEOVER_SCREEN)            \
  X(HELP_SCREEN_CHAPTER)        \
  X(HELP_SCREEN_GAMEOVER)       \
  X(HELP_SCREEN_LEVELSELECT)    \
  X(HELP_SCREEN_LEVELWIN)       \
  X(HINT_BUY_GAMEOVER)          \
  X(HINT_BUY_INGAME)            \
  X(HINT_BUY_LEVELSELECT)       \
  X(HINT_BUY_LEVELWIN)          \
  X(HINT_BUY_PAUSESCREEN)       \
  X(HINT_BUY_SCREEN)            \
  X(INGAME_SCREEN)              \
  X(LEVELSELECT_SCREEN)         \
  X(LEVELWIN_SCREEN)            \
  X(NOCOINS_CHAPTER)            \
  X(PAUSE_HELP_SCREEN)          \
  X(PAUSE_SCREEN)               \
  X(SETTING_SCREEN_CHAPTER)     \
  X(SETTING_SCREEN_GAMEOVER)    \
  X(SETTING_SCREEN_LEVELSELECT) \
  X(SETTING_SCREEN_LEVELWIN)    \
  X(TIMEOUT)                    \
  X(TUTORIAL_SCREEN)

enum class BackState {
  None,
#define GLIMMER_BACK_STATE_ENUMERATOR(name) name,
  GLIMMER_BACK_STATES(GLIMMER_BACK_STATE_ENUMERATOR)
#undef GLIMMER_BACK_STATE_ENUMERATOR
};

// How many states there are, None included.
#define GLIMMER_BACK_STATE_ONE(name) +1
constexpr int kBackStateCount = 1 GLIMMER_BACK_STATES(GLIMMER_BACK_STATE_ONE);
#undef GLIMMER_BACK_STATE_ONE

// The state's text; "" for None.
std::string_view stateText(BackState state);
// The state a text names, or nothing for a text no state has.
std::optional<BackState> stateOf(std::string_view text);

}  // namespace glimmer
