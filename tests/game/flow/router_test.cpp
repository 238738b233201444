/*
 * Exercises screen routing on a running headless game: a request by id puts a screen in its named
 * slot, and a close routine takes it away and may bring another back. Both read and write one
 * shared state value, so the tables set that state first and then compare the new state and the
 * topmost slot. The later tests cover what routing does to sounds, the banner, the countdown and
 * the picture. Reading a dump also uses up the recorded events, which makes the order of dumps
 * part of the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/screens/Screen.h"
#include "game/services/AdHelper.h"

namespace glimmer {
namespace {

using nlohmann::json;

// The router on the real game, past its opening, at the chapter screen.
struct Router : test::LevelTest {
  // gtest skips the test body when an ASSERT fails in SetUp, so the tests can rely on the chapter
  // screen being there.
  void SetUp() override {
    LevelTest::SetUp();
    ASSERT_TRUE(game->rt.tap("start_btn"));
    game->dump();  // forget the events so far
  }
  std::string state() { return std::string(stateText(glimmer::run().AndroidStates)); }
  // value() throws if stateOf gives nothing for the text, so a misspelt state in a table fails
  // instead of running from the wrong state. The empty text is a state of its own, used by the
  // tables and by the intro.
  void setState(const char* text) { glimmer::run().AndroidStates = stateOf(text).value(); }
  json screens() { return game->dump()["screens"]; }
};

struct RouteCase {
  const char* id;
  const char* stateBefore;
  const char* stateAfter;
  const char* slot;   // the slot that ends on top
  const char* event;  // analytics event sent, or null
};

TEST_F(Router, EachRouteBuildsItsScreenOnTopAndSetsItsState) {
  // One id can lead to different states depending on where it was asked from: HelpScreen gives
  // HELP_SCREEN_LEVELWIN from the settings after a win, but INGAME_SCREEN from the pause help.
  // Other rows, such as coinPackScreen at TIMEOUT, check that the state is left as it was.
  const RouteCase cases[] = {
      {"CountrySelection", "", "CHAPTERSELECT_SCREEN", "countryscr", nullptr},
      {"LevelSelection", "", "LEVELSELECT_SCREEN", "levelslct", nullptr},
      {"BuyScreen1", "BUY_SCREEN_CHAPTER", "BUY_SCREEN_CHAPTER", "BuyScr", nullptr},
      {"SettingScreen", "SETTING_SCREEN_CHAPTER", "SETTING_SCREEN_CHAPTER", "settingScr", nullptr},
      {"HelpScreen", "SETTING_SCREEN_LEVELWIN", "HELP_SCREEN_LEVELWIN", "helpScr", nullptr},
      {"HelpScreen", "PAUSE_HELP_SCREEN", "INGAME_SCREEN", "helpScr", nullptr},
      {"hintPackScreen", "BUY_SCREEN_PAUSE", "HINT_BUY_PAUSESCREEN", "hintScr", "View Hints Pack"},
      {"hintPackScreen", "HINT_BUY_INGAME", "HINT_BUY_INGAME", "hintScr", "View Hints Pack"},
      {"coinPackScreen", "BUY_SCREEN_GAMEOVER", "COIN_BUY_GAMEOVER", "coinScr", "View Coins Pack"},
      {"coinPackScreen", "TIMEOUT", "TIMEOUT", "coinScr", "View Coins Pack"},
      {"freeCoinScreen", "COIN_BUY_LEVELWIN", "FREECOIN_LEVELWIN_SCREEN", "freeCoinScr",
       "Free Coin Pack Screen"},
      {"freeCoinScreen", "COIN_SCREEN_CHAPTER", "COIN_SCREEN_CHAPTER", "freeCoinScr",
       "Free Coin Pack Screen"},
  };
  for (const auto& c : cases) {
    setState(c.stateBefore);
    g().requestScreen(c.id);
    EXPECT_EQ(state(), c.stateAfter) << c.id << " from " << c.stateBefore;
    // One dump serves both the screens and the events; a second one would find the events already
    // taken.
    auto d = game->dump();
    // The settings screen lays the mute control over itself.
    auto screens = d["screens"];
    // The std::string makes this compare the characters; two const char pointers would compare
    // addresses.
    if (c.slot == std::string("settingScr")) {
      EXPECT_EQ(screens.back(), "vc");
      screens.erase(screens.size() - 1);
    }
    EXPECT_EQ(screens.back(), c.slot) << c.id;
    std::vector<std::string> events;
    for (auto& e : d["events"]) events.push_back(e["name"]);
    EXPECT_EQ(events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
        << c.id;
    // Clears the overlay just built so that rows do not pile up. A settings screen stays, which is
    // harmless here because rows look only at the top.
    g().removeAllScreen();
  }
}

TEST_F(Router, AnUnknownIdOnlyRestoresFullScreen) {
  auto before = game->dump();
  // Leaves full screen on purpose, so that the check at the end can see the request bring it back.
  game->rt.stage->displayState = DisplayState::Normal;
  g().requestScreen("NoSuchScreen");
  auto after = game->dump();
  EXPECT_EQ(after["screens"], before["screens"]);
  EXPECT_EQ(after["state"], before["state"]);
  EXPECT_EQ(game->rt.stage->displayState, DisplayState::FullScreenInteractive);
}

TEST_F(Router, ASlotHoldsOneLiveScreenAndANewOneGoesOnTop) {
  g().requestScreen("BuyScreen1");
  g().requestScreen("CountrySelection");  // replaces the chapter screen under the hub
  auto s = screens();
  EXPECT_EQ(std::count(s.begin(), s.end(), "countryscr"), 1);
  EXPECT_EQ(s.back(), "countryscr");
}

TEST_F(Router, TheStartButtonLedToTheChapterScreenWithTheBanner) {
  auto d = game->dump();
  EXPECT_EQ(d["state"], "CHAPTERSELECT_SCREEN");
  EXPECT_EQ(d["screens"], json::array({"countryscr"}));
  EXPECT_TRUE(ads().bannerShown());
}

TEST_F(Router, BackToTheIntroClearsTheFullScreenScreensAndHidesTheBanner) {
  // Puts a level, the level list and the chapter screen in place first, so that finding only
  // introscr afterwards shows that they were all cleared.
  play(1, 2);
  g().requestScreen("LevelSelection");
  g().requestScreen("CountrySelection");
  g().removeCountrySelect();
  g().addingIntroScreen();
  auto d = game->dump();
  EXPECT_EQ(d["screens"], json::array({"introscr"}));
  EXPECT_EQ(d["state"], "");
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_NE(std::find(d["sounds"].begin(), d["sounds"].end(), "uiSound"), d["sounds"].end());
}

struct CloseCase {
  // A pointer to a member function, so that one loop can run every close routine on the live game.
  void (GameClass::*routine)();
  const char* stateFound;
  const char* stateAfter;
  const char* topAfter;  // the screen on top afterwards, or null for the one beneath
};

TEST_F(Router, ClosingAnOverlayLeadsWhereItsStateSays) {
  const CloseCase cases[] = {
      {&GameClass::removeHintScreen, "HINT_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScr"},
      {&GameClass::removeHintScreen, "HINT_BUY_GAMEOVER", "BUY_SCREEN_GAMEOVER", "BuyScr"},
      {&GameClass::removeHintScreen, "COIN_BUY_PAUSESCREEN", "COIN_BUY_PAUSESCREEN", "BuyScr"},
      {&GameClass::removeHintScreen, "HINT_BUY_INGAME", "INGAME_SCREEN", nullptr},
      {&GameClass::removeCoinScreen, "COIN_BUY_SCREEN", "BUY_SCREEN_CHAPTER", "BuyScr"},
      {&GameClass::removeCoinScreen, "HINT_BUY_INGAME", "HINT_BUY_INGAME", "hintScr"},
      {&GameClass::removeCoinScreen, "NOCOINS_CHAPTER", "CHAPTERSELECT_SCREEN", "countryscr"},
      {&GameClass::removeCoinScreen, "COIN_SCREEN_CHAPTER", "COIN_SCREEN_CHAPTER", nullptr},
      {&GameClass::removeFreeCoinScreen, "FREECOIN_BUY_SCREEN", "COIN_BUY_SCREEN", "coinScr"},
      {&GameClass::removeFreeCoinScreen, "HINT_BUY_PAUSESCREEN", "COIN_BUY_PAUSESCREEN", "coinScr"},
      {&GameClass::removeFreeCoinScreen, "TIMEOUT", "TIMEOUT", "coinScr"},
      {&GameClass::removeFreeCoinScreen, "CHAPTERSELECT_SCREEN", "CHAPTERSELECT_SCREEN", nullptr},
      {&GameClass::removeBuyScreen, "BUY_SCREEN_CHAPTER", "CHAPTERSELECT_SCREEN", "countryscr"},
      {&GameClass::removeBuyScreen, "BUY_SCREEN_LEVELWIN", "BUY_SCREEN_LEVELWIN", nullptr},
      {&GameClass::removeSettingScreen, "SETTING_SCREEN_CHAPTER", "CHAPTERSELECT_SCREEN",
       "countryscr"},
      {&GameClass::removeSettingScreen, "SETTING_SCREEN_LEVELWIN", "SETTING_SCREEN_LEVELWIN",
       nullptr},
  };
  for (const auto& c : cases) {
    g().requestScreen("CountrySelection");
    setState(c.stateFound);
    g().requestScreen("SettingScreen");
    // An overlay of the removeAllScreen family in the way (closing the
    // settings screen leaves those alone).
    if (c.routine != &GameClass::removeSettingScreen) g().requestScreen("BuyScreen1");
    (g().*c.routine)();
    EXPECT_EQ(state(), c.stateAfter) << c.stateFound;
    auto s = screens();
    // Rows with a null topAfter skip this check and rest on the state and the overlay counts
    // below.
    if (c.topAfter) {
      EXPECT_EQ(s.back(), c.topAfter) << c.stateFound;
    }
    // Every overlay of the removeAllScreen family is gone unless it was just requested.
    for (const char* overlay : {"BuyScr", "coinScr", "hintScr", "freeCoinScr"}) {
      // The expected top may be one of these overlays, rebuilt by the routine, so it is left out
      // of the count. The null test must come first, since a std::string cannot be compared with a
      // null pointer.
      if (c.topAfter && std::string(overlay) == c.topAfter) continue;
      EXPECT_EQ(std::count(s.begin(), s.end(), overlay), 0) << c.stateFound << " " << overlay;
    }
    // Two calls are needed because removeAllScreen does not take the settings screen with it.
    g().removeAllScreen();
    g().removeSettingScreen();
  }
}

TEST_F(Router, StoreHubOverALevelWithTenSecondsOrLessStopsEverySound) {
  play(1, 4);
  // 11 is the last value that keeps the sounds and 10 the first that stops them, so the two halves
  // pin the limit from both sides.
  g().play()->time = 11;
  g().requestScreen("BuyScreen1");
  EXPECT_FALSE(SoundManager::callBack().ids().empty());
  g().removeAllScreen();
  g().play()->time = 10;
  // Set by hand so that the check below can see the request clear it.
  g().play()->tickAdded = true;
  g().requestScreen("BuyScreen1");
  EXPECT_TRUE(SoundManager::callBack().ids().empty());
  EXPECT_FALSE(g().play()->tickAdded);
}

TEST_F(Router, ClosingTheCoinScreenAtTheTimeOutBringsTheOfferBack) {
  play(1, 4);
  // One second left and one second waited brings the countdown to its end without playing out the
  // level.
  g().play()->time = 1;
  wait(1000);
  ASSERT_EQ(state(), "TIMEOUT");
  // Changed after the time-out offer came up, so the 240 read below shows that the offer displays
  // the current coins and not those it opened with.
  doc().finalCoins = 240;
  g().requestScreen("coinPackScreen");
  g().removeCoinScreen();
  EXPECT_EQ(screens().back(), "instantScr");
  EXPECT_EQ(g().slot("instantScr")->get<TextField>("coin_txt")->text(), "240");
  ASSERT_TRUE(game->rt.tap("instantScreen/back_btn"));  // its buttons work again
  EXPECT_EQ(state(), "GAMEOVER_SCREEN");
}

TEST_F(Router, WinShowsThePictureForSixHundredMillisecondsThenTheSilentWonScreen) {
  play(1, 6);
  auto ks = inPlay();
  // The seventh find wins the level. The sounds are checked before any time passes, while the
  // picture is still on show.
  for (int i = 0; i < 7; ++i) find(ks[static_cast<std::size_t>(i)]);
  EXPECT_EQ(SoundManager::callBack().ids(), std::vector<std::string>{"uiSound"});
  wait(600);
  auto d = game->dump();
  EXPECT_EQ(d["screens"], json::array({"lvlwin"}));
  EXPECT_EQ(d["sounds"], json::array());
  EXPECT_EQ(d["state"], "LEVELWIN_SCREEN");
}

TEST_F(Router, ARetryBuildsAFreshPictureAndOnlyOneIsOnShow) {
  play(1, 7);
  // Kept to compare with the picture after the retry; a null parent below means the old one has
  // left the display tree.
  auto first = g().picture();
  g().requestScreen("GameScreen");
  auto s = screens();
  EXPECT_EQ(std::count(s.begin(), s.end(), "bg"), 1);
  EXPECT_NE(g().picture(), first);
  EXPECT_EQ(first->parent(), nullptr);
}

}  // namespace
}  // namespace glimmer
