/*
 * Wires the settings panel when it joins the display tree and runs its taps. The mute control is a
 * separate object made and removed through the controller, so it has to be taken away along with
 * this screen and while the disclaimer is up. Sign-in and sign-out share one button, whose frame
 * tells which of the two a tap asks for.
 */
#include "game/screens/SettingScreen.h"

#include "game/rules/Design.h"
#include "game/screens/Controls.h"
#include "game/screens/Slots.h"
#include "game/services/AchivementManager.h"
#include "game/services/Links.h"
#include "game/state/Document.h"
#include "game/state/RunState.h"

namespace glimmer {

namespace {}  // namespace

void SettingScreen::addedtoStage() {
  x = design::kCentreX, y = design::kCentreY;
  game().createVolumeControl();
  auto& d = doc();
  // `d` refers to the Document itself, so these captures stay valid after this method returns, for
  // as long as the document lives.
  onTap("fb_btn", [&d] { d.Fshare(); });
  onTap("mail_btn", [&d] { d.MailShare(); });
  onTap("twitter_btn", [&d] { d.TwitterShare(); });
  onTap("moregames_btn", [&d] { d.MoreGames(); });
  onTap("achi_btn", [&d] { d.achievementSignIn(); });
  onTap("resume_btn", [this] { removeSettingScreen(); });
  onTap("help_btn", [this] { openHelpScreen(); });
  onTap("loginMc", [this] { onSignIn(); });
  onTap("whatsAppBtn", [this] { openWhatsApp(); });
  onTap("disBtn", [this] { openDisclaimerScreen(); });
  onTap("rateIt", [this] { rateItFunc(); });
  // Frame 1 stands for signed out and frame 2 for signed in; onSignIn reads the frame back to
  // choose its request.
  part<MovieClip>("loginMc")->gotoAndStop(run().GLoggedIn ? 2 : 1);
}

void SettingScreen::removeSettingScreen() {
  auto& g = game();
  g.removeVolumeControl();
  g.removeSettingScreen();
}

void SettingScreen::openHelpScreen() {
  doc().analytics().logEvent("Help", {});
  game().requestScreen("HelpScreen");
}

void SettingScreen::openDisclaimerScreen() {
  doc().analytics().logEvent("Help", {});
  // A second opening replaces the panel and does not stack another on top.
  clearSlot(disclaimer);
  disclaimer = library().create("disClaimer");
  disclaimer->name = "disClaimer";
  addChild(disclaimer);
  game().removeVolumeControl();
  disclaimer->child("okBtn")->addEventListener(events::kClick, [this](Event&) { closeHandler(); });
}

void SettingScreen::closeHandler() {
  game().createVolumeControl();
  clearSlot(disclaimer);
}

void SettingScreen::rateItFunc() {
  auto& d = doc();
  if (run().netConnectionAvailable) {
    Document::unlockAchievements(Achievement::RateUs);
    AchivementManager::rateUsShare();
    d.context().services.links.open(Links::rating(d.context().settings));
  } else {
    d.showNetConnectionAlert();
  }
  // Reached on both branches, so a tap made offline is logged as well.
  d.analytics().logEvent("RateUs", {});
}

void SettingScreen::openWhatsApp() {
  auto& d = doc();
  d.analytics().logEvent("Whatsapp Share", {});
  d.WhatsAppShare();
}

void SettingScreen::onSignIn() {
  if (!signInLive_) return;
  auto& d = doc();
  // An offline tap returns before signInLive_ is cleared, so the player can try again once
  // connected.
  if (!run().netConnectionAvailable) {
    d.showNetConnectionAlert();
    return;
  }
  auto& games = d.context().services.games;
  if (part<MovieClip>("loginMc")->currentFrame() == 1) {
    d.analytics().logEvent("Google Sign in", {});
    d.awaitGamesService();
    games.signIn();
  } else {
    d.analytics().logEvent("Google Sign out", {});
    d.awaitGamesService();
    games.signOut();
  }
  // One request at a time: the screen is built anew when the answer comes.
  signInLive_ = false;
}

}  // namespace glimmer
