#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SdlAudioEngine.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/Application.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/services/DesktopAdverts.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/DesktopGamesService.h"
#include "platform/services/DesktopLinkOpener.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/DesktopPushService.h"
#include "platform/services/Services.h"
#include "platform/time/TaskQueue.h"

namespace glimmer {

// What the window app knows that the desktop services need.
struct DesktopServicesConfig {
  std::filesystem::path dataDir;             // from DataDirectory::resolve
  std::string reachabilityProbeUrl;          // a deployment setting
  std::shared_ptr<Container> overlay;        // above the game, for house adverts and lists
  SDL_Window* window = nullptr;              // the game's window, if open yet
  HttpOptions http;                          // limits of every web request
  std::shared_ptr<StoresAhead> storesAhead;  // stores the program began opening, if any
};

// The desktop implementation of every service, owned in one place. The
// window loop must call http.poll() each frame and drain the task queue.
class DesktopServices {
 public:
  DesktopServices(Clock& clock, TaskQueue& tasks, Application& app, Stage& stage,
                  DesktopServicesConfig config);

  Services& services() { return view_; }

  Stores stores;
  HttpClient http;
  ReachabilityMonitor reachability;
  SdlAudioEngine audio;
  DesktopLinkOpener links;
  DesktopAnalytics analytics;
  DesktopAdverts adverts;
  DesktopGamesService games;
  DesktopLocalNotifications notifications;
  DesktopPushService push;
  DesktopDevice device;

 private:
  Services view_;
};

}  // namespace glimmer
