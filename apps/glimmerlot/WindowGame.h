#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArtPaths.h"
#include "game/app/DocumentClass.h"
#include "game/app/GameRun.h"
#include "game/config/Settings.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DesktopServices.h"
#include "platform/symbols/SymbolLibrary.h"

namespace glimmer {

// The game as the window program assembles it: the symbol library, the
// desktop services, the sounds and the root on the backend's stage. The
// benchmarks build it the same way, so what they time is what the player runs.
class WindowGame {
 public:
  // `library` holds the game's symbols (its directories those of `data`).
  // `storesAhead`, if given, holds the game's stores being opened meanwhile.
  WindowGame(SdlBackend& backend, SymbolLibrary library, const GameData& data,
             const Settings& settings, const std::filesystem::path& dataDir, std::uint32_t seed,
             std::shared_ptr<StoresAhead> storesAhead = nullptr);
  // Takes the game off the stage and lets the services go, in that order.
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Settings of the process the game runs best under; called once, first thing.
  static void prepareProcess();
  // The stores the game opens as it starts, so a program can open them ahead.
  static std::vector<std::string> storeNames() {
    return {DocumentClass::kSaveStoreName, DocumentClass::kPushStoreName};
  }
  // The symbol the game shows first.
  static constexpr const char* kFirstScreen = "Teaser";
  // The file in the data directory that keeps its pixels between starts.
  static constexpr const char* kFirstScreenPixels = "first-screen.pixels";
  // The symbol beside the stage on a screen of another shape.
  static constexpr const char* kMarginArt = "sceneBackdrop";

  DocumentClass& root() { return *root_; }
  DesktopServices& services() { return *desktop_; }

 private:
  SdlBackend& backend_;
  SymbolLibrary library_;
  std::shared_ptr<MovieClip> overlay_;
  std::unique_ptr<DesktopServices> desktop_;
  std::unique_ptr<GameContext> context_;
  std::unique_ptr<GameRun> run_;
  std::shared_ptr<DocumentClass> root_;  // the run's root
};

}  // namespace glimmer
