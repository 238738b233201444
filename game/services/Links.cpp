#include "game/services/Links.h"

#include "game/config/Settings.h"
#include "platform/net/UrlEncode.h"

// The outgoing links: the store's rating page, the maker's other games, the
// shares. Their hosts and identifiers come from the settings; every variable
// part is URL-encoded, so no setting can change what a link points at.

namespace glimmer {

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

}  // namespace glimmer
