#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/input/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/services/Adverts.h"

namespace glimmer {

// The game's adverts: one banner at the top of the screen, shown from the
// chapter screen on, and one interstitial after every n-th result screen,
// where n and the in-game promo come from the maker's advert-configuration
// server. Class-level state only, as the rest of the game expects.
class AdHelper {
 public:
  static constexpr const char* ALIGN_TOP = "ALIGN_TOP";
  static constexpr const char* ALIGN_BOTTOM = "ALIGN_BOTTOM";
  static constexpr const char* ALIGN_LEFT = "ALIGN_LEFT";
  static constexpr const char* ALIGN_RIGHT = "ALIGN_RIGHT";
  static constexpr const char* ALIGN_CENTER = "ALIGN_CENTER";

  // Hands over the platform's parts for this run and puts every field back
  // to its value at launch; uninstall lets them go.
  static void install(Adverts& adverts, HttpClient& http, Application& app);
  static void uninstall();

  // Creates the banner on `stageRef` (nothing without one), placed by the
  // alignment and placed again whenever an advert has loaded.
  static void createBanner(const std::shared_ptr<Stage>& stageRef, const std::string& adUnitID,
                           BannerSize adSize, const std::string& vAlignPosition = ALIGN_TOP,
                           const std::string& hAlignPosition = ALIGN_CENTER);
  // Creates the interstitial and asks the configuration server, once, how
  // often it is shown and which promo the result screens carry.
  static void createInterstitial(const std::string& adUnitID, const std::string& freqURL);
  static void loadBanner();
  static void showBanner();
  static void hideBanner();
  // Places the banner in screen pixels: top (or bottom) edge, then left,
  // right or centred; the size is set back to the creative's.
  static void alignBanner(const std::string& vAlignPosition, const std::string& hAlignPosition);
  // Whether the banner is up, for the scenario runner.
  static bool bannerShown();

  // Counts one result screen: the interstitial loads at the (n-1)-th and
  // shows, when ready, at the n-th, and the count starts again.
  static void checkInterstitial();

  // The in-game promo: a new display object of the arrived picture for each
  // caller, or null while there is none; the link its tap opens.
  static std::shared_ptr<DisplayObject> getPromoImage();
  static std::string getPromoLink() { return ingame_promo_link; }
  // Campaign name sent with "Promo Clicked".
  static std::string ingame_promo_campaign() { return campaign_; }
  // Records a promo as the configuration would once its picture has
  // arrived; an empty picture maker clears the picture.
  static void setPromo(std::function<std::shared_ptr<DisplayObject>()> picture, std::string link,
                       std::string campaign);

  // Reads an advert-configuration answer into the frequency and the promo
  // (the picture fetch starts here when the promo names one).
  static void readConfiguration(const std::optional<Json>& doc);

  // What the scenario runner and tests look at.
  struct Report {
    std::optional<double> frequency;            // nothing when it can never match a count
    int count = 0;                              // result screens since the last show attempt
    int resultScreens = 0;                      // every result screen counted in this run
    int loadsAsked = 0, shown = 0, missed = 0;  // missed: due but not ready
    bool configured = false;                    // an answer to the configuration request came
    std::string promoImage, promoLink, promoCampaign;
    bool promoPicture = false;  // the promo's picture has arrived
  };
  static Report report();
  // Result screens counted since install.
  static int interstitialChecks() { return resultScreens_; }

  // Fields as the rest of the game reads them.
  static inline bool bannerHidden = false;
  static inline bool bannerShowStatus = false;
  static inline std::string ingame_promo_img;
  static inline std::string ingame_promo_link;

 private:
  static void fetchPromoPicture();
  static void onBackground();
  static void onForeground();
  static void resetFields();
  static void loadInterstitial();
  // After the configuration: a count that ran ahead of it comes back in reach.
  static void catchUpWithTheFrequency();

  static inline Adverts* adverts_ = nullptr;
  static inline HttpClient* http_ = nullptr;
  static inline Application* app_ = nullptr;
  static inline std::shared_ptr<BannerAd> _banner;
  static inline std::shared_ptr<InterstitialAd> _interstitial;
  static inline std::weak_ptr<Stage> _stage;
  static inline std::string _vAlign, _hAlign;
  static inline int _interstitialCount = 0;
  // 0 until the configuration has come; nothing for a value no count matches.
  static inline std::optional<double> _interstitialFrequency = 0.0;
  static inline std::string campaign_;
  static inline std::function<std::shared_ptr<DisplayObject>()> promoPicture_;
  static inline std::optional<HttpClient::RequestId> configRequest_, pictureRequest_;
  static inline bool configured_ = false;
  static inline int resultScreens_ = 0, loadsAsked_ = 0, shown_ = 0, missed_ = 0;
  static inline std::vector<ScopedListener> listeners_;
};

}  // namespace glimmer
