#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/input/TouchInput.h"
#include "platform/services/Services.h"
#include "platform/symbols/SymbolLibrary.h"
#include "platform/time/Clock.h"

namespace glimmer {

struct Settings;

// Everything the game takes from its platform, handed to the root once by the
// program that runs it (the window or the headless runner).
struct GameContext {
  Clock& clock;
  std::shared_ptr<Stage> stage;
  Application& app;
  TouchInput& touch;
  const SymbolLibrary& library;
  Services& services;
  const Settings& settings;
  std::uint32_t seed = 1;
};

}  // namespace glimmer
