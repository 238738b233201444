#pragma once

#include <filesystem>

#include "platform/audio/HeadlessAudioEngine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/net/ScriptedReachability.h"
#include "platform/services/HeadlessAdverts.h"
#include "platform/services/HeadlessDevice.h"
#include "platform/services/HeadlessGamesService.h"
#include "platform/services/HeadlessPushService.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingLinkOpener.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/services/Services.h"

namespace glimmer {

// Every service for headless runs, on the backend's virtual clock. Stores
// are real SQLite files in `dataDir` and web requests real requests (pump
// http.poll()); the rest record their calls and answer as scripted, e.g.
// setNetwork(false) for "net off" and games.signInSucceeds for "sign-in ok|fail".
class HeadlessServices {
 public:
  HeadlessServices(HeadlessBackend& rt, const std::filesystem::path& dataDir,
                   HttpOptions httpOptions = {});

  Services& services() { return view_; }
  // Network on or off for reachability, adverts and sign-in alike.
  void setNetwork(bool on) { reachability.setNetwork(on); }

  Stores stores;
  HttpClient http;
  ScriptedReachability reachability;
  HeadlessAudioEngine audio;
  RecordingLinkOpener links;
  RecordingAnalytics analytics;
  HeadlessAdverts adverts;
  HeadlessGamesService games;
  RecordingLocalNotifications notifications;
  HeadlessPushService push;
  HeadlessDevice device;

 private:
  Services view_;
};

}  // namespace glimmer
