#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/screens/Screen.h"
#include "play/LevelFixture.h"
#include "play/PlayHelpers.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

// The back key over every state the game can leave in force: each case
// reaches its state through the game (taps where a button leads there, the
// router's requests where a screen's buttons come later), presses back once
// and checks what a player would see.
struct BackKey : LevelTest {
  // Steps: "tap:PATH", "req:SCREEN_ID", "state:VALUE", "level" (a level in
  // play), "win" (a won level, 600 ms on), "winning" (inside the 600 ms),
  // "lose" (given up at the time-out), "timeout", "tutorial", "wait:MS".
  void run(const std::string& script) {
    std::istringstream in(script);
    std::string step;
    while (in >> step) {
      auto colon = step.find(':');
      auto verb = step.substr(0, colon);
      auto arg = colon == std::string::npos ? "" : step.substr(colon + 1);
      if (verb == "tap") {
        ASSERT_TRUE(game->rt.tap(arg)) << arg;
      } else if (verb == "req") {
        g().requestScreen(arg);
      } else if (verb == "state") {
        glimmer::run().AndroidStates = stateOf(arg).value();
      } else if (verb == "wait") {
        wait(std::stod(arg));
      } else if (verb == "level") {
        play(1, 4);
      } else if (verb == "win" || verb == "winning") {
        play(1, 4);
        for (int k : inPlay()) {
          if (g().play()->differenceCOunter < 7) find(k);
        }
        if (verb == "win") {
          wait(600);
        }
      } else if (verb == "timeout" || verb == "lose") {
        play(1, 4);
        g().play()->time = 1;
        wait(1000);
        if (verb == "lose") {
          ASSERT_TRUE(game->rt.tap("instantScreen/back_btn"));
        }
      } else if (verb == "tutorial") {
        doc().IsTutorialComplete = false;
        play(1, 1, false);
      } else {
        FAIL() << "unknown step " << step;
      }
    }
  }
};

struct Row {
  const char* state;
  const char* reach;  // from the chapter screen (or the intro, for the first two)
  const char* after;  // the state in force after one press
  const char* top;    // the slot on top afterwards, or a root panel
};

