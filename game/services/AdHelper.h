#pragma once

#include <memory>
#include <string>

#include "platform/services/Adverts.h"

namespace glimmer {

// The game's side of the advertising service: one banner and one
// interstitial unit. Scheduling of interstitials and the promo come later;
// for now the banner is created, loaded, shown and hidden.
class AdHelper {
 public:
  static void install(Adverts& adverts);
  static void uninstall();

  static void createBanner(const std::string& unitId, BannerSize size, const std::string& vAlign,
                           const std::string& hAlign);
  static void createInterstitial(const std::string& unitId, const std::string& freqURL);
  static void loadBanner();
  static void showBanner();
  static void hideBanner();
  // Whether the banner is up, for the scenario runner.
  static bool bannerShown();

 private:
  static inline Adverts* adverts_ = nullptr;
  static inline std::shared_ptr<BannerAd> banner_;
  static inline std::shared_ptr<InterstitialAd> interstitial_;
};

}  // namespace glimmer
