#include "game/app/Links.h"

#include "game/app/DocumentClass.h"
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

namespace {
// An online action: its achievement (slot 0 for none) and report, its event
// and its link. Without the network it shows the alert and does nothing else.
struct LinkAction {
  int slot;
  void (*report)();
  const char* event;
  std::string (*link)(const Settings&);
};

void runLinkAction(DocumentClass& root, const LinkAction& a) {
  if (!run().netConnectionAvailable) {
    root.showNetConnectionAlert();
    return;
  }
  if (a.slot) {
    DocumentClass::unlockAchievements(a.slot);
    a.report();
  }
  root.analytics().logEvent(a.event, {});
  root.context().services.links.open(a.link(root.context().settings));
}

std::string facebook(const Settings& s) {
  return Links::share(s, "FB");
}
std::string twitter(const Settings& s) {
  return Links::share(s, "Tweet");
}
}  // namespace

void DocumentClass::RateusFn() {
  runLinkAction(*this, {kRateSlot, &AchivementManager::rateUsShare, "RateThisApp", &Links::rating});
}

void DocumentClass::MoreGames() {
  runLinkAction(*this, {0, nullptr, "More Games", &Links::moreGames});
}

void DocumentClass::Fshare() {
  runLinkAction(*this, {kFacebookSlot, &AchivementManager::facebookShare, "Fb Share", &facebook});
}

void DocumentClass::TwitterShare() {
  runLinkAction(*this, {kTwitterSlot, &AchivementManager::twitterShare, "Twitter Share", &twitter});
}

void DocumentClass::MailShare() {
  runLinkAction(*this, {0, nullptr, "Email Share", &Links::mail});
}

// A message share goes through the messaging application, which needs no
// check of the network here.
void DocumentClass::WhatsAppShare() {
  ctx_.services.links.open(Links::whatsApp(ctx_.settings));
}

}  // namespace glimmer
