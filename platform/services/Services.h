#pragma once

#include "platform/audio/AudioEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/services/Adverts.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/GamesService.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PushService.h"
#include "platform/store/Stores.h"

namespace glimmer {

// Every outside facility the game uses, as one object handed to it at
// start-up. The members refer to implementations owned by a DesktopServices
// or HeadlessServices, which outlive the game.
struct Services {
  Stores& stores;
  HttpClient& http;
  Reachability& reachability;
  AudioEngine& audio;
  LinkOpener& links;
  Analytics& analytics;
  Adverts& adverts;
  GamesService& games;
  LocalNotifications& notifications;
  PushService& push;
  Device& device;
};

}  // namespace glimmer
