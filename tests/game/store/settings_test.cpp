/*
 * Taps the controls of the settings screen by name and checks what follows in the game's dump, in
 * the frames of its movie clips and in the log of the games service. A dump hands over the events
 * and links gathered since the previous one, so a test often dumps once merely to clear them
 * before the tap it is about. Changes to the network, and sign-ins that need an answer, are
 * followed by a wait on the game's clock before anything is checked.
 */
#include <gtest/gtest.h>

#include "game/assets/SoundManager.h"
#include "game/screens/Screen.h"
#include "game/screens/VolumeControl.h"
#include "play/LevelFixture.h"
#include "play/PlayHelpers.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

struct Settings_ : LevelTest {
  // A failed ASSERT leaves this helper but not the calling test, which goes on with its next line.
  void press(const std::string& path) { ASSERT_TRUE(game->rt.tap(path)) << path; }
  void openSettings() {
    press("start_btn");
    press("settings_btn");
    // Drops the events of the way here, so the next dump holds those of the test's own taps.
    game->dump();
  }
  // Frame 1 shows the sound on, frame 2 shows it muted.
  int muteFrame() { return g().vc->get<MovieClip>("volumeControl")->currentFrame(); }
  // Frame 1 offers the sign-in, frame 2 the sign-out. The slot is looked up on each call because
  // signing in or out replaces the screen.
  int loginFrame() { return g().slot("settingScr")->get<MovieClip>("loginMc")->currentFrame(); }
};

TEST_F(Settings_, TheMuteControlSitsInItsSocketAndSwitchesTheSoundOverPauseAndSettings) {
  openSettings();
  ASSERT_TRUE(g().vc);
  EXPECT_EQ(g().vc->x, 710);
  EXPECT_EQ(g().vc->y, 160);
  EXPECT_EQ(muteFrame(), 1);
  press("VolumeControl/volumeControl");
  auto d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Sound OFF"});
  EXPECT_TRUE(d["muted"]);
  EXPECT_EQ(muteFrame(), 2);
  // Away and back: the player's own mute stays, and the control says so.
  game->rt.deactivate();
  game->rt.activate();
  EXPECT_TRUE(SoundManager::callBack().muteStatus);
  EXPECT_EQ(muteFrame(), 2);
  press("SettingScreen/resume_btn");
  EXPECT_FALSE(g().vc);

  // Over the pause screen a fresh control shows the muted state, and unmutes.
  play(1, 4);
  press("pauseMc/pause_btn");
  EXPECT_EQ(muteFrame(), 2);
  game->dump();
  press("VolumeControl/volumeControl");
  d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Sound ON"});
  EXPECT_FALSE(d["muted"]);
  EXPECT_EQ(muteFrame(), 1);
  // Sound on, away and back: unmuted again, the control on its sound-on frame.
  game->rt.deactivate();
  // Leaving the game mutes it even with the sound on. Coming back lifts that mute because the
  // player had not set one, unlike in the round trip above.
  EXPECT_TRUE(SoundManager::callBack().muteStatus);
  game->rt.activate();
  EXPECT_FALSE(SoundManager::callBack().muteStatus);
  EXPECT_EQ(muteFrame(), 1);
}

TEST_F(Settings_, SignInAndSignOutRebuildTheScreenWithTheMatchingControl) {
  game->services.setNetwork(true);
  wait(2000);
  openSettings();
  EXPECT_EQ(loginFrame(), 1);
  // Held weakly on purpose: a shared pointer would keep the old screen alive, and the check for
  // its end below could not pass.
  std::weak_ptr<Screen> first = g().slot("settingScr");
  press("loginMc");
  press("loginMc");  // one sign-in only
  wait(2000);
  auto d = game->dump();
  EXPECT_EQ(std::count(game->services.games.log.begin(), game->services.games.log.end(), "signIn"),
            1);
  EXPECT_TRUE(glimmer::run().GLoggedIn);
  EXPECT_TRUE(first.expired()) << "the settings screen was built anew";
  EXPECT_EQ(loginFrame(), 2);
  EXPECT_EQ(d["state"], "SETTING_SCREEN_CHAPTER");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"countryscr", "settingScr", "vc"}));
  press("loginMc");
  wait(2000);
  EXPECT_FALSE(glimmer::run().GLoggedIn);
  EXPECT_EQ(loginFrame(), 1);
  // The back key still leads where it led.
  game->rt.back();
  EXPECT_EQ(game->dump()["screens"].back(), "countryscr");
}

TEST_F(Settings_, OfflineTheRateAndSignInButtonsShowTheAlertAndRateStillSendsItsEvent) {
  game->services.setNetwork(false);
  wait(2000);
  openSettings();
  press("rateIt");
  auto d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"RateUs"});
  EXPECT_EQ(d["panels"], nlohmann::json::array({"no-network"}));
  EXPECT_EQ(d["links"], nlohmann::json::array());
  // The alert is closed first, so that the panel found after the next tap is a new one.
  press("netAlert/okBtn");
  press("loginMc");
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array({"no-network"}));
  press("netAlert/okBtn");
  // The message share needs no check of the network.
  press("whatsAppBtn");
  d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Whatsapp Share"});
  ASSERT_EQ(d["links"].size(), 1u);
  // rfind with position 0 is a test for the beginning of the text; it returns 0 only if the link
  // starts so.
  EXPECT_EQ(
      d["links"][0].get<std::string>().rfind("whatsapp://send?text=Check%20out%20Glimmerlot", 0),
      0u);
}

TEST_F(Settings_, TheDisclaimerAndHelpTakeTheMuteControlAwayAndBringItBack) {
  openSettings();
  press("disBtn");
  auto d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Help"});
  // With the mute control gone, the settings screen itself is the topmost entry; "vc" is on top
  // again once the disclaimer closes.
  EXPECT_EQ(d["screens"].back(), "settingScr");
  EXPECT_EQ(d["state"], "SETTING_SCREEN_CHAPTER");
  press("disClaimer/okBtn");
  EXPECT_EQ(game->dump()["screens"].back(), "vc");
  press("help_btn");
  d = game->dump();
  EXPECT_EQ(d["state"], "HELP_SCREEN_CHAPTER");
  EXPECT_EQ(d["screens"].back(), "helpScr");
  press("HelpScreen/back_btn");
  d = game->dump();
  EXPECT_EQ(d["state"], "SETTING_SCREEN_CHAPTER");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"countryscr", "settingScr", "vc"}));
}

TEST_F(Settings_, TheAchievementsButtonSignsInFirstThenShowsTheList) {
  game->services.setNetwork(true);
  wait(2000);
  openSettings();
  press("achi_btn");
  wait(2000);
  // A reference, so the later counts include entries added after this line. The log is not emptied
  // between taps: the second tap brings the lists shown to 2 and leaves the sign-ins at 1.
  auto& log = game->services.games.log;
  EXPECT_EQ(std::count(log.begin(), log.end(), "signIn"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "showAchievements"), 1);
  press("achi_btn");
  EXPECT_EQ(std::count(log.begin(), log.end(), "showAchievements"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "signIn"), 1);
}

}  // namespace
}  // namespace glimmer
