/*
 * Assembles the headless services around the backend's clock, application and stage, and picks the
 * scripted or the probing reachability for the view.
 */
#include "platform/services/HeadlessServices.h"

namespace glimmer {

HttpOptions HeadlessServices::httpOptions(const HeadlessNet& net) {
  HttpOptions o = net.http;
  // With real false the result is offline whatever the caller set; with real true the caller's own
  // offline setting stands.
  o.offline = o.offline || !net.real;
  return o;
}

// The adverts callback reads probe_, which is built later, so it must not be called during
// construction. view_ comes last because it binds to the chosen reachability.
HeadlessServices::HeadlessServices(HeadlessBackend& rt, const std::filesystem::path& dataDir,
                                   HeadlessNet net)
    : stores(dataDir),
      http(httpOptions(net)),
      reachability(rt.clock, true),
      audio(rt.clock),
      adverts(rt.clock, rt.app, [this] { return networkOn(); }),
      games(rt.clock),
      push(rt.clock),
      device(rt.app, *rt.stage),
      probe_(net.real ? std::make_unique<ReachabilityMonitor>(rt.clock, http, net.probeUrl)
                      : nullptr),
      view_{stores,
            http,
            probe_ ? static_cast<Reachability&>(*probe_) : static_cast<Reachability&>(reachability),
            audio,
            links,
            analytics,
            adverts,
            games,
            notifications,
            push,
            device} {}

}  // namespace glimmer