const Row kRows[] = {
    // Menus.
    {"", "", "BACK_ALERT", "exit"},
    {"BACK_ALERT", "", "", "introscr"},
    {"CHAPTERSELECT_SCREEN", "tap:start_btn", "", "introscr"},
    {"NOCOINS_CHAPTER", "tap:start_btn tap:country_2", "CHAPTERSELECT_SCREEN", "countryscr"},
    {"LEVELSELECT_SCREEN", "tap:start_btn tap:country_1", "CHAPTERSELECT_SCREEN", "countryscr"},
    {"SETTING_SCREEN_CHAPTER", "tap:start_btn tap:settings_btn", "CHAPTERSELECT_SCREEN",
     "countryscr"},
    {"HELP_SCREEN_CHAPTER", "tap:start_btn tap:settings_btn req:HelpScreen",
     "SETTING_SCREEN_CHAPTER", "vc"},
    {"COIN_SCREEN_CHAPTER", "tap:start_btn tap:coinPackBtn", "CHAPTERSELECT_SCREEN", "countryscr"},
    {"COIN_SCREEN_LEVELSELECTION", "tap:start_btn tap:country_1 tap:coinPackBtn",
     "LEVELSELECT_SCREEN", "levelslct"},
    {"BUY_SCREEN_CHAPTER", "tap:start_btn tap:buy_btn", "CHAPTERSELECT_SCREEN", "countryscr"},
    {"HINT_BUY_SCREEN", "tap:start_btn tap:buy_btn req:hintPackScreen", "BUY_SCREEN_CHAPTER",
     "BuyScr"},
    {"COIN_BUY_SCREEN", "tap:start_btn tap:buy_btn req:coinPackScreen", "BUY_SCREEN_CHAPTER",
     "BuyScr"},
    {"FREECOIN_BUY_SCREEN", "tap:start_btn tap:buy_btn req:coinPackScreen req:freeCoinScreen",
     "BUY_SCREEN_CHAPTER", "BuyScr"},
    {"SETTING_SCREEN_LEVELSELECT", "tap:start_btn tap:country_1 tap:settings_btn",
     "LEVELSELECT_SCREEN", "levelslct"},
    {"HELP_SCREEN_LEVELSELECT", "tap:start_btn tap:country_1 tap:settings_btn req:HelpScreen",
     "SETTING_SCREEN_LEVELSELECT", "vc"},
    {"BUY_SCREEN_LEVELSELECT", "tap:start_btn tap:country_1 tap:buy_btn", "LEVELSELECT_SCREEN",
     "levelslct"},
    {"HINT_BUY_LEVELSELECT", "tap:start_btn tap:country_1 tap:buy_btn req:hintPackScreen",
     "BUY_SCREEN_LEVELSELECT", "BuyScr"},
    {"COIN_BUY_LEVELSELECT", "tap:start_btn tap:country_1 tap:buy_btn req:coinPackScreen",
     "BUY_SCREEN_LEVELSELECT", "BuyScr"},
    {"FREECOIN_BUY_LEVELSELECT",
     "tap:start_btn tap:country_1 tap:buy_btn req:coinPackScreen req:freeCoinScreen",
     "BUY_SCREEN_LEVELSELECT", "BuyScr"},
    // A level in play.
    {"TUTORIAL_SCREEN", "tap:start_btn tutorial wait:9500", "LEVELSELECT_SCREEN", "levelslct"},
    {"INGAME_SCREEN", "tap:start_btn level", "PAUSE_SCREEN", "vc"},
    {"PAUSE_SCREEN", "tap:start_btn level tap:pause_btn", "INGAME_SCREEN", "bg"},
    {"HINT_BUY_INGAME", "tap:start_btn level state:HINT_BUY_INGAME req:hintPackScreen",
     "PAUSE_SCREEN", "vc"},
    {"BUY_SCREEN_PAUSE", "tap:start_btn level tap:pause_btn tap:PauseScreen/buy_btn",
     "PAUSE_SCREEN", "vc"},
    {"HINT_BUY_PAUSESCREEN",
     "tap:start_btn level tap:pause_btn tap:PauseScreen/buy_btn req:hintPackScreen",
     "BUY_SCREEN_PAUSE", "BuyScr"},
    {"COIN_BUY_PAUSESCREEN",
     "tap:start_btn level tap:pause_btn tap:PauseScreen/buy_btn req:coinPackScreen",
     "BUY_SCREEN_PAUSE", "BuyScr"},
    {"FREECOIN_BUY_PAUSESCREEN",
     "tap:start_btn level tap:pause_btn tap:PauseScreen/buy_btn req:coinPackScreen "
     "req:freeCoinScreen",
     "BUY_SCREEN_PAUSE", "BuyScr"},
    {"TIMEOUT", "tap:start_btn timeout", "GAMEOVER_SCREEN", "gameovr"},
    // The won screen.
    {"LEVELWIN_SCREEN", "tap:start_btn win", "LEVELSELECT_SCREEN", "levelslct"},
    {"SETTING_SCREEN_LEVELWIN", "tap:start_btn win tap:levelwin_bg/settings_btn", "LEVELWIN_SCREEN",
     "lvlwin"},
    {"HELP_SCREEN_LEVELWIN", "tap:start_btn win tap:levelwin_bg/settings_btn req:HelpScreen",
     "SETTING_SCREEN_LEVELWIN", "vc"},
    {"BUY_SCREEN_LEVELWIN", "tap:start_btn win tap:levelwin_bg/buy_btn", "LEVELWIN_SCREEN",
     "lvlwin"},
    {"HINT_BUY_LEVELWIN", "tap:start_btn win tap:levelwin_bg/buy_btn req:hintPackScreen",
     "BUY_SCREEN_LEVELWIN", "BuyScr"},
    {"COIN_BUY_LEVELWIN", "tap:start_btn win tap:levelwin_bg/buy_btn req:coinPackScreen",
     "BUY_SCREEN_LEVELWIN", "BuyScr"},
    {"FREECOIN_LEVELWIN_SCREEN",
     "tap:start_btn win tap:levelwin_bg/buy_btn req:coinPackScreen req:freeCoinScreen",
     "BUY_SCREEN_LEVELWIN", "BuyScr"},
    // The lost screen.
    {"GAMEOVER_SCREEN", "tap:start_btn lose", "LEVELSELECT_SCREEN", "levelslct"},
    {"SETTING_SCREEN_GAMEOVER", "tap:start_btn lose tap:GameOver/settings_btn", "GAMEOVER_SCREEN",
     "gameovr"},
    {"HELP_SCREEN_GAMEOVER", "tap:start_btn lose tap:GameOver/settings_btn req:HelpScreen",
     "SETTING_SCREEN_GAMEOVER", "vc"},
    {"BUY_SCREEN_GAMEOVER", "tap:start_btn lose tap:GameOver/buy_btn", "GAMEOVER_SCREEN",
     "gameovr"},
    {"HINT_BUY_GAMEOVER", "tap:start_btn lose tap:GameOver/buy_btn req:hintPackScreen",
     "BUY_SCREEN_GAMEOVER", "BuyScr"},
    {"COIN_BUY_GAMEOVER", "tap:start_btn lose tap:GameOver/buy_btn req:coinPackScreen",
     "BUY_SCREEN_GAMEOVER", "BuyScr"},
    {"FREECOIN_BUY_GAMEOVER",
     "tap:start_btn lose tap:GameOver/buy_btn req:coinPackScreen req:freeCoinScreen",
     "GAMEOVER_BUY_SCREEN", "BuyScr"},
    {"GAMEOVER_BUY_SCREEN",
     "tap:start_btn lose tap:GameOver/buy_btn req:coinPackScreen req:freeCoinScreen "
     "state:GAMEOVER_BUY_SCREEN",
     "GAMEOVER_SCREEN", "gameovr"},
};

