/*
 * Exercises the scriptable headless services and the desktop device object without a window or a
 * real network. Tests set public fields such as the sign-in result or the push id, make a call and
 * advance the clock to let the answer out as an event. The advert service also keeps a text log,
 * which lets a test check the order of calls. The device test checks where its figures come from
 * as its sources change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/DesktopDevice.h"
#include "platform/services/HeadlessServices.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

TEST(HeadlessServicesTest, OneObjectWhoseNetworkSwitchReachesEveryService) {
  HeadlessBackend rt;
  TempDir dir;
  HeadlessServices hs(rt, dir.path());
  Services& s = hs.services();
  // The addresses are the same, so a switch set on hs is seen through the Services reference as
  // well.
  EXPECT_EQ(&s.adverts, &hs.adverts);
  EXPECT_EQ(&s.reachability, &hs.reachability);

  std::vector<bool> reports;
  ScopedListener l = s.reachability.addEventListener(events::kStatus, [&](Event& e) {
    reports.push_back(dynamic_cast<ReachabilityEvent&>(e).available);
  });
  s.reachability.start();
  EXPECT_FALSE(s.reachability.available()) << "unavailable until the first report";
  // Advancing by zero runs work that is already due, which is how the first report gets out.
  rt.advance(0);
  EXPECT_EQ(reports, (std::vector<bool>{true}));

  // This one switch has two effects checked below: a second reachability report, false, and a
  // banner load that ends in failure.
  hs.setNetwork(false);
  auto banner = s.adverts.createBanner("unit", kStandardBanner);
  std::vector<std::string> notices;
  ScopedListener l2 = banner->addEventListener(events::kBannerFailed,
                                               [&](Event& e) { notices.push_back(e.type()); });
  banner->load();
  rt.advance(hs.adverts.loadDelayMs);
  EXPECT_EQ(notices, (std::vector<std::string>{events::kBannerFailed}));
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(hs.adverts.log, (std::vector<std::string>{"banner.create unit 320x50",
                                                      "banner.load unit", "banner.failed unit"}));

  // The store is a real file in the data directory.
  auto store = s.stores.open("Pairsight");
  store->set("Hints", 20);
  ASSERT_TRUE(store->commit());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Pairsight.db"));
}

TEST(HeadlessServicesTest, ScriptedAnswersOfGamesPushAndInterstitials) {
  HeadlessBackend rt;
  TempDir dir;
  HeadlessServices hs(rt, dir.path());
  std::vector<std::string> seen;
  ScopedListener a =
      hs.games.addEventListener(events::kSignInFail, [&](Event& e) { seen.push_back(e.type()); });
  ScopedListener b = hs.games.addEventListener(events::kSignInSuccess,
                                               [&](Event& e) { seen.push_back(e.type()); });
  ScopedListener c = hs.push.addEventListener(events::kPushRegistrationGranted, [&](Event& e) {
    seen.push_back("granted " + dynamic_cast<PushRegistrationEvent&>(e).registrationId);
  });
  // The clock is advanced before the field changes, so the first answer is out under the old
  // setting. The second sign-in is answered during the advance for the push delay.
  hs.games.signInSucceeds = false;
  hs.games.signIn();
  rt.advance(0);
  hs.games.signInSucceeds = true;
  hs.games.signIn();
  hs.push.grantedId = "abc";
  hs.push.registerForPush("123456789012");
  rt.advance(hs.push.grantDelayMs);
  EXPECT_EQ(seen,
            (std::vector<std::string>{events::kSignInFail, events::kSignInSuccess, "granted abc"}));
  EXPECT_TRUE(hs.games.signedIn());

  auto inter = hs.adverts.createInterstitial("i");
  // A show before any load is logged as not ready; it is entry 1 of the log, after the creation.
  inter->show();
  inter->load();
  rt.advance(hs.adverts.loadDelayMs);
  EXPECT_TRUE(inter->isReady());
  inter->show();
  // Showing uses the advert up. Closing works once: the second call finds nothing open and returns
  // false.
  EXPECT_FALSE(inter->isReady());
  EXPECT_TRUE(hs.adverts.closeInterstitial());
  EXPECT_FALSE(hs.adverts.closeInterstitial());
  EXPECT_EQ(hs.adverts.log[1], "interstitial.show i (not ready)");
}

TEST(DesktopDeviceTest, WithoutAWindowFactsFallBackAndRequestsReachTheRuntime) {
  HeadlessBackend rt;
  rt.stage->setOutputSize(1280, 720);
  DesktopDevice device(rt.app, *rt.stage, nullptr);
  // SDL's video is not started here, so the display cannot be asked.
  EXPECT_EQ(device.pixelWidth(), 1280);
  EXPECT_EQ(device.pixelHeight(), 720);
  // An unknown density is reported as NaN, which needs isnan because NaN compares unequal to
  // itself.
  EXPECT_TRUE(std::isnan(device.dpi()));
  EXPECT_FALSE(device.immersiveMode());
  device.setFullScreenInteractive();
  EXPECT_EQ(rt.stage->displayState, DisplayState::FullScreenInteractive);
  EXPECT_TRUE(device.immersiveMode());
  // Both requests end up recorded in the runtime's app object, so the test process itself keeps
  // running.
  device.collectGarbage();
  EXPECT_EQ(rt.app.garbageCollectionRequests(), 1);
  device.requestExit();
  EXPECT_TRUE(rt.app.exitRequested());
  // A screen given on the command line stands for the display, density and all.
  device.pretend(800, 480, 240);
  EXPECT_EQ(device.pixelWidth(), 800);
  EXPECT_EQ(device.pixelHeight(), 480);
  EXPECT_EQ(device.dpi(), 240);
}

}  // namespace
}  // namespace glimmer
