// glimmerlot: the game in a window.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ArtPaths.h"
#include "FirstScreenAhead.h"
#include "WindowGame.h"
#include "game/config/Settings.h"
#include "game/rules/Design.h"
#include "platform/log/Diagnostics.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DirectoryLock.h"
#include "platform/store/StoresAhead.h"

namespace {

// Tells the player plainly, on stderr and in a message box, why the game stops.
void refuse(const std::string& why) {
  glimmer::diagnostic() << why << "\n";
  std::string text = why + "\n\nClose the other copy of Glimmerlot, then start it again.";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmerlot is already running", text.c_str(),
                           nullptr);
}

int play(glimmer::SdlBackend& backend, glimmer::SymbolLibrary library,
         const glimmer::GameData& data, const glimmer::Settings& settings,
         const std::filesystem::path& dataDir, std::shared_ptr<glimmer::StoresAhead> stores,
         glimmer::FirstScreenAhead& firstScreen) {
  // The game is made while the first screen is still being drawn.
  glimmer::WindowGame game(backend, std::move(library), data, settings, dataDir,
                           static_cast<std::uint32_t>(std::random_device{}()), std::move(stores));
  firstScreen.handTo(backend.stageRenderer());
  return backend.run();
}

}  // namespace

int main(int argc, char** argv) {
  glimmer::WindowGame::prepareProcess();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto cl = glimmer::parseCommandLine(args, "glimmerlot", GLIMMERLOT_VERSION);
  if (cl.exitCode) {
    std::cout << cl.out;
    std::cerr << cl.err;
    return *cl.exitCode;
  }
  // Everything that can stop the start is checked before a window opens.
  std::string error;
  auto data = glimmer::findGameData(glimmer::DataNeeds::ArtAndSounds, error);
  if (!data) {
    glimmer::diagnostic() << error << "\n";
    return 1;
  }
  glimmer::Settings settings;
  if (!cl.options.settingsFile.empty()) {
    auto s = glimmer::Settings::fromFile(cl.options.settingsFile, error);
    if (!s) {
      glimmer::diagnostic() << error << "\n";
      return 2;
    }
    settings = *s;
  }
  glimmer::DataDirectory where;
  if (!cl.options.dataDir.empty()) where.override = cl.options.dataDir;
  auto dataDir = where.resolve(error);
  if (!dataDir) {
    glimmer::diagnostic() << error << "\n";
    return 1;
  }
  // Two copies on one save would each rewrite it from their own memory; the
  // second touches nothing (not even the window's file) and stops.
  glimmer::DirectoryLock lock(*dataDir);
  if (lock.status() == glimmer::DirectoryLock::Status::Busy) {
    refuse(lock.error());
    return 1;
  }
  if (lock.status() == glimmer::DirectoryLock::Status::Unavailable)
    glimmer::diagnostic() << lock.error() << "; playing without a lock\n";
  // The saved game is opened, and the first screen drawn, while the window
  // opens: a first start makes the save's files, with the disk syncs that takes.
  // SDL's D-Bus start forks, so it goes first, before those threads exist.
  glimmer::SdlBackend::startBeforeThreads();
  auto stores = std::make_shared<glimmer::StoresAhead>(*dataDir, glimmer::WindowGame::storeNames());
  // The window's size and full-screen state, kept apart from the saved game.
  cl.options.stateFile = (*dataDir / "window.json").string();
  cl.options.iconFile = data->icon.string();

  glimmer::SymbolLibrary library(data->art);
  // Its pixels are kept in the data directory: a later start reads them back.
  glimmer::FirstScreenAhead firstScreen(library, glimmer::WindowGame::kFirstScreen,
                                        glimmer::SdlBackend::expectedOutputSize(cl.options),
                                        *dataDir / glimmer::WindowGame::kFirstScreenPixels,
                                        glimmer::WindowGame::kMarginArt);
  glimmer::SdlBackend backend(cl.options);
  if (!backend.ok()) {
    glimmer::diagnostic() << backend.error() << "\n";
    return 1;
  }
  firstScreen.waitForLibrary();
  // The first screen shows before the game behind it is built.
  firstScreen.showOn(backend, {glimmer::design::kCentreX, glimmer::design::kCentreY});
  try {
    return play(backend, std::move(library), *data, settings, *dataDir, std::move(stores),
                firstScreen);
  } catch (const std::exception& e) {
    // Broken art or a missing child: a fault of the build, reported plainly.
    glimmer::diagnostic() << e.what() << "\n";
    return 1;
  }
}
