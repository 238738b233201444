// Achievements and signing in to the games service: what is reported signed
// out and signed in, the re-sending at every sign-in, the achievements
// button, and the settings screen rebuilt by the sign-in notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ServicesFixture.h"
#include "game/screens/Screen.h"

namespace glimmer {
namespace {

using nlohmann::json;
using test::ServicesTest;

struct Achievements : ServicesTest {
  void SetUp() override {
    ServicesTest::SetUp();
    launch("good", {}, /*realNetwork=*/false);
    toChapters();
  }
  std::string id(int slot) const {
    return game->options.settings.achievementIds[static_cast<std::size_t>(slot - 1)];
  }
  std::vector<std::string> ids(std::initializer_list<int> slots) const {
    std::vector<std::string> out;
    for (int s : slots) out.push_back(id(s));
    return out;
  }
  // Reports made since the last call.
  std::vector<std::string> newReports() {
    const auto& all = game->services.games.reported;
    std::vector<std::string> out(all.begin() + static_cast<long>(seen_), all.end());
    seen_ = all.size();
    return out;
  }
  std::vector<std::string> eventNames() {
    std::vector<std::string> out;
    for (const auto& c : game->services.analytics.calls)
      if (c.kind == AnalyticsCall::Kind::Event) out.push_back(c.name);
    return out;
  }
  std::size_t seen_ = 0;
};

TEST_F(Achievements, EarnedSignedOutTheyAreSentOnceEachAtTheNextSignInInSlotOrder) {
  doc().RateusFn();  // slot 14
  showWin(10);       // slot 4
  leaveResults();
  EXPECT_TRUE(glimmer::run()._achievementArr[4].second);
  EXPECT_TRUE(glimmer::run()._achievementArr[14].second);
  EXPECT_TRUE(newReports().empty()) << "nothing goes out signed out";

  // The achievements button signs in, then opens the list once.
  doc().achievementSignIn();
  EXPECT_TRUE(glimmer::run().joyStick);
  wait(1);
  EXPECT_TRUE(glimmer::run().GLoggedIn);
  EXPECT_FALSE(glimmer::run().joyStick);
  EXPECT_EQ(game->services.games.listsShown, 1);
  EXPECT_EQ(newReports(), ids({4, 14}));
  // The unlocked flags were saved with the sign-in.
  auto saved = game->dump()["store"]["_achievementArr"];
  EXPECT_EQ(saved[4][1], true);
  EXPECT_EQ(saved[14][1], true);

  // Signed in, an achievement goes as it is earned, once.
  showWin(20);
  EXPECT_EQ(newReports(), ids({5}));

  // Signed in, the button opens the list without another sign-in.
  doc().achievementSignIn();
  EXPECT_EQ(game->services.games.listsShown, 2);
  EXPECT_EQ(std::count(game->services.games.log.begin(), game->services.games.log.end(), "signIn"),
            1);

  // Nothing records what the service holds: every sign-in sends all again.
  game->services.games.signOut();
  wait(1);
  EXPECT_FALSE(glimmer::run().GLoggedIn);
  game->services.games.signIn();
  wait(1);
  EXPECT_EQ(newReports(), ids({4, 5, 14}));
  EXPECT_EQ(game->services.games.listsShown, 2)
      << "a sign-in not started by the button opens no list";
  const auto events = eventNames();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Achievement"), 2);
}

// An achievement earned is on the disk at once: a player who shares or
// rates signed out and quits still has it at the next start.
TEST_F(Achievements, EarnedByALinkTheyAreSavedBeforeThePlayerQuits) {
  struct Case {
    const char* how;
    std::function<void(Achievements&)> earn;
    int slot;
  };
  auto fromSettings = [](const char* button) {
    return [button](Achievements& t) {
      t.run("net on\ntap settings_btn\ntap " + std::string(button));
    };
  };
  const Case cases[] = {
      {"settings: Facebook", fromSettings("fb_btn"), 12},
      {"settings: Twitter", fromSettings("twitter_btn"), 13},
      {"settings: rate", fromSettings("rateIt"), 14},
      {"lost screen: rate",
       [](Achievements& t) {
         t.run("net on");
         t.showLoss(3);
         t.run("tap GameOver/rate_us_btn");
       },
       14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    game.reset();
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove_all(e.path());  // a fresh install each time
    launch("good", {}, /*realNetwork=*/false);
    toChapters();
    c.earn(*this);
    ASSERT_TRUE(glimmer::run()._achievementArr[static_cast<std::size_t>(c.slot)].second);
    launch("good", {}, /*realNetwork=*/false);  // quit, and start again
    EXPECT_TRUE(glimmer::run()._achievementArr[static_cast<std::size_t>(c.slot)].second);
    EXPECT_TRUE(newReports().empty());
  }
}

TEST_F(Achievements, AFailedSignInShowsNothingAndALaterSignInOpensNoList) {
  game->services.games.signInSucceeds = false;
  doc().achievementSignIn();
  wait(1);
  EXPECT_FALSE(glimmer::run().GLoggedIn);
  EXPECT_FALSE(glimmer::run().joyStick);
  EXPECT_EQ(game->services.games.listsShown, 0);
  EXPECT_TRUE(doc().panels().empty());

  game->services.games.signInSucceeds = true;
  game->services.games.signIn();  // as the settings screen's own sign-in button does
  wait(1);
  EXPECT_TRUE(glimmer::run().GLoggedIn);
  EXPECT_EQ(game->services.games.listsShown, 0);
}

TEST_F(Achievements, WithoutTheNetworkTheButtonShowsTheAlertAndTheSignInSendsNothing) {
  game->services.setNetwork(false);
  wait(1);
  doc().achievementSignIn();
  EXPECT_EQ(eventNames().back(), "Achievement");
  EXPECT_EQ(doc().panels(), std::vector<std::string>{"no-network"});
  EXPECT_TRUE(game->services.games.log.empty()) << "no sign-in started";

  // Earned offline and signed in offline: marked, never reported.
  showWin(10);
  leaveResults();
  game->services.games.signIn();
  wait(1);
  EXPECT_TRUE(glimmer::run().GLoggedIn);
  EXPECT_TRUE(newReports().empty());
  // The network comes back: the next earned one goes, and the next sign-in sends the rest.
  game->services.setNetwork(true);
  showWin(20);
  EXPECT_EQ(newReports(), ids({5}));
  game->services.games.signIn();
  wait(1);
  EXPECT_EQ(newReports(), ids({4, 5}));
}

TEST_F(Achievements, TheSignInNoticesRebuildAnOpenSettingsScreenAndOpenNothingElse) {
  // No settings screen: a sign-in only changes the state.
  const auto before = g().liveScreens();
  game->services.games.signIn();
  wait(1);
  EXPECT_EQ(g().liveScreens(), before);

  ASSERT_TRUE(game->rt.tap("settings_btn"));
  wait(100);
  auto first = g().slot("settingScr");
  ASSERT_TRUE(first && first->parent());
  game->services.games.signOut();
  wait(1);
  auto second = g().slot("settingScr");
  ASSERT_TRUE(second && second->parent());
  EXPECT_NE(second, first) << "built anew, so its sign-in button shows the new state";
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "SETTING_SCREEN_CHAPTER");
  game->services.games.signIn();
  wait(1);
  EXPECT_NE(g().slot("settingScr"), second);
  EXPECT_TRUE(g().slot("settingScr")->parent());
}

// Panels and answers land over the screen they belong to: back on a
// no-network alert closes the alert only; a sign-in answer that comes while
// help lies over the settings screen rebuilds the settings screen beneath
// help; back on an interstitial closes the interstitial only.
TEST_F(Achievements, PanelsAndAnswersLandOverTheRightScreen) {
  run("net off\ntap settings_btn\ntap fb_btn");
  ASSERT_EQ(doc().panels(), std::vector<std::string>{"no-network"});
  game->rt.back();
  auto d = run("");
  EXPECT_EQ(d["panels"], json::array());
  EXPECT_EQ(d["state"], "SETTING_SCREEN_CHAPTER");
  EXPECT_EQ(d["screens"], json::array({"countryscr", "settingScr", "vc"}));
  game->rt.back();
  EXPECT_EQ(run("")["screens"], json::array({"countryscr"})) << "the next press is the screen's";

  run("net on\ntap settings_btn\ntap help_btn");
  const auto underHelp = run("")["screens"];
  ASSERT_EQ(underHelp.back(), "helpScr");
  auto before = g().slot("settingScr");
  game->services.games.signIn();  // the answer comes while help shows
  wait(1);
  d = run("");
  EXPECT_NE(g().slot("settingScr"), before) << "built anew for the new sign-in state";
  EXPECT_EQ(d["screens"], underHelp);
  EXPECT_EQ(d["state"], "HELP_SCREEN_CHAPTER");
}

// While the player waits on the games service the busy indicator shows; the
// answer takes it away, whatever it says, and a service that never answers
// leaves no spinner behind.
TEST_F(Achievements, TheBusyIndicatorShowsWhileASignInIsPending) {
  auto& games = game->services.games;
  games.answerDelayMs = 2000;
  struct Case {
    const char* how;
    std::string script;
    bool succeeds;
  };
  const Case cases[] = {
      {"settings sign-in", "net on\ntap settings_btn\ntap loginMc", true},
      {"settings sign-out", "tap loginMc", true},
      {"achievements button, refused", "signin fail\ntap achi_btn", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    run(c.script);
    EXPECT_EQ(doc().panels(), std::vector<std::string>{"busy"});
    wait(1900);
    EXPECT_EQ(doc().panels(), std::vector<std::string>{"busy"});
    wait(200);
    EXPECT_TRUE(doc().panels().empty());
  }
  games.answerDelayMs = 1e9;  // no answer comes
  run("tap loginMc");
  EXPECT_EQ(doc().panels(), std::vector<std::string>{"busy"});
  wait(DocumentClass::kServiceWaitMs);
  EXPECT_TRUE(doc().panels().empty());
}

TEST_F(Achievements, TheGamesServiceKnowsTheFifteenInSlotOrder) {
  const auto& catalog = game->services.games.catalog;
  ASSERT_EQ(catalog.size(), 15u);
  for (int slot = 1; slot <= 15; ++slot) {
    EXPECT_EQ(catalog[static_cast<std::size_t>(slot - 1)].id, id(slot));
    EXPECT_FALSE(catalog[static_cast<std::size_t>(slot - 1)].title.empty());
  }
}

}  // namespace
}  // namespace glimmer
