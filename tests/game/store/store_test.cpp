/*
 * Buys hints and earns free coins through the store's screens and follows the balance wherever it
 * is kept or shown. The tests set or earn coins in the document object, tap their way through the
 * hub and its pop-ups, then compare the live values, the saved ones under "store" in the dump and
 * the text of the coin fields. A dump returns the events and links since the previous one, so
 * where it is taken decides which taps a check covers. Tests that go through several cases launch
 * the game again for each, unless the cases build on one another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/Screen.h"
#include "game/screens/StoreScreens.h"
#include "play/LevelFixture.h"
#include "play/PlayHelpers.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

struct Store : LevelTest {
  void press(const std::string& path) { ASSERT_TRUE(game->rt.tap(path)) << path; }
  // Finds visible fields only. A missing path and an object of another type both end in a null
  // pointer, and the text returned then names the path in the failed comparison.
  std::string shown(const std::string& path) {
    auto* field = dynamic_cast<TextField*>(findVisible(*game->rt.stage, path).get());
    return field ? field->text() : "<no text field at " + path + ">";
  }
  // The hint-pack screen over the chapter screen's hub.
  void openHintPacks() {
    press("start_btn");
    press("buy_btn");
    press("buyScreen/hintPack");
    // Clears the events sent on the way, leaving the pack's own for the next dump.
    game->dump();
  }
};

TEST_F(Store, EachPackWithItsPriceAndWithOneCoinTooFew) {
  for (const auto& pack : HintPackScreen::kPacks) {
    SCOPED_TRACE(pack.button);
    // The two sides of the limit: the exact price must buy the pack and leave 0, one coin less
    // must be turned down.
    for (int coins : {pack.price, pack.price - 1}) {
      launch();
      skipTutorial();
      wait(5000);
      doc().finalCoins = coins;
      // Read before the purchase, as the expected count is this number plus the pack's hints.
      const double hints = doc().Hints;
      openHintPacks();
      EXPECT_EQ(shown("hintPackScreen/coin_txt"), std::to_string(coins));
      press(std::string("hintPackScreen/") + pack.button);
      auto d = game->dump();
      // The tap is reported whether or not the player can pay; the purchase has its own event,
      // sent after the confirmation.
      EXPECT_EQ(eventNames(d), std::vector<std::string>{pack.tapEvent});
      if (coins < pack.price) {
        EXPECT_EQ(shown("noCoins/coin_txt"), std::to_string(coins));
        press("noCoins/cancelBtn");
        EXPECT_EQ(doc().finalCoins, coins);
        EXPECT_EQ(doc().Hints, hints);
        continue;
      }
      auto* screen = dynamic_cast<HintPackScreen*>(g().slot("hintScr").get());
      // Checks the cast and the confirmation pop-up together, because both are dereferenced below.
      ASSERT_TRUE(screen && screen->hintspop);
      EXPECT_EQ(screen->hintspop->currentFrame(), pack.frame);
      press("hintsPop/confirmBtn");
      d = game->dump();
      EXPECT_EQ(eventNames(d), std::vector<std::string>{pack.buyEvent});
      // Saved before the player is told.
      EXPECT_EQ(d["store"]["finalCoins"], 0);
      EXPECT_EQ(d["store"]["Hints"].get<double>(), hints + pack.hints);
      EXPECT_EQ(shown("hintPackScreen/coin_txt"), "0");
      EXPECT_EQ(shown("successPop/coin_txt"), "0");
      press("successPop/okBtn");
      EXPECT_FALSE(screen->successpop);
    }
  }
}

TEST_F(Store, CancellingTheConfirmationChangesNothing) {
  doc().finalCoins = 3000;
  openHintPacks();
  press("hintPackScreen/hint_25");
  game->dump();
  press("hintsPop/cancelBtn");
  auto d = game->dump();
  // The dump before the cancel took the event of the pack's tap, so an empty list means that
  // cancelling sends none.
  EXPECT_EQ(eventNames(d), std::vector<std::string>{});
  EXPECT_EQ(d["coins"], 3000);
  EXPECT_EQ(d["hints"], 20);
}

TEST_F(Store, TheHubAndTheScreenBeneathShowTheBalanceAlsoAfterARestart) {
  doc().finalCoins = 1300;
  play(1, 4);
  for (int k : inPlay()) {
    // The level is won at the seventh difference. The counter is read again before each find, so
    // the loop makes no more finds after that.
    if (g().play()->differenceCOunter < 7) find(k);
  }
  wait(600);
  // Taken before the coin animation has run: the win is credited at once, and the won screen must
  // arrive at this same number.
  const auto balance = std::to_string(doc().finalCoins);
  wait(2000);  // the coins land on the won screen
  EXPECT_EQ(shown("LevelWin/coin_txt"), balance);
  press("levelwin_bg/buy_btn");
  EXPECT_EQ(shown("buyScreen/coin_txt"), balance);
  press("buyScreen/hintPack");
  press("hintPackScreen/hint_10");
  press("hintsPop/confirmBtn");
  press("successPop/okBtn");
  press("hintPackScreen/back_btn");  // back to the hub, over the won screen
  // Read from the document rather than worked out, so the test does not depend on what the win
  // paid or the pack cost.
  const auto spent = std::to_string(doc().finalCoins);
  EXPECT_EQ(shown("buyScreen/coin_txt"), spent);
  press("buyScreen/back_btn");
  EXPECT_EQ(game->dump()["screens"].back(), "lvlwin");
  EXPECT_EQ(shown("LevelWin/coin_txt"), spent);
  // Nothing sets the balance after this launch, so the number shown must come from what was saved.
  launch();
  wait(5000);
  press("start_btn");
  EXPECT_EQ(shown("CountrySelectScreen/coin_txt"), spent);
  press("coinPackBtn");
  EXPECT_EQ(shown("coinPackScreen/coin_txt"), spent);
}

TEST_F(Store, EachShareIsPaidOnceOfflineNothingAndTheChapterScreenFollows) {
  struct Case {
    const char* button;
    const char* event;
    const char* feed;
    int slot;
    // A pointer to member lets one loop check a different flag of the document for each button.
    bool DocumentClass::*flag;
  };
  const Case cases[] = {
      {"fshareBtn", "Get Free Coins - Facebook share", "FB", 12, &DocumentClass::fshareOnce},
      {"twitterBtn", "Get Free Coins - Twitter share", "Tweet", 13,
       &DocumentClass::twittershareOnce},
  };
  press("start_btn");
  press("coinPackBtn");
  press("coinPackScreen/coin_one");
  auto d = game->dump();
  auto names = eventNames(d);
  // Only the last two events are compared, since this dump also covers the taps that led here.
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"Free Coin Pack Screen", "Get Free Coins"}));
  // The untouched balance is written with a space on either side, while the amounts shown after a
  // reward have none.
  EXPECT_EQ(shown("freeCoinScreen/coin_txt"), " 0 ");
  int paid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Kept through both halves of the loop, as the screen stays open. Frame 1 means the reward can
    // be had, frame 2 that it is taken.
    auto button = g().slot("freeCoinScr")->get<MovieClip>(c.button);
    game->services.setNetwork(false);
    wait(2000);
    press(std::string("freeCoinScreen/") + c.button);
    d = game->dump();
    EXPECT_EQ(eventNames(d), std::vector<std::string>{c.event});
    // Offline the tap still sends its event, but it opens no share, pays nothing and leaves the
    // flag unset, so the same button can pay once the network is back.
    EXPECT_EQ(d["panels"], nlohmann::json::array({"no-network"}));
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(doc().*c.flag);
    press("netAlert/okBtn");

    game->services.setNetwork(true);
    wait(2000);
    press(std::string("freeCoinScreen/") + c.button);
    d = game->dump();
    // Each share pays 500 on a balance that began at 0: 500 after the first case, 1000 after the
    // second.
    paid += 500;
    EXPECT_EQ(eventNames(d), std::vector<std::string>{c.event});
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_EQ(d["coins"], paid);
    EXPECT_EQ(d["store"]["finalCoins"], paid);
    EXPECT_TRUE(doc().*c.flag);
    EXPECT_TRUE(glimmer::run()._achievementArr[static_cast<std::size_t>(c.slot)].second);
    ASSERT_EQ(d["links"].size(), 1u);
    EXPECT_NE(d["links"][0].get<std::string>().find(std::string("feed=") + c.feed),
              std::string::npos);
    EXPECT_EQ(shown("freeCoinSuccess/coin_txt"), std::to_string(paid));
    EXPECT_EQ(shown("freeCoinScreen/coin_txt"), std::to_string(paid));
    // The chapter screen beneath shows it without being rebuilt.
    EXPECT_EQ(GameClass::getInstance()->slot("countryscr")->get<TextField>("coin_txt")->text(),
              std::to_string(paid));
    press("freeCoinSuccess/okBtn");
    // The success pop-up must be closed before this tap.
    press(std::string("freeCoinScreen/") + c.button);  // taken: nothing more
    EXPECT_EQ(game->dump()["coins"], paid);
  }
  // Reopened, the screen shows both rewards taken; a tap only sends its event.
  press("freeCoinScreen/back_btn");
  press("coinPackScreen/coin_one");
  // Looked up again through the slot, because the button used in the loop belonged to the screen
  // that was closed.
  EXPECT_EQ(g().slot("freeCoinScr")->get<MovieClip>("fshareBtn")->currentFrame(), 2);
  EXPECT_EQ(g().slot("freeCoinScr")->get<MovieClip>("twitterBtn")->currentFrame(), 2);
  game->dump();
  press("freeCoinScreen/twitterBtn");
  d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Get Free Coins - Twitter share"});
  EXPECT_EQ(d["links"], nlohmann::json::array());
  EXPECT_EQ(d["coins"], 1000);
}

TEST_F(Store, TheHubClosesBackToEachOfItsOpeners) {
  struct Case {
    const char* name;
    // The steps take the fixture as an argument, so the lambdas in the table need no capture.
    std::function<void(Store&)> open;
    // Closing the hub restores the opener's state in the first three cases. After a lost level the
    // state stays BUY_SCREEN_GAMEOVER, although the lost screen is on top again.
    const char* stateAfterClose;
    const char* topAfterClose;
  };
  const Case cases[] = {
      {"chapter",
       [](Store& t) {
         t.press("start_btn");
         t.press("buy_btn");
       },
       "CHAPTERSELECT_SCREEN", "countryscr"},
      {"level screen",
       [](Store& t) {
         t.press("start_btn");
         t.press("country_1");
         t.press("buy_btn");
       },
       "LEVELSELECT_SCREEN", "levelslct"},
      {"pause",
       [](Store& t) {
         t.play(1, 4);
         t.press("pauseMc/pause_btn");
         t.press("PauseScreen/buy_btn");
       },
       "PAUSE_SCREEN", "vc"},
      {"lost",
       [](Store& t) {
         t.play(1, 4);
         // Cuts the level's time down to its last unit, so that the second that follows loses the
         // level.
         t.g().play()->time = 1;
         t.wait(1000);
         // The instant screen comes first after a loss; leaving it brings up the game-over screen
         // with its own store button.
         t.press("instantScreen/back_btn");
         t.press("GameOver/buy_btn");
       },
       "BUY_SCREEN_GAMEOVER", "gameovr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    launch();
    skipTutorial();
    wait(5000);
    c.open(*this);
    EXPECT_EQ(game->dump()["screens"].back(), "BuyScr");
    // Through the coin screen and back: the hub again, then its opener.
    press("buyScreen/coinPack");
    press("coinPackScreen/back_btn");
    EXPECT_EQ(game->dump()["screens"].back(), "BuyScr");
    press("buyScreen/back_btn");
    auto d = game->dump();
    EXPECT_EQ(d["state"], c.stateAfterClose);
    EXPECT_EQ(d["screens"].back(), c.topAfterClose);
  }
}

TEST_F(Store, NoScreenShowsANumberThatIsNotTheBalance) {
  doc().finalCoins = 777;
  press("start_btn");
  EXPECT_EQ(shown("CountrySelectScreen/coin_txt"), "777");
  press("country_2");  // locked, too few coins: the not-enough-coins pop-up
  EXPECT_EQ(shown("noCoins/coin_txt"), "777");
  press("noCoins/cancelBtn");
  for (const char* screen : {"buyScreen", "coinPackScreen"}) {
    SCOPED_TRACE(screen);
    // The hub is requested as "BuyScreen1" but found on the stage as "buyScreen". The std::string
    // makes this a comparison of text and not of pointers.
    g().requestScreen(screen == std::string("buyScreen") ? "BuyScreen1" : "coinPackScreen");
    EXPECT_EQ(shown(std::string(screen) + "/coin_txt"), "777");
    g().removeAllScreen();
  }
  g().requestScreen("hintPackScreen");
  EXPECT_EQ(shown("hintPackScreen/coin_txt"), "777");
  g().requestScreen("freeCoinScreen");
  EXPECT_EQ(shown("freeCoinScreen/coin_txt"), "777");
}

// Every coin field a player can see, the dimmed screens beneath a store
// included.
std::vector<std::string> balancesOnShow(const DisplayObject& o) {
  std::vector<std::string> out;
  // Ends the walk at a hidden object, so fields inside it do not count even if they are marked
  // visible themselves.
  if (!o.visible) return out;
  if (auto* field = dynamic_cast<const TextField*>(&o); field && o.name == "coin_txt")
    out.push_back(field->text());
  if (auto* holder = dynamic_cast<const Container*>(&o))
    for (const auto& c : holder->children())
      for (auto& text : balancesOnShow(*c)) out.push_back(text);
  return out;
}

// A purchase or a reward shows the new balance on the store and on the
// screen beneath it at once, not when the store closes.
TEST_F(Store, APurchaseOrARewardRewritesEveryBalanceOnShow) {
  struct Case {
    const char* name;
    // The balance just before the taps. A ten-hint pack costs 500 and a share pays 500, hence 700
    // to 200 and 300 to 800.
    int coins;
    const char* opener;  // "chapter", "win"
    std::vector<std::string> taps;
    int after;
  };
  const std::vector<Case> cases = {
      {"hints over the chapter screen",
       500,
       "chapter",
       {"buy_btn", "buyScreen/hintPack", "hintPackScreen/hint_10", "hintsPop/confirmBtn"},
       0},
      {"hints over the won screen",
       700,
       "win",
       {"levelwin_bg/buy_btn", "buyScreen/hintPack", "hintPackScreen/hint_10",
        "hintsPop/confirmBtn"},
       200},
      {"free coins over the won screen",
       300,
       "win",
       {"levelwin_bg/buy_btn", "buyScreen/coinPack", "coinPackScreen/coin_one",
        "freeCoinScreen/fshareBtn"},
       800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    launch();
    skipTutorial();
    wait(5000);
    // Set directly, without the network service and its wait; the share in the last case pays only
    // when online.
    glimmer::run().netConnectionAvailable = true;
    if (c.opener == std::string("chapter")) {
      doc().finalCoins = c.coins;
      press("start_btn");
    } else {
      press("start_btn");
      // For a target of 700 the level starts at 400 and the win adds 300.
      doc().finalCoins = c.coins - 300;  // a quick win earns three stars and 300
      play(1, 3);
      for (int k : inPlay())
        if (g().play()->differenceCOunter < 7) find(k);
      wait(3000);  // the won screen and its coin animation
      // Stops here if the win paid something else, before the wrong sum turns up as a puzzling
      // text on some screen.
      ASSERT_EQ(doc().finalCoins, c.coins);
    }
    for (const auto& t : c.taps) press(t);
    const auto shown = balancesOnShow(*game->rt.stage);
    // Without a minimum, the loop below would also pass if it had found no field at all.
    ASSERT_GE(shown.size(), 3u);
    for (const auto& text : shown) EXPECT_EQ(text, std::to_string(c.after));
  }
}

}  // namespace
}  // namespace glimmer
