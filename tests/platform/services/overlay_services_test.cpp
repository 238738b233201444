/*
 * Tests the desktop adverts and games service, which draw their panels into an overlay above the
 * game. The usual course is to build a service from the fixture's clock, overlay and network
 * switch, call it, advance the clock by its delay, and then look at the events noted and the nodes
 * visible on the stage. Taps and back key presses go through the headless runtime, so they also
 * check which layer receives input. The games tests add a temporary folder, because earned
 * achievements must outlive the service object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/Button.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/DesktopAdverts.h"
#include "platform/services/DesktopGamesService.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

// The stage with the game's layer under the services' overlay, as the app arranges it.
struct OverlayFixture : ::testing::Test {
  HeadlessBackend rt;
  std::shared_ptr<Container> game = std::make_shared<Container>();
  std::shared_ptr<Container> overlay = std::make_shared<Container>();
  bool network = true;
  std::vector<std::string> notices;
  // Holds the listener handles until the test ends, so notices keep arriving after note has
  // returned.
  std::vector<ScopedListener> listeners;

  OverlayFixture() {
    // Child order is drawing order: the overlay, added second, lies above the game and gets the
    // taps first.
    rt.stage->addChild(game);
    rt.stage->addChild(overlay);
  }
  // Appends the event's type to one shared list, so the order of events across several dispatchers
  // can be compared in one go.
  void note(EventDispatcher& d, const char* type) {
    listeners.emplace_back(
        d.addEventListener(type, [this](Event& e) { notices.push_back(e.type()); }));
  }
  // Hands out a function that reads the flag when called rather than its present value, so a test
  // can cut the network after building the service.
  std::function<bool()> net() {
    return [this] { return network; };
  }
};

using DesktopAdvertsTest = OverlayFixture;

TEST_F(DesktopAdvertsTest, BannerLoadsAfterADelayShowsTapsAndHides) {
  DesktopAdverts ads(rt.clock, rt.app, overlay, net());
  auto banner = ads.createBanner("0123456789abcdef0123456789abcdef", kStandardBanner);
  for (auto t : {events::kBannerLoaded, events::kBannerFailed, events::kBannerTapped})
    note(*banner, t);
  banner->load();
  // A show before the load has finished is remembered: nothing is visible until the delay has
  // passed, then the banner appears without another call.
  banner->show();
  rt.advance(DesktopAdverts::kLoadDelayMs - 1);
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(findVisible(*rt.stage, "houseBanner"));
  rt.advance(1);
  EXPECT_EQ(notices, (std::vector<std::string>{events::kBannerLoaded}));
  EXPECT_TRUE(banner->shown());
  // (1066 - 320) * 0.5 = 373 centres the banner. At this output size a pixel is one design unit,
  // so the node gets the same figure.
  banner->setX((1066 - banner->creativeWidth()) * 0.5);
  auto node = findVisible(*rt.stage, "houseBanner");
  ASSERT_TRUE(node);
  EXPECT_DOUBLE_EQ(node->x, 373);
  EXPECT_DOUBLE_EQ(node->y, 0);
  EXPECT_DOUBLE_EQ(node->width(), 320);
  rt.tap("houseBanner");
  EXPECT_EQ(notices.back(), events::kBannerTapped);
  banner->hide();
  EXPECT_FALSE(banner->shown());
  EXPECT_FALSE(findVisible(*rt.stage, "houseBanner"));
}

TEST_F(DesktopAdvertsTest, BannerPixelsMapThroughTheLetterbox) {
  rt.stage->setOutputSize(2132, 1600);  // twice the design size
  DesktopAdverts ads(rt.clock, rt.app, overlay, net());
  auto banner = ads.createBanner("u", kStandardBanner);
  banner->load();
  rt.advance(DesktopAdverts::kLoadDelayMs);
  banner->show();
  // Positions are given in output pixels while the node lives in design units: at twice the size,
  // 746 becomes 373 and 100 becomes 50.
  banner->setX(746);
  banner->setY(100);
  auto node = findVisible(*rt.stage, "houseBanner");
  ASSERT_TRUE(node);
  EXPECT_DOUBLE_EQ(node->x, 373);
  EXPECT_DOUBLE_EQ(node->y, 50);
  EXPECT_DOUBLE_EQ(node->width(), 160) << "320 pixels are 160 design units here";
}

TEST_F(DesktopAdvertsTest, WithoutNetworkNothingLoadsOrShows) {
  network = false;
  DesktopAdverts ads(rt.clock, rt.app, overlay, net());
  auto banner = ads.createBanner("u", kStandardBanner);
  auto inter = ads.createInterstitial("v");
  note(*banner, events::kBannerFailed);
  note(*inter, events::kInterstitialFailed);
  banner->load();
  inter->load();
  // The load is going to fail, so this early show must come to nothing even after the delay.
  banner->show();
  rt.advance(DesktopAdverts::kLoadDelayMs);
  EXPECT_EQ(notices,
            (std::vector<std::string>{events::kBannerFailed, events::kInterstitialFailed}));
  EXPECT_FALSE(banner->shown());
  EXPECT_FALSE(inter->isReady());
  inter->show();
  // Not even an invisible panel may be left in the overlay.
  EXPECT_EQ(overlay->numChildren(), 0u);
}

TEST_F(DesktopAdvertsTest, InterstitialCoversTheGameUntilClosedAndIsUsedUp) {
  auto under = std::make_shared<Button>();
  under->name = "start_btn";
  auto art = std::make_shared<Shape>();
  art->graphics().beginFill(0xff0000);
  // The rectangle spans 433 to 633 across and 350 to 450 down, so the taps at (533, 400) below hit
  // its centre.
  art->graphics().drawRect(433, 350, 200, 100);
  under->addChild(art);
  int gameTaps = 0;
  under->addEventListener(events::kClick, [&](Event&) { ++gameTaps; });
  game->addChild(under);

  DesktopAdverts ads(rt.clock, rt.app, overlay, net());
  auto inter = ads.createInterstitial("0123456789abcdef0123456789abcdef");
  note(*inter, events::kInterstitialLoaded);
  note(*inter, events::kInterstitialClosed);
  inter->show();
  EXPECT_EQ(overlay->numChildren(), 0u) << "nothing to show before a load";
  inter->load();
  rt.advance(DesktopAdverts::kLoadDelayMs);
  ASSERT_TRUE(inter->isReady());
  inter->show();
  // One load is good for one show: ready drops as soon as the advert is up, not when it is closed.
  EXPECT_FALSE(inter->isReady());
  ASSERT_TRUE(findVisible(*rt.stage, "houseInterstitial"));
  rt.tapAt({533, 400});
  EXPECT_EQ(gameTaps, 0) << "the panel takes the taps";
  rt.tap("close_btn");
  EXPECT_FALSE(findVisible(*rt.stage, "houseInterstitial"));
  EXPECT_EQ(notices,
            (std::vector<std::string>{events::kInterstitialLoaded, events::kInterstitialClosed}));
  // The same point reaches the button again, which shows that the closed panel no longer blocks
  // input.
  rt.tapAt({533, 400});
  EXPECT_EQ(gameTaps, 1);
}

// Over the game the back key belongs to the advert, as on a phone: it closes
// the advert, the game never sees the key, and the next press is the game's.
TEST_F(DesktopAdvertsTest, TheBackKeyClosesAnInterstitialOnShowAndOnlyThat) {
  int gameKeys = 0;
  // This handler is registered before the adverts exist. Being first in line must not let it see
  // the key ahead of an open advert.
  auto keys = rt.app.addEventListener(events::kKeyDown, [&](Event& e) {
    ++gameKeys;
    e.preventDefault();
  });
  DesktopAdverts ads(rt.clock, rt.app, overlay, net());
  auto inter = ads.createInterstitial("u");
  note(*inter, events::kInterstitialClosed);
  inter->load();
  rt.advance(DesktopAdverts::kLoadDelayMs);
  inter->show();
  ASSERT_TRUE(findVisible(*rt.stage, "houseInterstitial"));
  rt.back();
  EXPECT_FALSE(findVisible(*rt.stage, "houseInterstitial"));
  EXPECT_EQ(notices, std::vector<std::string>{events::kInterstitialClosed});
  EXPECT_EQ(gameKeys, 0);
  // The press that closes the advert must not count as a request to leave the app either.
  EXPECT_FALSE(rt.app.exitRequested());
  // With no advert up, the key goes to the game's handler.
  rt.back();
  EXPECT_EQ(gameKeys, 1);
}

using DesktopGamesTest = OverlayFixture;

// Ids run from CgkI101 to CgkI115 beside names numbered 1 to 15, so CgkI101 belongs to row 1 and
// CgkI115 to row 15.
std::vector<AchievementInfo> fifteen() {
  std::vector<AchievementInfo> out;
  for (int i = 1; i <= 15; ++i)
    out.push_back({"CgkI" + std::to_string(100 + i), "Achievement " + std::to_string(i)});
  return out;
}

TEST_F(DesktopGamesTest, SignInFollowsTheNetworkAndSignOutAnswers) {
  TempDir dir;
  DesktopGamesService games(rt.clock, dir.path(), overlay, net());
  for (auto t : {events::kSignInSuccess, events::kSignInFail, events::kSignOutSuccess})
    note(games, t);
  games.signIn();
  EXPECT_TRUE(notices.empty()) << "answers come later";
  rt.advance(DesktopGamesService::kAnswerDelayMs);
  EXPECT_TRUE(games.signedIn());
  games.signOut();
  rt.advance(DesktopGamesService::kAnswerDelayMs);
  EXPECT_FALSE(games.signedIn());
  // The network goes while the service already exists and is signed out; the next sign-in must
  // fail and leave it signed out.
  network = false;
  games.signIn();
  rt.advance(DesktopGamesService::kAnswerDelayMs);
  EXPECT_FALSE(games.signedIn());
  EXPECT_EQ(notices, (std::vector<std::string>{events::kSignInSuccess, events::kSignOutSuccess,
                                               events::kSignInFail}));
}

TEST_F(DesktopGamesTest, EarnedAchievementsPersistAndTheListShowsThem) {
  TempDir dir;
  {
    DesktopGamesService games(rt.clock, dir.path(), overlay, net());
    games.reportAchievement("CgkI101");
    games.reportAchievement("CgkI115");
    // A repeated report must not count twice: three reports leave two ids in the earned set.
    games.reportAchievement("CgkI101");
  }
  // The first service is gone, so the ids this one knows come from the folder.
  DesktopGamesService games(rt.clock, dir.path(), overlay, net());
  EXPECT_EQ(games.earned(), (std::set<std::string>{"CgkI101", "CgkI115"}));
  // The rows are numbered by position in the catalogue, so its 15 entries give achievement_1 to
  // achievement_15.
  games.setCatalog(fifteen());
  games.showAchievements();
  auto list = games.listPanel();
  ASSERT_TRUE(list);
  ASSERT_TRUE(findVisible(*rt.stage, "achievementsList"));
  std::vector<std::string> states;
  for (int i = 1; i <= 15; ++i) {
    auto row = list->find<Container>("achievement_" + std::to_string(i));
    ASSERT_TRUE(row) << i;
    states.push_back(row->get<TextField>("state")->text());
  }
  EXPECT_EQ(states[0], "earned");
  EXPECT_EQ(states[14], "earned");
  // 15 rows less the 2 earned leave 13 locked, in step with the 2 / 15 in the title.
  EXPECT_EQ(std::count(states.begin(), states.end(), "locked"), 13);
  EXPECT_EQ(list->get<TextField>("achievements_title")->text(), "Achievements  2 / 15");
  // The path picks the close button inside the list. Closing must take the panel out of the
  // overlay, not just hide it.
  rt.tap("achievementsList/close_btn");
  EXPECT_FALSE(games.listPanel());
  EXPECT_EQ(overlay->numChildren(), 0u);
}

TEST_F(DesktopGamesTest, AnUnreadableProfileStartsEmptyWithALogLine) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the broken text is on disk before
  // the service reads it.
  std::ofstream(dir.path() / "games_profile.json") << "{ not json";
  testing::internal::CaptureStderr();
  DesktopGamesService games(rt.clock, dir.path(), overlay, net());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable profile"), std::string::npos);
  EXPECT_TRUE(games.earned().empty());
  games.reportAchievement("x");
  // A new service finds the one id, so the unreadable file has been replaced by a readable one.
  EXPECT_EQ(DesktopGamesService(rt.clock, dir.path(), overlay, net()).earned().size(), 1u);
}

}  // namespace
}  // namespace glimmer
