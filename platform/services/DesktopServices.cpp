/*
 * Builds the desktop services and binds them into the view that the game receives.
 */
#include "platform/services/DesktopServices.h"

namespace glimmer {

// Members are built in the header's order, so http and reachability exist before their users. The
// adverts and games callbacks capture this and ask reachability at each call, so the object must
// stay at its address.
DesktopServices::DesktopServices(Clock& clock, TaskQueue& tasks, Application& app, Stage& stage,
                                 DesktopServicesConfig config)
    : stores(config.dataDir),
      http(config.http),
      reachability(clock, http, config.reachabilityProbeUrl),
      audio(tasks),
      links(),
      analytics(config.dataDir),
      adverts(clock, app, config.overlay, [this] { return reachability.available(); }),
      games(clock, config.dataDir, config.overlay, [this] { return reachability.available(); }),
      notifications(config.dataDir),
      push(clock, config.dataDir),
      device(app, stage, config.window),
      view_{stores,  http,  reachability,  audio, links, analytics,
            adverts, games, notifications, push,  device} {
  stores.useAhead(std::move(config.storesAhead));
}

}  // namespace glimmer
