#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/LiveInRun.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PushService.h"
#include "platform/store/KeyValueStore.h"

namespace glimmer {

// Push registration: registers the device with the push service, reports the
// registration id it grants to the maker's push server, keeps the badge that
// comes with a notification, and opens the address an invocation carries.
//
// Every id granted is reported once in each run, whatever the store holds:
// `regId` is written before the request goes and the answer is never read,
// so the store cannot tell whether the server has the id. Reporting at every
// start means a report that failed is made again at the next one, and no id
// is ever lost; it costs one small request a start.
class AndroidPNSHelper : public LiveInRun<AndroidPNSHelper> {
 public:
  // What the helper takes from the platform for this run.
  struct Parts {
    PushService& push;
    HttpClient& http;
    Application& app;
    LinkOpener& links;
    // The push store "gcmSO", opened by the root once start-up has come that far.
    std::function<KeyValueStore*()> store;
    std::string senderId;      // GOOGLE_PROJECT_ID
    std::string addDeviceUrl;  // ADD_DEVICE_URL
  };

  // The helper of the run in progress.
  static AndroidPNSHelper& getInstance() { return live(); }
  explicit AndroidPNSHelper(Parts parts);
  // Cancels the reports still in flight.
  ~AndroidPNSHelper();

  // Keeps the game's id, version and environment, listens for invocations
  // and push notices, and registers under the sender number.
  void initPNS(const std::string& appID, const std::string& appVersion,
               const std::string& environment);
  // Stores the badge text in the push store.
  void setBadge(const std::string& badgeStr);
  // Reports one registration id to the maker's server, storing it first.
  void registerDevice(const std::string& regId);

  // Whether an address from outside may be opened: a web address of at
  // most kMaxOpenUrl bytes.
  static bool openableUrl(std::string_view url);
  static constexpr std::size_t kMaxOpenUrl = 2048;

  std::string applicationID, applicationVersion, applicationEnvironment;

  // Reports sent in this run, and how the answered ones went (true: 2xx).
  int reportsSent() const { return reportsSent_; }
  const std::vector<bool>& reportOutcomes() const { return outcomes_; }
  // The stored `regId` and `badgeNumber`, if any.
  std::optional<std::string> storedRegId() const;
  std::optional<std::string> storedBadge() const;

 private:
  void onPermissionGranted(const std::string& regId);
  void onMessageReceived(const std::optional<Json>& data);
  void onAppInvoke(const InvokeEvent& e);
  KeyValueStore* store() const { return parts_.store ? parts_.store() : nullptr; }

  Parts parts_;
  std::vector<ScopedListener> listeners_;
  std::set<std::string> reportedThisRun_;
  std::vector<HttpClient::RequestId> inFlight_;
  int reportsSent_ = 0;
  std::vector<bool> outcomes_;
};

}  // namespace glimmer
