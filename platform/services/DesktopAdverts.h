#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/services/Adverts.h"
#include "platform/time/Clock.h"

namespace glimmer {

class Application;

// House adverts drawn by the runtime itself on an overlay that lies above
// the game: a slim banner strip and a full-screen panel with a close
// button. A unit loads after a short delay when the network is reachable
// and fails to load when it is not.
class DesktopAdverts : public Adverts {
 public:
  static constexpr double kLoadDelayMs = 700;

  DesktopAdverts(Clock& clock, Application& app, std::shared_ptr<Container> overlay,
                 std::function<bool()> networkAvailable)
      : clock_(clock),
        app_(app),
        overlay_(std::move(overlay)),
        network_(std::move(networkAvailable)) {}

  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;

 private:
  Clock& clock_;
  Application& app_;
  std::shared_ptr<Container> overlay_;
  std::function<bool()> network_;
};

}  // namespace glimmer
