#include "game/services/AdHelper.h"

namespace glimmer {

void AdHelper::install(Adverts& adverts) {
  adverts_ = &adverts;
  banner_.reset();
  interstitial_.reset();
  interstitialChecks_ = 0;
  setPromo(nullptr, "", "");
}

void AdHelper::uninstall() {
  if (banner_) banner_->hide();
  banner_.reset();
  interstitial_.reset();
  adverts_ = nullptr;
}

void AdHelper::createBanner(const std::string& unitId, BannerSize size, const std::string&,
                            const std::string&) {
  if (adverts_) banner_ = adverts_->createBanner(unitId, size);
}

void AdHelper::createInterstitial(const std::string& unitId, const std::string&) {
  if (adverts_) interstitial_ = adverts_->createInterstitial(unitId);
}

void AdHelper::loadBanner() {
  if (banner_) banner_->load();
}

void AdHelper::showBanner() {
  if (banner_) banner_->show();
}

void AdHelper::hideBanner() {
  if (banner_) banner_->hide();
}

bool AdHelper::bannerShown() { return banner_ && banner_->shown(); }

void AdHelper::checkInterstitial() { ++interstitialChecks_; }

std::shared_ptr<DisplayObject> AdHelper::getPromoImage() {
  return promoPicture_ ? promoPicture_() : nullptr;
}

void AdHelper::setPromo(std::function<std::shared_ptr<DisplayObject>()> picture, std::string link,
                        std::string campaign) {
  promoPicture_ = std::move(picture);
  promoLink_ = std::move(link);
  promoCampaign_ = std::move(campaign);
}

}  // namespace glimmer
