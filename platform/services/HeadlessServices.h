#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/HeadlessAudioEngine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/net/ReachabilityMonitor.h"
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

// How a headless run meets the network.
struct HeadlessNet {
  // Scripted: reachability is what the run says (setNetwork) and no web
  // request leaves the run (each fails at the next poll). Real: requests go
  // out and reachability probes `probeUrl`, as in the window.
  bool real = false;
  HttpOptions http;
  std::string probeUrl;
};

// Every service for headless runs, on the backend's virtual clock. Stores
// are real SQLite files in `dataDir`; the network is scripted or real (see
// HeadlessNet; pump http.poll()); the rest record their calls and answer as
// scripted, e.g. setNetwork(false) for "net off" and games.signInSucceeds
// for "sign-in ok|fail".
class HeadlessServices {
 public:
  HeadlessServices(HeadlessBackend& rt, const std::filesystem::path& dataDir, HeadlessNet net = {});

  Services& services() { return view_; }
  bool realNetwork() const { return probe_ != nullptr; }
  // Network on or off for reachability, adverts and sign-in alike; the
  // scripted network only.
  void setNetwork(bool on) { reachability.setNetwork(on); }
  // Whether the network counts as reachable for the units that ask.
  bool networkOn() const { return probe_ ? probe_->available() : reachability.network(); }

  Stores stores;
  HttpClient http;
  ScriptedReachability reachability;  // the scripted network's
  HeadlessAudioEngine audio;
  RecordingLinkOpener links;
  RecordingAnalytics analytics;
  HeadlessAdverts adverts;
  HeadlessGamesService games;
  RecordingLocalNotifications notifications;
  HeadlessPushService push;
  HeadlessDevice device;

 private:
  static HttpOptions httpOptions(const HeadlessNet& net);

  std::unique_ptr<ReachabilityMonitor> probe_;  // the real network's
  Services view_;
};

}  // namespace glimmer
