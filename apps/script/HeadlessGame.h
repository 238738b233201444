#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/app/DocumentClass.h"
#include "game/app/GameRun.h"
#include "game/config/Settings.h"
#include "game/state/GameContext.h"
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
    // Real web requests and reachability (probing the settings' probe
    // address) instead of the scripted network, where no request leaves.
    bool realNetwork = false;
  };

  explicit HeadlessGame(Options options);
  ~HeadlessGame();

  // Puts the root on the stage: start-up runs and the opening sequence begins.
  void start();
  // Moves virtual time on, pumping web requests as the window's loop would.
  // On the real network virtual time keeps pace with real time while a
  // request is in flight, so answers arrive when they would in play; with
  // nothing in flight it runs ahead freely.
  void wait(double ms);
  // The longest single pump of web requests so far, in real milliseconds:
  // what a frame of the window would spend on the network.
  double longestPollMs() const { return longestPollMs_; }

  DocumentClass& root() { return *root_; }
  GameClass& game();

  // Whether a result screen on show carries the promo picture.
  bool promoOnShow() const;

  // One line of state for scripts and tests (see the README's scenario runner).
  // Events and links are those since the previous dump.
  nlohmann::json dump();
  // The dump's "save": {"durable", "error"}, with every write settled.
  nlohmann::json saveState();

  Options options;
  HeadlessBackend rt;
  HeadlessServices services;
  SymbolLibrary library;

 private:
  std::unique_ptr<GameContext> ctx_;
  std::unique_ptr<GameRun> run_;
  std::shared_ptr<DocumentClass> root_;  // the run's root
  void poll();

  std::size_t eventsSeen_ = 0, linksSeen_ = 0;
  double longestPollMs_ = 0;
};

// A store value as JSON: null, true/false, numbers, texts and nested arrays.
nlohmann::json toJson(const StoreValue& v);

}  // namespace glimmer
