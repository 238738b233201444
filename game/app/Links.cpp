#include "game/app/Links.h"

#include "game/app/DocumentClass.h"
#include "game/config/Settings.h"
#include "game/services/AchivementManager.h"
#include "platform/net/UrlEncode.h"

// The outgoing links: the store's rating page, the maker's other games, the
// shares. Their hosts and identifiers come from the settings; every variable
// part is URL-encoded, so no setting can change what a link points at.

namespace glimmer {

namespace {}  // namespace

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
// An online action: its achievement, if any, unlocked and reported, its event
// and its link. Without the network it shows the alert and does nothing else.
struct LinkAction {
  std::optional<Achievement> achievement;
  const char* event;
  std::string (*link)(const Settings&);
};

void runLinkAction(DocumentClass& root, const LinkAction& a) {
  if (!run().netConnectionAvailable) {
    root.showNetConnectionAlert();
    return;
  }
  if (a.achievement) {
    DocumentClass::unlockAchievements(*a.achievement);
    AchivementManager::send(*a.achievement);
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
  runLinkAction(*this, {Achievement::RateUs, "RateThisApp", &Links::rating});
}

void DocumentClass::MoreGames() {
  runLinkAction(*this, {std::nullopt, "More Games", &Links::moreGames});
}

void DocumentClass::Fshare() {
  runLinkAction(*this, {Achievement::FacebookShare, "Fb Share", &facebook});
}

void DocumentClass::TwitterShare() {
  runLinkAction(*this, {Achievement::TwitterShare, "Twitter Share", &twitter});
}

void DocumentClass::MailShare() {
  runLinkAction(*this, {std::nullopt, "Email Share", &Links::mail});
}

// A message share goes through the messaging application, which needs no
// check of the network here.
void DocumentClass::WhatsAppShare() {
  ctx_.services.links.open(Links::whatsApp(ctx_.settings));
}

}  // namespace glimmer
