#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/LiveInRun.h"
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
// server. One a run, made by the run with the platform's parts and let go
// with it; `ads()` reaches the live one.
class AdHelper : public LiveInRun<AdHelper> {
 public:
  static constexpr const char* ALIGN_TOP = "ALIGN_TOP";
  static constexpr const char* ALIGN_BOTTOM = "ALIGN_BOTTOM";
  static constexpr const char* ALIGN_LEFT = "ALIGN_LEFT";
  static constexpr const char* ALIGN_RIGHT = "ALIGN_RIGHT";
  static constexpr const char* ALIGN_CENTER = "ALIGN_CENTER";

  AdHelper(Adverts& adverts, HttpClient& http, Application& app);
  // Hides the banner and cancels what is still asked of the network.
  ~AdHelper();

  // Creates the banner on `stageRef` (nothing without one), placed by the
  // alignment and placed again whenever an advert has loaded.
  void createBanner(const std::shared_ptr<Stage>& stageRef, const std::string& adUnitID,
                    BannerSize adSize, const std::string& vAlignPosition = ALIGN_TOP,
                    const std::string& hAlignPosition = ALIGN_CENTER);
  // Creates the interstitial and asks the configuration server, once, how
  // often it is shown and which promo the result screens carry.
  void createInterstitial(const std::string& adUnitID, const std::string& freqURL);
  void loadBanner();
  void showBanner();
  void hideBanner();
  // Places the banner in screen pixels: top (or bottom) edge, then left,
  // right or centred; the size is set back to the creative's.
  void alignBanner(const std::string& vAlignPosition, const std::string& hAlignPosition);
  // Whether the banner is up, for the scenario runner.
  bool bannerShown();

  // Counts one result screen: the interstitial loads at the (n-1)-th and
  // shows, when ready, at the n-th, and the count starts again.
  void checkInterstitial();

  // The in-game promo: a new display object of the arrived picture for each
  // caller, or null while there is none; the link its tap opens.
  std::shared_ptr<DisplayObject> getPromoImage();
  std::string getPromoLink() { return ingame_promo_link; }
  // Campaign name sent with "Promo Clicked".
  std::string ingame_promo_campaign() { return campaign_; }
  // Records a promo as the configuration would once its picture has
  // arrived; an empty picture maker clears the picture.
  void setPromo(std::function<std::shared_ptr<DisplayObject>()> picture, std::string link,
                std::string campaign);

  // Reads an advert-configuration answer into the frequency and the promo
  // (the picture fetch starts here when the promo names one).
  void readConfiguration(const std::optional<Json>& doc);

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
  Report report();
  // Result screens counted since install.
  int interstitialChecks() { return resultScreens_; }

  // Fields as the rest of the game reads them.
  bool bannerHidden = false;
  bool bannerShowStatus = false;
  std::string ingame_promo_img;
  std::string ingame_promo_link;

 private:
  void fetchPromoPicture();
  void onBackground();
  void onForeground();
  void loadInterstitial();
  // After the configuration: a count that ran ahead of it comes back in reach.
  void catchUpWithTheFrequency();

  Adverts& adverts_;
  HttpClient& http_;
  Application& app_;
  std::shared_ptr<BannerAd> _banner;
  std::shared_ptr<InterstitialAd> _interstitial;
  std::weak_ptr<Stage> _stage;
  std::string _vAlign, _hAlign;
  int _interstitialCount = 0;
  // 0 until the configuration has come; nothing for a value no count matches.
  std::optional<double> _interstitialFrequency = 0.0;
  std::string campaign_;
  std::function<std::shared_ptr<DisplayObject>()> promoPicture_;
  std::optional<HttpClient::RequestId> configRequest_, pictureRequest_;
  bool configured_ = false;
  int resultScreens_ = 0, loadsAsked_ = 0, shown_ = 0, missed_ = 0;
  std::vector<ScopedListener> listeners_;
};

// The adverts of the run in progress.
inline AdHelper& ads() {
  return AdHelper::live();
}

}  // namespace glimmer
