// glimmerlot: the game in a window.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "ArtPaths.h"
#include "game/app/DocumentClass.h"
#include "game/assets/SoundManager.h"
#include "game/config/Settings.h"
#include "game/services/AdHelper.h"
#include "game/services/AndroidPNSHelper.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/DesktopServices.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DirectoryLock.h"

namespace {

// Tells the player plainly, on stderr and in the window, why the game stops.
void refuse(glimmer::SdlBackend& backend, const std::string& why) {
  std::cerr << "glimmerlot: " << why << "\n";
  std::string text = why + "\n\nClose the other copy of Glimmerlot, then start it again.";
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmerlot is already running", text.c_str(),
                           backend.window());
}

int play(glimmer::SdlBackend& backend, const glimmer::WindowOptions& options) {
  using namespace glimmer;
  Settings settings;
  if (!options.settingsFile.empty()) {
    std::string error;
    auto s = Settings::fromFile(options.settingsFile, error);
    if (!s) {
      std::cerr << "glimmerlot: " << error << "\n";
      return 2;
    }
    settings = *s;
  }
  DataDirectory where;
  if (!options.dataDir.empty()) where.override = options.dataDir;
  std::string error;
  auto dataDir = where.resolve(error);
  if (!dataDir) {
    std::cerr << "glimmerlot: no data directory: " << error << "\n";
    return 1;
  }
  // Two copies on one save would each rewrite it from their own memory; the
  // second touches nothing and stops.
  DirectoryLock lock(*dataDir);
  if (lock.status() == DirectoryLock::Status::Busy) {
    refuse(backend, lock.error());
    return 1;
  }
  if (lock.status() == DirectoryLock::Status::Unavailable)
    std::cerr << "glimmerlot: " << lock.error() << "; playing without a lock\n";

  SymbolLibrary library(artDirectories());
  // House adverts and the games service's lists lie above the game.
  auto overlay = std::make_shared<MovieClip>();
  overlay->name = "services";
  DesktopServices desktop(backend.clock, backend.tasks, backend.app, *backend.stage,
                          {*dataDir, settings.reachabilityProbeUrl, overlay, backend.window()});
  backend.addFrameHook([&desktop] { desktop.http.poll(0); });
  SoundManager::install(desktop.audio, GLIMMERLOT_SOUND_DIR);

  GameContext context{backend.clock,   backend.stage, backend.app, backend.touch,
                      library,         desktop.services(), settings,
                      static_cast<std::uint32_t>(std::random_device{}())};
  auto root = std::make_shared<DocumentClass>(context);
  backend.stage->addChild(root);
  backend.stage->addChild(overlay);
  int status = backend.run();
  backend.stage->removeChildren();
  root.reset();
  SoundManager::uninstall();
  AdHelper::uninstall();
  AndroidPNSHelper::uninstall();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto cl = glimmer::parseCommandLine(args, "glimmerlot", GLIMMERLOT_VERSION);
  if (cl.exitCode) {
    std::cout << cl.out;
    std::cerr << cl.err;
    return *cl.exitCode;
  }
  glimmer::SdlBackend backend(cl.options);
  if (!backend.ok()) {
    std::cerr << "glimmerlot: " << backend.error() << "\n";
    return 1;
  }
  try {
    return play(backend, cl.options);
  } catch (const std::exception& e) {
    // Broken art or a missing child: a fault of the build, reported plainly.
    std::cerr << "glimmerlot: " << e.what() << "\n";
    return 1;
  }
}