TEST_F(BackKey, EveryStateHasOneRowAndEachPressLeadsWhereItsRowSays) {
  std::set<std::string> tested;
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string("state \"") + row.state + "\" reached by: " + row.reach);
    launch();
    skipTutorial();
    wait(5000);
    run(row.reach);
    if (row.state == std::string("BACK_ALERT")) game->rt.back();
    ASSERT_EQ(stateText(glimmer::run().AndroidStates), row.state);
    game->dump();
    game->rt.back();
    auto d = game->dump();
    EXPECT_EQ(d["state"], row.after);
    const bool panelOnTop = !d["panels"].empty();
    const std::string top =
        panelOnTop ? d["panels"].back().get<std::string>() : d["screens"].back().get<std::string>();
    EXPECT_EQ(top, row.top) << d["screens"] << d["panels"];
    // One live screen a slot, and the press reached nothing outside the game.
    std::set<std::string> slots;
    for (auto& s : d["screens"]) EXPECT_TRUE(slots.insert(s.get<std::string>()).second) << s;
    EXPECT_FALSE(game->rt.app.exitRequested());
    tested.insert(row.state);
  }
  // Every row of the game's table is covered here, and no state twice.
  auto states = DocumentClass::backKeyStates();
  std::set<BackState> unique(states.begin(), states.end());
  EXPECT_EQ(unique.size(), states.size()) << "a state with two rows";
  for (const auto s : states)
    EXPECT_TRUE(tested.count(std::string(stateText(s)))) << "no case for " << stateText(s);
}

TEST_F(BackKey, WellKnownPathsOfPresses) {
  // The intro: question, closed, asked again; never an exit.
  game->rt.back();
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array({"exit"}));
  game->rt.back();
  EXPECT_EQ(game->dump()["panels"], nlohmann::json::array());
  game->rt.back();
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "BACK_ALERT");
  ASSERT_TRUE(game->rt.tap("exitPopUp/noBtn"));
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "");
  EXPECT_FALSE(game->rt.app.exitRequested());

  // The coin screen over the pause screen's hub: hub, pause, play.
  ASSERT_TRUE(game->rt.tap("start_btn"));
  run("level tap:pause_btn tap:PauseScreen/buy_btn req:coinPackScreen");
  const std::string expected[] = {"BUY_SCREEN_PAUSE", "PAUSE_SCREEN", "INGAME_SCREEN"};
  for (const auto& state : expected) {
    game->rt.back();
    EXPECT_EQ(stateText(glimmer::run().AndroidStates), state);
  }
  EXPECT_EQ(game->dump()["screens"], nlohmann::json::array({"bg"}));

  // The free-coin screen over the lost screen's hub: the hub, then the lost screen.
  run("lose tap:GameOver/buy_btn req:coinPackScreen req:freeCoinScreen");
  game->rt.back();
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "GAMEOVER_BUY_SCREEN");
  EXPECT_EQ(game->dump()["screens"].back(), "BuyScr");
  game->rt.back();
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "GAMEOVER_SCREEN");
  EXPECT_EQ(game->dump()["screens"].back(), "gameovr");

  // The tutorial: left with the hint sounding, silenced; it runs again next time.
  run("tutorial wait:9500 tap:tutorial_mc/hint_btn");
  game->rt.back();
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "LEVELSELECT_SCREEN");
  auto sounds = game->dump()["sounds"];
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hintSound"), 0) << sounds;
  run("tutorial");
  EXPECT_EQ(game->dump()["tutorial"], 1);
}

