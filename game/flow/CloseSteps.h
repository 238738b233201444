#pragma once

#include <optional>
#include <vector>

#include "game/rules/BackState.h"

namespace glimmer {

class GameClass;

// What closing a screen shows again, by the state its opener left: the
// first row whose state is in force sets the next state (or keeps it),
// raises a request and runs a routine, each where given.
struct CloseStep {
  BackState found;
  std::optional<BackState> set = std::nullopt;
  const char* request = nullptr;
  void (GameClass::*then)() = nullptr;
};
using CloseSteps = std::vector<CloseStep>;

void follow(GameClass& g, const CloseSteps& steps);

}  // namespace glimmer
