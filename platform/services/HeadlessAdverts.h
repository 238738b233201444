#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Adverts.h"
#include "platform/time/Clock.h"

namespace glimmer {

class Application;

// Adverts for headless runs. Every call is logged as a line ("banner.load
// <unit>"); a load answers after `loadDelayMs` on the clock, with success
// when the network is on and `fill` is set. Tests tap and close the units
// through the unit objects themselves.
class HeadlessAdverts : public Adverts {
 public:
  HeadlessAdverts(Clock& clock, Application& app, std::function<bool()> networkAvailable)
      : clock_(clock), app_(app), network_(std::move(networkAvailable)) {}

  std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;

  bool fill = true;
  double loadDelayMs = 100;
  std::vector<std::string> log;
  // The units made so far, newest last.
  std::vector<std::weak_ptr<BannerAd>> banners;
  std::vector<std::weak_ptr<InterstitialAd>> interstitials;

  // Sends "bannerTapped" from the newest banner that is shown; false if none is.
  bool tapBanner();
  // Closes the interstitial on show, if any; false if none shows. The back
  // key does the same while one shows, as a phone's does.
  bool closeInterstitial();

  // Internal: shared by the units.
  Clock& clock() { return clock_; }
  Application& app() { return app_; }
  bool loadSucceeds() const { return fill && network_ && network_(); }

 private:
  Clock& clock_;
  Application& app_;
  std::function<bool()> network_;
};

}  // namespace glimmer