TEST_F(BackKey, BackInsideTheWonScreensDelayLeavesNothingToActOnTheNextLevel) {
  ASSERT_TRUE(game->rt.tap("start_btn"));
  run("winning");
  ASSERT_EQ(stateText(glimmer::run().AndroidStates), "LEVELWIN_SCREEN");
  game->rt.back();  // inside the 600 ms
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "LEVELSELECT_SCREEN");
  for (const auto& [object, at] : game->rt.stage->announced())
    EXPECT_NE(object->name, "LevelWin") << "the won screen no longer comes";
  ASSERT_TRUE(game->rt.tap("swap_mc/level_5"));
  auto* picture = g().picture().get();
  ASSERT_TRUE(picture);
  wait(4000);
  auto d = game->dump();
  EXPECT_EQ(g().picture().get(), picture) << "the old delay removed the new level's picture";
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"bg"}));
  EXPECT_EQ(d["levelNO"], 5);
}

// Back on the time-out offer is its give-up button: the same events, score,
// advert count and screens; nothing of the offer lives on.
TEST_F(BackKey, BackOnTheTimeOutOfferGivesUpAsItsButtonDoes) {
  auto giveUp = [&](bool byBack, int coins) {
    launch();
    skipTutorial();
    wait(5000);
    ASSERT_TRUE(game->rt.tap("start_btn"));
    doc().finalCoins = coins;
    run("timeout");
    if (coins < 100) run("tap:instantScreen/instant_btn");  // the not-enough-coins pop-up
    game->dump();
    if (byBack)
      game->rt.back();
    else
      run(coins < 100 ? "tap:timeOutPop/cancelBtn" : "tap:instantScreen/back_btn");
  };
  for (int coins : {500, 0}) {
    SCOPED_TRACE(coins);
    giveUp(false, coins);
    auto button = game->dump();
    giveUp(true, coins);
    auto back = game->dump();
    EXPECT_EQ(back["events"], button["events"]);
    EXPECT_EQ(eventNames(back).front(), "KOLT Time Lost :4");
    EXPECT_EQ(back["state"], "GAMEOVER_SCREEN");
    EXPECT_EQ(back["screens"], nlohmann::json::array({"gameovr"}));
    EXPECT_EQ(back["finalScore"], button["finalScore"]);
    EXPECT_EQ(back["store"], button["store"]);
    EXPECT_EQ(back["adverts"]["resultScreens"], 1);
    EXPECT_EQ(g().slot("instantScr"), nullptr);
    EXPECT_EQ(g().slot("timeoutpop"), nullptr);
    // The next level shows no offer beneath it.
    run("tap:GameOver/buttons_mc/replay_btn wait:3000");
    EXPECT_EQ(game->dump()["screens"], nlohmann::json::array({"bg"}));
  }
}

// The coin and free-coin screens reached from the offer's pop-up close by
// back as by their close buttons: the free-coin screen to the coin screen,
// the coin screen to the offer with the balance.
TEST_F(BackKey, BackOnTheCoinScreensOfTheTimeOutComesBackToTheOffer) {
  ASSERT_TRUE(game->rt.tap("start_btn"));
  doc().finalCoins = 0;
  run("timeout tap:instantScreen/instant_btn tap:timeOutPop/confirmBtn "
      "tap:coinPackScreen/coin_one");
  ASSERT_EQ(game->dump()["screens"].back(), "freeCoinScr");
  game->rt.back();
  auto d = game->dump();
  EXPECT_EQ(d["state"], "TIMEOUT");
  EXPECT_EQ(d["screens"].back(), "coinScr");
  doc().finalCoins = 300;  // as if shared meanwhile
  game->rt.back();
  d = game->dump();
  EXPECT_EQ(d["state"], "TIMEOUT");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"bg", "instantScr"}));
  run("tap:instantScreen/instant_btn");
  EXPECT_EQ(game->dump()["coins"], 200);
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
}

TEST_F(BackKey, ThePauseAndTimeOutRowsHoldTheClock) {
  ASSERT_TRUE(game->rt.tap("start_btn"));
  run("level");
  game->rt.back();
  const auto clock = text("timer_txt");
  wait(3000);
  EXPECT_EQ(text("timer_txt"), clock);
  game->rt.back();
  wait(1000);
  EXPECT_NE(text("timer_txt"), clock);
  // Back during the countdown pauses it; back again lets it run out as usual.
  play(1, 5, false);
  wait(1000);
  game->rt.back();
  wait(5000);
  EXPECT_TRUE(g().play()->countdown);
  game->rt.back();
  wait(2000);
  EXPECT_FALSE(g().play()->countdown);
  EXPECT_EQ(stateText(glimmer::run().AndroidStates), "INGAME_SCREEN");
}

}  // namespace
}  // namespace glimmer
