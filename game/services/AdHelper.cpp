#include "game/services/AdHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

#include "game/config/Settings.h"
#include "game/services/RequestFailure.h"
#include "platform/display/Graphic.h"
#include "platform/display/PictureArt.h"
#include "platform/log/Diagnostics.h"
#include "platform/net/Json.h"

namespace glimmer {

namespace {

// The frequency an answer gives: a number, or a text that holds one and
// nothing else; anything else can match no count.
std::optional<double> frequencyOf(const Json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) return std::nullopt;
  std::string_view text = value->get_ref<const std::string&>();
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The promo picture's largest size in design units: the room left of the
// result panel, below the coin counter.
constexpr double kPromoMaxWidth = 220, kPromoMaxHeight = 300;

// A promo field as text; a value of another kind counts as empty.
std::string promoText(const Json& promo, std::string_view key) {
  return jsonText(promo, key).value_or("");
}

}  // namespace

AdHelper::AdHelper(Adverts& adverts, HttpClient& http, Application& app)
    : adverts_(adverts), http_(http), app_(app) {}

AdHelper::~AdHelper() {
  if (_banner) _banner->hide();
  // Answers for a run that has ended must not reach the next one.
  if (configRequest_) http_.cancel(*configRequest_);
  if (pictureRequest_) http_.cancel(*pictureRequest_);
}

void AdHelper::createBanner(const std::shared_ptr<Stage>& stageRef, const std::string& adUnitID,
                            BannerSize adSize, const std::string& vAlignPosition,
                            const std::string& hAlignPosition) {
  if (!stageRef) return;
  _stage = stageRef;
  _banner = adverts_.createBanner(adUnitID, adSize);
  listeners_.emplace_back(_banner->addEventListener(
      events::kBannerLoaded, [this](Event&) { alignBanner(_vAlign, _hAlign); }));
  listeners_.emplace_back(
      app_.addEventListener(events::kDeactivate, [this](Event&) { onBackground(); }));
  listeners_.emplace_back(
      app_.addEventListener(events::kActivate, [this](Event&) { onForeground(); }));
  alignBanner(vAlignPosition, hAlignPosition);
}

void AdHelper::alignBanner(const std::string& vAlignPosition, const std::string& hAlignPosition) {
  if (!_banner) return;
  _vAlign = vAlignPosition, _hAlign = hAlignPosition;
  auto& b = *_banner;
  if (b.width() != b.creativeWidth()) b.setWidth(b.creativeWidth());
  if (b.height() != b.creativeHeight()) b.setHeight(b.creativeHeight());
  auto stage = _stage.lock();
  const double screenW = stage ? stage->outputWidth() : 0;
  const double screenH = stage ? stage->outputHeight() : 0;
  if (hAlignPosition == ALIGN_LEFT)
    b.setX(0);
  else if (hAlignPosition == ALIGN_RIGHT)
    b.setX(screenW - b.creativeWidth());
  else
    b.setX((screenW - b.creativeWidth()) * 0.5);
  if (vAlignPosition == ALIGN_TOP)
    b.setY(0);
  else if (vAlignPosition == ALIGN_BOTTOM)
    b.setY(screenH - b.creativeHeight());
}

void AdHelper::loadBanner() {
  if (_banner) _banner->load();
}

void AdHelper::showBanner() {
  if (!_banner) return;
  _banner->show();
  bannerHidden = false;
}

void AdHelper::hideBanner() {
  if (!_banner) return;
  _banner->hide();
  bannerHidden = true;
}

bool AdHelper::bannerShown() {
  return _banner && _banner->shown();
}

void AdHelper::onBackground() {
  if (bannerHidden) return;
  hideBanner();
  bannerShowStatus = true;
}

void AdHelper::onForeground() {
  if (!bannerShowStatus) return;
  showBanner();
  bannerShowStatus = false;
}

void AdHelper::createInterstitial(const std::string& adUnitID, const std::string& freqURL) {
  _interstitial = adverts_.createInterstitial(adUnitID);
  if (configRequest_ || configured_) return;
  // A placeholder host is no server: no request, and nothing to report.
  if (!Settings::configuredUrl(freqURL)) return;
  // Parsed off the main thread: a large answer never stalls a frame.
  configRequest_ = http_.getJson(freqURL, [this](const JsonResponse& r) {
    configRequest_.reset();
    // A failed request leaves the frequency at 0 and no promo for the run.
    if (!r.received) {
      if (worthReporting(r.error))
        diagnostic() << "adverts: no advert configuration (" << requestFailure(r.status, r.error)
                     << ")\n";
      return;
    }
    readConfiguration(r.json);
  });
}

void AdHelper::readConfiguration(const std::optional<Json>& doc) {
  configured_ = true;
  if (!doc) {
    _interstitialFrequency = 3.0;
    return;
  }
  const Json* result = jsonMember(*doc, "result");
  if (!result || !result->is_object()) return;
  const auto candidate = frequencyOf(jsonMember(*result, "interstitial_freq"));
  const Json* promo = jsonMember(*result, "ingame_promo");
  if (promo && promo->is_object()) {
    ingame_promo_img = promoText(*promo, "image_url");
    ingame_promo_link = promoText(*promo, "click_url");
    campaign_ = promoText(*promo, "campaign");
    if (!ingame_promo_img.empty()) fetchPromoPicture();
    // A promo without a picture address at all stops the reading here.
    if (!jsonMember(*promo, "image_url")) return;
  }
  _interstitialFrequency = candidate;
  catchUpWithTheFrequency();
}

namespace {
// A frequency a count can meet: a whole number from 1 up.
std::optional<int> wholeFrequency(const std::optional<double>& n) {
  if (!n || !std::isfinite(*n) || *n < 1 || *n != std::floor(*n) || *n > 1e9) return std::nullopt;
  return static_cast<int>(*n);
}
}  // namespace

void AdHelper::loadInterstitial() {
  if (!_interstitial) return;
  _interstitial->load();
  ++loadsAsked_;
}

void AdHelper::catchUpWithTheFrequency() {
  const auto n = wholeFrequency(_interstitialFrequency);
  if (!n) return;
  // Result screens counted before the configuration came must not carry the
  // count past the frequency, where it would never meet it again this run:
  // the next result screen is then the one that shows.
  _interstitialCount = std::min(_interstitialCount, *n - 1);
  if (_interstitialCount == *n - 1) loadInterstitial();
}

void AdHelper::fetchPromoPicture() {
  if (pictureRequest_) http_.cancel(*pictureRequest_);
  pictureRequest_ = http_.getPicture(ingame_promo_img, [this](const PictureResponse& r) {
    pictureRequest_.reset();
    if (!r.ok()) {
      diagnostic() << "adverts: no promo picture (" << requestFailure(r.status, r.error) << ")\n";
      return;
    }
    auto art = std::make_shared<const PictureArt>(*r.picture);
    // However large the picture, it keeps to the strip beside the result
    // panel, so it never covers the screen's buttons.
    const double fit =
        std::min({1.0, kPromoMaxWidth / r.picture->width, kPromoMaxHeight / r.picture->height});
    promoPicture_ = [art, fit] {
      auto g = std::make_shared<Graphic>(art);
      g->name = "promoPicture";
      g->scaleX = g->scaleY = fit;
      return g;
    };
  });
}

void AdHelper::checkInterstitial() {
  ++resultScreens_;
  _interstitialCount += 1;
  const auto n = wholeFrequency(_interstitialFrequency);
  if (!n) return;
  if (_interstitialCount == *n - 1) {
    loadInterstitial();
  } else if (_interstitialCount >= *n) {
    if (_interstitial && _interstitial->isReady()) {
      _interstitial->show();
      ++shown_;
    } else {
      ++missed_;
    }
    _interstitialCount = 0;
    // Every result screen shows one: the next is loaded now, not at a count
    // of 0 that no result screen reaches.
    if (*n == 1) loadInterstitial();
  }
}

std::shared_ptr<DisplayObject> AdHelper::getPromoImage() {
  return promoPicture_ ? promoPicture_() : nullptr;
}

void AdHelper::setPromo(std::function<std::shared_ptr<DisplayObject>()> picture, std::string link,
                        std::string campaign) {
  promoPicture_ = std::move(picture);
  ingame_promo_link = std::move(link);
  campaign_ = std::move(campaign);
}

AdHelper::Report AdHelper::report() {
  Report r;
  r.frequency = _interstitialFrequency;
  r.count = _interstitialCount;
  r.resultScreens = resultScreens_;
  r.loadsAsked = loadsAsked_, r.shown = shown_, r.missed = missed_;
  r.configured = configured_;
  r.promoImage = ingame_promo_img, r.promoLink = ingame_promo_link, r.promoCampaign = campaign_;
  r.promoPicture = promoPicture_ != nullptr;
  return r;
}

}  // namespace glimmer
