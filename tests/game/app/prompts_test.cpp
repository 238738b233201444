/*
 * Drives a launched game through button taps, the back key and simulated time, then reads the
 * outcome from the JSON that dump() returns: open panels, opened links, logged events and the
 * screen state. The link tests call the document's actions directly and compare whole URLs, while
 * one plain test builds links from a Settings object without a game. The last two cover the busy
 * indicator's timing and the reminder left pending after launch.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/app/LoadAnim.h"
#include "game/config/Settings.h"
#include "game/services/Links.h"
#include "platform/services/LinkOpener.h"
#include "play/LevelFixture.h"

namespace glimmer {
namespace {

using test::LevelTest;

TEST_F(LevelTest, TheExitQuestionsYesEndsTheGameAndNoKeepsIt) {
  game->rt.back();
  ASSERT_TRUE(game->rt.tap("exitPopUp/noBtn"));
  EXPECT_FALSE(game->rt.app.exitRequested());
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array());
  game->rt.back();
  ASSERT_TRUE(game->rt.tap("exitPopUp/yesBtn"));
  EXPECT_TRUE(game->rt.app.exitRequested());
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array());
}

TEST_F(LevelTest, OfflineTheRateButtonShowsTheNoNetworkAlertAndItsOkClosesIt) {
  game->services.setNetwork(false);
  wait(100);
  ASSERT_TRUE(game->rt.tap("start_btn"));
  play(1, 4);
  // One second is left on the level clock, so the wait below runs it out and the result screen
  // with its back button comes up.
  g().play()->time = 1;
  wait(1000);
  ASSERT_TRUE(game->rt.tap("instantScreen/back_btn"));
  // Taken before the tap to show that the alert lies over the current screen without changing the
  // game state.
  const auto state = stateText(glimmer::run().AndroidStates);
  ASSERT_TRUE(game->rt.tap("rate_us_btn"));
  auto d = game->dump();
  EXPECT_EQ(d["panels"], nlohmann::json::array({"no-network"}));
  EXPECT_EQ(d["links"], nlohmann::json::array());
  EXPECT_EQ(d["state"], state);
  // The panel covers the screen beneath: the rate button can not be reached through it.
  auto covered = game->rt.tap("rate_us_btn");
  EXPECT_TRUE(!covered || covered->name != "rate_us_btn");
  EXPECT_EQ(game->dump()["links"], nlohmann::json::array());
  ASSERT_TRUE(game->rt.tap("netAlert/okBtn"));
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array());
}

TEST_F(LevelTest, OnlineEachLinkOpensWithItsEventAndAchievement) {
  game->services.setNetwork(true);
  wait(2000);
  ASSERT_TRUE(glimmer::run().netConnectionAvailable);
  const Settings& s = game->options.settings;
  struct Case {
    void (DocumentClass::*action)();
    const char* event;
    // Index into _achievementArr; 0 stands for no achievement, as entry 0 there is only a
    // placeholder.
    int slot;
    std::string link;
  };
  const Case cases[] = {
      {&DocumentClass::RateusFn, "RateThisApp", 14,
       "market://details?id=com.glimmerlot.spotdifferences"},
      {&DocumentClass::MoreGames, "More Games", 0, Links::moreGames(s)},
      {&DocumentClass::Fshare, "Fb Share", 12,
       "http://" + s.shareServiceHost +
           "/appsharer/index.php?appID=com.glimmerlot.spotdifferences&feed=FB&source=android"},
      {&DocumentClass::TwitterShare, "Twitter Share", 13,
       "http://" + s.shareServiceHost +
           "/appsharer/index.php?appID=com.glimmerlot.spotdifferences&feed=Tweet&source=android"},
      {&DocumentClass::MailShare, "Email Share", 0, Links::mail(s)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // This dump is thrown away. The checks below expect exactly one event and one link, so
    // whatever earlier steps reported must be taken out before the action runs.
    game->dump();
    (doc().*c.action)();
    auto d = game->dump();
    ASSERT_EQ(d["events"].size(), 1u);
    EXPECT_EQ(d["events"][0]["name"], c.event);
    EXPECT_EQ(d["links"], nlohmann::json::array({c.link}));
    if (c.slot) {
      EXPECT_TRUE(glimmer::run()._achievementArr[static_cast<std::size_t>(c.slot)].second);
    }
    EXPECT_EQ(d["panels"], nlohmann::json::array());
  }
}

TEST(Links, VariablePartsAreEncodedAndEveryLinkIsOneTheOpenerAllows) {
  Settings s;
  s.mailSubject = "Spot it?";
  s.shortStoreLink = "https://glmr.example/get?x=1&y=2";
  const std::string mail = Links::mail(s);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(mail.rfind("mailto:?to=&subject=Spot%20it%3F&body=", 0), 0u) << mail;
  EXPECT_EQ(mail.find('\n'), std::string::npos);
  EXPECT_NE(mail.find("%0A"), std::string::npos)
      << "the body's lines survive as encoded line feeds";
  // The store link carries its own ? and &; encoded as %3F and %26 they stay inside the text value
  // instead of starting new parameters.
  EXPECT_EQ(
      Links::whatsApp(s),
      "whatsapp://send?text=Check%20out%20Glimmerlot%20-%20Spot%20Differences%20https%3A%2F%2F"
      "glmr.example%2Fget%3Fx%3D1%26y%3D2");
  // An & inside the app id must not add a second feed parameter to the share link.
  s.shareAppId = "a&feed=evil";
  EXPECT_EQ(Links::share(s, "FB").find("&feed=evil"), std::string::npos);
  for (const auto& link : {Links::rating(s), Links::moreGames(s), Links::share(s, "FB"),
                           Links::share(s, "Tweet"), Links::mail(s), Links::whatsApp(s)})
    EXPECT_TRUE(isAllowedLink(link)) << link;
}

TEST_F(LevelTest, TheBusyIndicatorStepsThirtyDegreesEverySeventyMsAndGoesOnReturn) {
  // Showing it twice must leave a single busy panel, and so a single one to take away.
  doc().showAnim();
  doc().showAnim();
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array({"busy"}));
  auto spinner = doc().loadingAnimation;
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->x, 400);
  EXPECT_EQ(spinner->scaleX, 0.8);
  std::set<int> angles;
  // Twelve steps of 30 degrees make a full turn, so 30 samples cover two and a half turns. The set
  // drops the repeats and must end with the 12 angles from 0 to 330.
  for (int i = 0; i < 30; ++i) {
    angles.insert(spinner->startAngle());
    wait(70);
  }
  EXPECT_EQ(angles.size(), 12u);
  EXPECT_EQ(*angles.begin(), 0);
  EXPECT_EQ(*angles.rbegin(), 330);
  game->rt.deactivate();
  game->rt.activate();
  EXPECT_EQ(doc().loadingAnimation, nullptr);
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array());
  doc().hideAnimation();  // nothing showing: nothing happens
}

TEST_F(LevelTest, TheDailyReminderIsScheduledOnceADayAhead) {
  auto& n = game->services.notifications;
  ASSERT_EQ(n.pending.size(), 1u);
  // Reminders from earlier runs are cancelled before the new one is scheduled, so starts do not
  // pile them up.
  EXPECT_EQ(n.log.front(), "cancelAll");
  const auto& r = n.pending.front();
  EXPECT_EQ(r.id, 100);
  EXPECT_EQ(r.secondsFromNow, LocalNotifications::kSecondsPerDay);
  EXPECT_EQ(r.title, "Glimmerlot");
  EXPECT_EQ(r.message, "Glimmerlot crew is waiting for you!");
  EXPECT_EQ(r.actionLabel, "Play now");
}

}  // namespace
}  // namespace glimmer
