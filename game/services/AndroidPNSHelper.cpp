/*
 * Push events reach this code through the listeners that initPNS installs. A granted id passes a
 * once-a-run filter, is written to the push store and is then reported over HTTP, while badges
 * from notices and invocations both end in setBadge. The store is fetched anew for each use and
 * may be null; storing is then skipped and the stored values read as nothing.
 */
#include "game/services/AndroidPNSHelper.h"

#include <iostream>
#include <memory>

#include "game/config/Settings.h"
#include "game/services/RequestFailure.h"
#include "platform/log/Diagnostics.h"
#include "platform/net/UrlEncode.h"
#include "platform/net/WebAddress.h"

namespace glimmer {

namespace {

// A badge as text: texts as they are, numbers as written; anything else none.
std::string badgeText(const Json& data) {
  const Json* b = jsonMember(data, "badge");
  if (!b) return "";
  if (b->is_string()) return b->get<std::string>();
  if (b->is_number_integer()) return std::to_string(b->get<long long>());
  if (b->is_number()) return toJsonText(*b);
  return "";
}

}  // namespace

AndroidPNSHelper::AndroidPNSHelper(Parts parts) : parts_(std::move(parts)) {}

AndroidPNSHelper::~AndroidPNSHelper() {
  // Answers for a run that has ended must not reach the next one.
  for (auto id : inFlight_) parts_.http.cancel(id);
}

void AndroidPNSHelper::initPNS(const std::string& appID, const std::string& appVersion,
                               const std::string& environment) {
  applicationID = appID, applicationVersion = appVersion, applicationEnvironment = environment;
  auto& p = parts_;
  listeners_.emplace_back(p.app.addEventListener(events::kInvoke, [this](Event& e) {
    if (auto* invoke = dynamic_cast<InvokeEvent*>(&e)) onAppInvoke(*invoke);
  }));
  listeners_.emplace_back(p.push.addEventListener(events::kPushOpened, [this](Event& e) {
    if (auto* opened = dynamic_cast<PushOpenedEvent*>(&e)) onMessageReceived(opened->data);
  }));
  listeners_.emplace_back(
      p.push.addEventListener(events::kPushRegistrationGranted, [this](Event& e) {
        if (auto* granted = dynamic_cast<PushRegistrationEvent*>(&e))
          onPermissionGranted(granted->registrationId);
      }));
  // Registration comes last: the listeners must be in place to hear a grant, and the report it
  // leads to carries the three application fields set above.
  p.push.registerForPush(p.senderId);
}

void AndroidPNSHelper::onPermissionGranted(const std::string& regId) {
  if (regId.empty()) {
    diagnostic() << "push: the push service granted an empty registration id; not reported\n";
    return;
  }
  // Once a run for each id (see the class comment).
  if (!reportedThisRun_.insert(regId).second) return;
  // The id already counts as reported here, so a second grant of it in this run sends nothing,
  // even if the first report failed.
  registerDevice(regId);
}

void AndroidPNSHelper::registerDevice(const std::string& regId) {
  std::string url = parts_.addDeviceUrl + "?";
  url += "&registration_id=" + urlEncode(regId);
  // The report does not depend on the store: with none, or after a failed commit, the request
  // still goes.
  if (auto* s = store()) {
    s->set("regId", regId);
    if (auto r = s->commit(); !r)
      diagnostic() << "push: the push store was not written: " << r.error << "\n";
  }
  url += "&app_id=" + urlEncode(applicationID);
  url += "&app_version=" + urlEncode(applicationVersion);
  url += "&apns_env=" + urlEncode(applicationEnvironment);
  // Kept for a deployment that names its server; a placeholder host is asked nothing.
  if (!Settings::configuredUrl(url)) return;
  ++reportsSent_;
  // The callback needs the request's id, but getText returns it only after the callback has been
  // built. Both therefore share this cell, which holds 0 until the assignment, and the callback
  // counts on running after that.
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = parts_.http.getText(url, [this, id](const HttpResponse& r) {
    // An answered request leaves the list, so the destructor cancels only those still open.
    std::erase(inFlight_, *id);
    outcomes_.push_back(r.ok());
    // The answer is not read; a report that failed is made again at the next start.
    if (!r.ok() && worthReporting(r.error))
      diagnostic() << "push: registration report failed (" << requestFailure(r.status, r.error)
                   << "); it is sent again at the next start\n";
  });
  inFlight_.push_back(*id);
}

void AndroidPNSHelper::setBadge(const std::string& badgeStr) {
  auto* s = store();
  if (!s) return;
  s->set("badgeNumber", badgeStr);
  if (auto r = s->commit(); !r)
    diagnostic() << "push: the push store was not written: " << r.error << "\n";
}

void AndroidPNSHelper::onMessageReceived(const std::optional<Json>& data) {
  if (!data) return;
  // An empty text leaves the stored badge alone; a badge of 0 becomes "0", which is not empty and
  // is stored.
  if (auto badge = badgeText(*data); !badge.empty()) setBadge(badge);
}

bool AndroidPNSHelper::openableUrl(std::string_view url) {
  // The limit is inclusive and counts bytes: 2048 passes, 2049 does not.
  return url.size() <= kMaxOpenUrl && isWebAddress(url);
}

void AndroidPNSHelper::onAppInvoke(const InvokeEvent& e) {
  // Only the first argument is read; further ones are ignored.
  if (e.reason != "openUrl" || e.arguments.empty()) return;
  auto data = parseJson(e.arguments.front());
  if (!data || !data->is_object()) {
    diagnostic() << "push: an openUrl invocation without a JSON object; ignored\n";
    return;
  }
  // The badge is stored before the address is looked at, so it is kept even when the address is
  // then refused.
  if (auto badge = badgeText(*data); !badge.empty()) setBadge(badge);
  const Json* open = jsonMember(*data, "open_url");
  if (!open) return;
  if (!open->is_string()) {
    diagnostic() << "push: open_url is not a text; ignored\n";
    return;
  }
  const auto& url = open->get_ref<const std::string&>();
  if (url.empty()) return;
  if (!openableUrl(url)) {
    // The line gives the length of the refused address, not its text.
    diagnostic() << "push: open_url ignored: not a plain http or https address of at most "
                 << kMaxOpenUrl << " bytes without control characters (" << url.size()
                 << " bytes)\n";
    return;
  }
  parts_.links.open(url);
}

std::optional<std::string> AndroidPNSHelper::storedRegId() const {
  auto* s = store();
  // No store and no stored key both come out as nothing.
  auto v = s ? s->get("regId") : std::nullopt;
  return v ? v->asText() : std::nullopt;
}

std::optional<std::string> AndroidPNSHelper::storedBadge() const {
  auto* s = store();
  auto v = s ? s->get("badgeNumber") : std::nullopt;
  return v ? v->asText() : std::nullopt;
}

}  // namespace glimmer
