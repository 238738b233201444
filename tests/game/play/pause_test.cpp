/*
 * Plays whole levels by taps and waits, and checks what pausing and running out of time do to the
 * clock, the state, the screens, the sounds and the logged events. The pause tests stop a level by
 * its button, by sending the app to the background or by taking the keyboard away, then leave the
 * pause screen by its various buttons. The time-out tests build on the same fixture, push the
 * clock to its last second and follow the coin offer from there. Most results are read from the
 * game's dump, whose event list holds what was logged since the previous dump, so where a test
 * dumps decides which events it sees.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "LevelFixture.h"
#include "PlayHelpers.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

struct Pause : LevelTest {
  void press(const std::string& path) { ASSERT_TRUE(game->rt.tap(path)) << path; }
  // The probe is a real find: on an armed level it raises the count by one and uses up the first
  // spot. Call it where a changed count does no harm to later checks.
  bool armed() {
    // A find only counts once the level is armed.
    const int before = g().play()->differenceCOunter;
    find(inPlay()[0]);
    return g().play()->differenceCOunter > before;
  }
};

// From the countdown's first step the stage knows the pause screen and its
// mute control are coming, so a window makes their pixels before the first
// pause; leaving the level withdraws them.
TEST_F(Pause, ThePauseScreenIsAnnouncedWhileALevelPlaysAndWithdrawnWhenItEnds) {
  auto announced = [&] {
    std::set<std::string> names;
    for (const auto& [object, at] : game->rt.stage->announced()) names.insert(object->name);
    return names;
  };
  // With false as the third argument the level is handed over still in its countdown; without it
  // finds count at once.
  play(1, 3, false);
  EXPECT_TRUE(announced().empty()) << "not in the frame that builds the level";
  wait(1000);
  EXPECT_EQ(announced(), (std::set<std::string>{"PauseScreen", "VolumeControl"}));
  wait(2000);
  EXPECT_EQ(announced().size(), 2u) << "announced once, for the whole play";
  press("pauseMc/pause_btn");
  press("lvl_select");
  EXPECT_FALSE(announced().count("PauseScreen"));
  EXPECT_FALSE(announced().count("VolumeControl"));
}

// A won level cannot be paused: the pause screen is withdrawn in the frame
// that announces the won screen, so a window never holds both screens' pixels.
TEST_F(Pause, AWonLevelWithdrawsThePauseScreenAsTheWonScreenIsAnnounced) {
  auto announced = [&] {
    std::set<std::string> names;
    for (const auto& [object, at] : game->rt.stage->announced()) names.insert(object->name);
    return names;
  };
  play(1, 3);
  ASSERT_TRUE(announced().count("PauseScreen"));
  auto ks = inPlay();
  // The seventh find wins the level, so the state checked next is already the won screen's.
  for (int i = 0; i < 7; ++i) find(ks[static_cast<std::size_t>(i)]);
  ASSERT_EQ(game->dump()["state"], "LEVELWIN_SCREEN");
  EXPECT_EQ(announced(), (std::set<std::string>{"LevelWin"}));
}

TEST_F(Pause, PausedDuringTheCountdownItHoldsWhereItStoodAndGoesOnFromThere) {
  play(1, 3, false);
  // Half of the 3 s countdown passes here, leaving 1500 ms. After the resume, 1400 ms must leave
  // it running with 100 ms to go, and 200 ms more carry it past its end.
  wait(1500);
  game->rt.deactivate();
  EXPECT_EQ(game->dump()["state"], "PAUSE_SCREEN");
  // Both waits are far longer than the countdown's remainder, so a countdown that ran on in the
  // background or under the pause screen would show up as a moving clock.
  wait(20000);
  game->rt.activate();
  wait(5000);
  EXPECT_EQ(g().play()->time, 100);
  EXPECT_EQ(text("timer_txt"), "100");
  EXPECT_EQ(game->dump()["state"], "PAUSE_SCREEN") << "no time-out under the pause screen";
  press("resume_btn");
  EXPECT_EQ(g().play()->time, 100)
      << "resuming before the countdown ends leaves the clock standing";
  wait(1400);
  EXPECT_TRUE(g().play()->countdown) << "1.5 s of the countdown were left";
  wait(200);
  EXPECT_FALSE(g().play()->countdown);
  EXPECT_TRUE(armed());
  wait(1000);
  EXPECT_LT(g().play()->time, 100);
}

TEST_F(Pause, ACountdownNeverArmsALevelThatWasLeft) {
  play(1, 3, false);
  wait(1000);
  game->rt.deactivate();
  game->rt.activate();
  press("lvl_select");
  // About 2 s of the countdown were left, so 5 s would give a surviving one ample time to arm the
  // level or change the screen.
  wait(5000);
  auto d = game->dump();
  EXPECT_EQ(d["state"], "LEVELSELECT_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"levelslct"}));
  // The play left, with its clock and idle wait, is gone.
  EXPECT_EQ(GameClass::getInstance()->play(), nullptr);

  // A retry during the countdown starts one fresh countdown, armed once, 3 s later.
  play(1, 4, false);
  // The old countdown has 1 s left at the retry. If it carried over, the countdown would be
  // finished long before the 2900 ms check; a fresh one still has 100 ms to go there.
  wait(2000);
  game->rt.deactivate();
  game->rt.activate();
  press("retry_btn");
  wait(2900);
  EXPECT_TRUE(g().play()->countdown);
  wait(100);
  EXPECT_TRUE(armed());
}

TEST_F(Pause, EachWayOffThePauseScreen) {
  struct Case {
    const char* button;
    // Gets the dump taken right after the button is pressed, so the first event in it is the
    // button's own.
    std::function<void(Pause&, const nlohmann::json&)> check;
  };
  const Case cases[] = {
      {"resume_btn",
       [](Pause& t, const nlohmann::json& d) {
         EXPECT_EQ(d["state"], "INGAME_SCREEN");
         EXPECT_EQ(d["screens"], nlohmann::json::array({"bg"}));
         EXPECT_EQ(d["sounds"], nlohmann::json::array({"inGame"}));
         EXPECT_EQ(t.g().play()->differenceCOunter, 1);
         const int before = t.g().play()->time;
         t.wait(1000);
         EXPECT_EQ(t.g().play()->time, before - 1);
       }},
      {"retry_btn",
       [](Pause& t, const nlohmann::json& d) {
         EXPECT_EQ(eventNames(d).front(), "Retrys");
         EXPECT_EQ(d["events"][0]["params"],
                   (nlohmann::json{{"KOLT Level", "12"}, {"Source", "Pause Screen"}}));
         EXPECT_EQ(d["state"], "INGAME_SCREEN");
         EXPECT_EQ(d["screens"], nlohmann::json::array({"bg"}));
         // A retry drops the find made before the pause and starts again from a full clock and a
         // new countdown, where resuming keeps both the find and the time.
         EXPECT_EQ(d["found"], 0);
         EXPECT_EQ(t.g().play()->time, 100);
         EXPECT_TRUE(t.g().play()->countdown);
       }},
      {"lvl_select",
       [](Pause& t, const nlohmann::json& d) {
         EXPECT_EQ(eventNames(d).front(), "Level Select");
         EXPECT_EQ(d["events"][0]["params"], (nlohmann::json{{"Source", "Pause Screen"}}));
         EXPECT_EQ(d["state"], "LEVELSELECT_SCREEN");
         EXPECT_EQ(d["screens"], nlohmann::json::array({"levelslct"}));
         EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"}));
         EXPECT_EQ(t.g().picture(), nullptr);
         EXPECT_EQ(GameClass::getInstance()->play(), nullptr);
       }},
      {"help_btn",
       [](Pause& t, const nlohmann::json& d) {
         EXPECT_EQ(d["state"], "INGAME_SCREEN");
         EXPECT_EQ(d["screens"].back(), "helpScr");
         // The state reads as in play while the help covers the level, so the standing clock has
         // to be checked by itself.
         const auto clock = t.text("timer_txt");
         t.wait(2000);
         EXPECT_EQ(t.text("timer_txt"), clock);
         t.press("HelpScreen/back_btn");
         auto back = t.game->dump();
         EXPECT_EQ(back["state"], "PAUSE_SCREEN");
         EXPECT_EQ(back["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
         // Coming back shows the pause screen anew and logs its event a second time, without
         // another tap on the pause button.
         EXPECT_EQ(eventNames(back), std::vector<std::string>{"Game Pause"});
         EXPECT_EQ(t.text("timer_txt"), clock);
         t.press("resume_btn");
       }},
      {"buy_btn",
       [](Pause& t, const nlohmann::json& d) {
         EXPECT_EQ(eventNames(d).front(), "Open Store");
         EXPECT_EQ(d["events"][0]["params"], (nlohmann::json{{"Source", "Game Pause Screen"}}));
         EXPECT_EQ(d["state"], "BUY_SCREEN_PAUSE");
         EXPECT_EQ(d["screens"].back(), "BuyScr");
         t.press("buyScreen/back_btn");
         auto back = t.game->dump();
         EXPECT_EQ(back["state"], "PAUSE_SCREEN");
         EXPECT_EQ(back["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
         EXPECT_EQ(eventNames(back), std::vector<std::string>{"Game Pause"});
         t.press("resume_btn");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    play(1, 12);
    find(inPlay()[0]);
    press("pauseMc/pause_btn");
    // This dump also takes the events of the play and the pause out of the list, which lets the
    // cases look for their button's event at the front.
    auto paused = game->dump();
    EXPECT_EQ(paused["state"], "PAUSE_SCREEN");
    EXPECT_EQ(paused["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
    EXPECT_EQ(eventNames(paused).back(), "Game Pause");
    EXPECT_EQ(paused["sounds"], nlohmann::json::array({"uiSound"}));
    press(c.button);
    c.check(*this, game->dump());
  }
}

// On the desktop, another window taking the keyboard is not the background:
// a level in play pauses (its clock stands, the sound plays on), while the
// tutorial and the menus stay as they are.
TEST_F(Pause, LosingTheKeyboardPausesALevelAndLeavesEverythingElse) {
  play(1, 3);
  game->rt.app.focusLost();
  auto d = game->dump();
  EXPECT_EQ(d["state"], "PAUSE_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
  EXPECT_FALSE(d["muted"]);
  const auto clock = text("timer_txt");
  wait(3000);
  EXPECT_EQ(text("timer_txt"), clock);
  press("resume_btn");

  // An unfinished tutorial makes the first level open as the tutorial, which losing the keyboard
  // must not stop.
  doc().IsTutorialComplete = false;
  play(1, 1, false);
  wait(1000);
  game->rt.app.focusLost();
  d = game->dump();
  EXPECT_EQ(d["state"], "TUTORIAL_SCREEN");
  EXPECT_EQ(d["tutorial"], 1);
  wait(2000);
  EXPECT_EQ(game->dump()["tutorial"], 2) << "its slides go on";

  game->rt.back();  // to the level screen
  game->rt.app.focusLost();
  EXPECT_EQ(game->dump()["screens"], nlohmann::json::array({"levelslct"}));
}

struct TimeOut : Pause {
  // Leaves a level with two finds at the time-out offer. Setting the clock to 1 makes the next
  // one-second tick the last, and the closing dump clears the events so far, so a test sees just
  // those of its own taps.
  void runOut() {
    play(1, 3);
    find(inPlay()[0]);
    find(inPlay()[1]);
    g().play()->time = 1;
    wait(1000);
    ASSERT_EQ(stateText(glimmer::run().AndroidStates), "TIMEOUT");
    game->dump();
  }
  // Where the path leads to no text field the cast gives null, and the returned message makes the
  // comparison fail with the path in it.
  std::string shown(const std::string& path) {
    auto* field = dynamic_cast<TextField*>(findVisible(*game->rt.stage, path).get());
    return field ? field->text() : "<no text field at " + path + ">";
  }
};

TEST_F(TimeOut, AHundredCoinsBuyFiftySecondsAndTheFindsAndWithholdingStay) {
  doc().finalCoins = 100;
  runOut();
  EXPECT_EQ(shown("instantScreen/coin_txt"), "100");
  // Noted before the purchase, because buying time must go on with the same play and not pick the
  // withheld differences again.
  const auto withheld = g().play()->withheld;
  press("instantScreen/instant_btn");
  auto d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Instant - Retry - 100 Coins"});
  EXPECT_EQ(d["coins"], 0);
  EXPECT_EQ(d["store"]["finalCoins"], 0);
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"bg"}));
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"inGame"}));
  EXPECT_EQ(d["found"], 2);
  EXPECT_EQ(g().play()->withheld, withheld);
  wait(100);
  // The clock now shows a fraction, so just the whole seconds and the point are compared.
  EXPECT_EQ(text("timer_txt").substr(0, 3), "50.");
  find(inPlay()[2]);
  EXPECT_EQ(g().play()->differenceCOunter, 3);
}

TEST_F(TimeOut, NinetyNineCoinsLeadToThePopUpAndTheCoinScreenBringsTheOfferBack) {
  doc().finalCoins = 99;
  runOut();
  press("instantScreen/instant_btn");
  auto d = game->dump();
  EXPECT_EQ(d["screens"].back(), "timeoutpop");
  EXPECT_EQ(d["coins"], 99);
  EXPECT_EQ(shown("timeOutPop/coin_txt"), "99");
  press("timeOutPop/confirmBtn");
  d = game->dump();
  // The state stays at the time-out through the pop-up and the coin screen; the screen list is
  // what tells them apart.
  EXPECT_EQ(d["state"], "TIMEOUT");
  EXPECT_EQ(d["screens"].back(), "coinScr");
  doc().finalCoins = 250;  // as if earned on the coin screen
  press("coinPackScreen/back_btn");
  d = game->dump();
  EXPECT_EQ(d["screens"].back(), "instantScr");
  // The offer reads the balance again when it returns: 250 and not the 99 it first showed. Buying
  // then leaves 250 - 100 = 150.
  EXPECT_EQ(shown("instantScreen/coin_txt"), "250");
  press("instantScreen/instant_btn");
  EXPECT_EQ(game->dump()["coins"], 150);
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
}

TEST_F(TimeOut, GivingUpFromThePopUpLosesTheLevelWithItsEvent) {
  doc().finalCoins = 0;
  play(2, 3);
  find(inPlay()[0]);
  g().play()->time = 1;
  wait(1000);
  press("instantScreen/instant_btn");
  // Clears the earlier events, so the lost level's event comes first in the next dump.
  game->dump();
  press("timeOutPop/cancelBtn");
  auto d = game->dump();
  EXPECT_EQ(eventNames(d).front(), "ZUV Time Lost :3");
  EXPECT_EQ(d["state"], "GAMEOVER_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"gameovr"}));
  EXPECT_EQ(d["coins"], 0);
  EXPECT_EQ(doc().coins, 0);
}

TEST_F(TimeOut, MissesInsideOneTickCanNotWinWithANegativeClock) {
  play(1, 5);
  auto open = inPlay();
  // Six finds leave the level one short of a win. With the clock at 3, the miss takes it to 3 - 5
  // = -2, and the seventh find must neither win nor score on that value.
  for (int i = 0; i < 6; ++i) find(open[static_cast<std::size_t>(i)]);
  g().play()->time = 3;
  const Point miss = emptySpot();
  game->rt.tapAt(miss);  // 5 seconds off: the clock is below zero until the next tick
  ASSERT_LE(g().play()->time, 0);
  find(open[6]);
  EXPECT_EQ(g().play()->differenceCOunter, 6) << "a find after the clock ran out does not count";
  wait(100);
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "TIMEOUT");
  EXPECT_GE(doc().finalScore, 0);
  EXPECT_GE(game->dump()["store"]["finalScore"].get<int>(), 0);
}

TEST_F(TimeOut, CoinSumsSaturateInsteadOfWrapping) {
  // This is 47 below the largest 32-bit signed integer, while the smallest award for a win is 100
  // coins, so any win passes the limit and the sum must stop at 2147483647.
  doc().finalCoins = 2147483600;
  play(1, 2);
  for (int k : inPlay()) {
    // Stops once the level is won at seven finds, however many differences the list holds.
    if (g().play()->differenceCOunter >= 7) break;
    find(k);
  }
  EXPECT_EQ(doc().finalCoins, 2147483647);
  EXPECT_EQ(game->dump()["store"]["finalCoins"], 2147483647);
}

}  // namespace
}  // namespace glimmer
