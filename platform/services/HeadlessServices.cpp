#include "platform/services/HeadlessServices.h"

namespace glimmer {

HeadlessServices::HeadlessServices(HeadlessBackend& rt, const std::filesystem::path& dataDir,
                                   HttpOptions httpOptions)
    : stores(dataDir),
      http(httpOptions),
      reachability(rt.clock, true),
      audio(rt.clock),
      adverts(rt.clock, [this] { return reachability.network(); }),
      games(rt.clock),
      push(rt.clock),
      device(rt.app, *rt.stage),
      view_{stores,  http,  reachability,  audio, links, analytics,
            adverts, games, notifications, push,  device} {}

}  // namespace glimmer
