#include "game/app/DocumentClass.h"
#include "game/config/Settings.h"
#include "game/services/AchivementManager.h"
#include "game/services/Links.h"

// The root's online actions: rating, more games and the shares. Each needs
// the network; without it the no-network alert shows and nothing else.

namespace glimmer {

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
    Document::unlockAchievements(*a.achievement);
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
