#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/DocumentClass.h"
#include "game/app/GameContext.h"
#include "game/config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/HeadlessServices.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// The real game on the headless backend: virtual time, injected input, real
// stores in a data directory, recording services. Scenario tests and the
// script runner both drive it.
class HeadlessGame {
 public:
  struct Options {
    std::uint32_t seed = 1;
    std::filesystem::path dataDir;  // required: where the stores live
    double screenWidth = 800, screenHeight = 480, screenDpi = 240;
    Settings settings;
    std::vector<std::filesystem::path> artDirs;
    std::filesystem::path soundDir;
  };

  explicit HeadlessGame(Options options);
  ~HeadlessGame();

  // Puts the root on the stage: start-up runs and the opening sequence begins.
  void start();
  // Moves virtual time on, pumping web requests as the window's loop would.
  void wait(double ms);

  DocumentClass& root() { return *root_; }
  GameClass& game();

  // One line of state for scripts and tests (see the README's scenario runner).
  // Events and links are those since the previous dump.
  nlohmann::json dump();

  Options options;
  HeadlessBackend rt;
  HeadlessServices services;
  SymbolLibrary library;

 private:
  std::unique_ptr<GameContext> ctx_;
  std::shared_ptr<DocumentClass> root_;
  std::size_t eventsSeen_ = 0, linksSeen_ = 0;
};

// A store value as JSON: null, true/false, numbers, texts and nested arrays.
nlohmann::json toJson(const StoreValue& v);

}  // namespace glimmer
