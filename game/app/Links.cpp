#include "game/app/DocumentClass.h"
#include "game/app/Links.h"
#include "game/config/Settings.h"
#include "game/services/AchivementManager.h"
#include "platform/net/UrlEncode.h"

// The outgoing links: the store's rating page, the maker's other games, the
// shares. Their hosts and identifiers come from the settings; every variable
// part is URL-encoded, so no setting can change what a link points at.

namespace glimmer {

namespace {
constexpr int kFacebookSlot = 12, kTwitterSlot = 13, kRateSlot = 14;
}  // namespace

std::string Links::rating(const Settings& s) {
  return "market://details?id=" + urlEncode(s.storePackageId);
}

std::string Links::moreGames(const Settings& s) {
  return s.makerSiteUrl +
         "?utm_source=game&utm_medium=glimmerlot_android&utm_campaign=android_more_games";
}

std::string Links::share(const Settings& s, const std::string& feed) {
  return "http://" + s.shareServiceHost + "/appsharer/index.php?appID=" + urlEncode(s.shareAppId) +
         "&feed=" + urlEncode(feed) + "&source=android";
}

std::string Links::mail(const Settings& s) {
  return "mailto:?to=&subject=" + urlEncode(s.mailSubject) + "&body=" + urlEncode(s.mailBodyText());
}

std::string Links::whatsApp(const Settings& s) {
  return "whatsapp://send?text=" +
         urlEncode("Check out Glimmerlot - Spot Differences " + s.shortStoreLink);
}

bool DocumentClass::openOnline(const std::string& link) {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return false;
  }
  ctx_.services.links.open(link);
  return true;
}

void DocumentClass::RateusFn() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  unlockAchievements(kRateSlot);
  AchivementManager::rateUsShare();
  analytics().logEvent("RateThisApp", {});
  openOnline(Links::rating(ctx_.settings));
}

void DocumentClass::MoreGames() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  analytics().logEvent("More Games", {});
  openOnline(Links::moreGames(ctx_.settings));
}

void DocumentClass::Fshare() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  unlockAchievements(kFacebookSlot);
  AchivementManager::facebookShare();
  analytics().logEvent("Fb Share", {});
  openOnline(Links::share(ctx_.settings, "FB"));
}

void DocumentClass::TwitterShare() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  unlockAchievements(kTwitterSlot);
  AchivementManager::twitterShare();
  analytics().logEvent("Twitter Share", {});
  openOnline(Links::share(ctx_.settings, "Tweet"));
}

void DocumentClass::MailShare() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  analytics().logEvent("Email Share", {});
  openOnline(Links::mail(ctx_.settings));
}

// A message share goes through the messaging application, which needs no
// check of the network here.
void DocumentClass::WhatsAppShare() { ctx_.services.links.open(Links::whatsApp(ctx_.settings)); }

}  // namespace glimmer
