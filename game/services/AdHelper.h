#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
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

  // Counts a result screen toward the interstitial advert. Only the count is
  // kept for now; when to show the interstitial comes with its scheduling.
  static void checkInterstitial();
  // Result screens counted since install.
  static int interstitialChecks() { return interstitialChecks_; }

  // The in-game promo: a new copy of its loaded picture for each caller, or
  // null while none is loaded; its link and its campaign name.
  static std::shared_ptr<DisplayObject> getPromoImage();
  static std::string getPromoLink() { return promoLink_; }
  static std::string ingame_promo_campaign() { return promoCampaign_; }
  // Records a loaded promo (the advert configuration will call it); an empty
  // picture maker clears it.
  static void setPromo(std::function<std::shared_ptr<DisplayObject>()> picture, std::string link,
                       std::string campaign);

 private:
  static inline Adverts* adverts_ = nullptr;
  static inline std::shared_ptr<BannerAd> banner_;
  static inline std::shared_ptr<InterstitialAd> interstitial_;
  static inline int interstitialChecks_ = 0;
  static inline std::function<std::shared_ptr<DisplayObject>()> promoPicture_;
  static inline std::string promoLink_, promoCampaign_;
};

}  // namespace glimmer
