#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "LevelFixture.h"
#include "PlayHelpers.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

struct Hints : LevelTest {
  void tapHint() { ASSERT_TRUE(game->rt.tap("hint_btn")); }
  std::shared_ptr<MovieClip> marker() { return g().play()->hint; }
  bool glowing() { return g().picture()->get<MovieClip>("hint_glow")->isPlaying(); }
};

TEST_F(Hints, AMarkerOnlyEverMarksADrawnDifferenceNotYetFound) {
  std::map<int, int> marked;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    launch(seed);
    skipTutorial();
    doc().Hints = 20;  // the same save each run
    wait(5000);
    play(1, 5);
    auto open = inPlay();
    std::set<int> found = {open[0], open[1]};
    find(open[0]);
    find(open[1]);
    for (int i = 0; i < 6; ++i) {
      tapHint();
      auto d = game->dump();
      ASSERT_TRUE(d["hint"].is_number());
      const int k = d["hint"];
      marked[k]++;
      EXPECT_FALSE(found.count(k)) << "found difference " << k << " marked";
      EXPECT_EQ(std::count(g().play()->withheld.begin(), g().play()->withheld.end(), k), 0) << k;
      // On the difference itself, in the picture's hint layer, never on its twin.
      ASSERT_TRUE(marker());
      EXPECT_EQ(marker()->parent(), g().picture()->find<Container>("hintMc").get());
      auto spot = stageCentre(*g().picture()->child(item("difference", k)));
      auto at = marker()->localToGlobal({0, 0});
      ASSERT_TRUE(spot);
      EXPECT_NEAR(at.x, spot->x, 1.0);
      EXPECT_NEAR(at.y, spot->y, 1.0);
      EXPECT_FALSE(marker()->mouseEnabled);
    }
    // Two hints in a row leave one marker on show.
    EXPECT_EQ(g().picture()->get<Container>("hintMc")->numChildren(), 1u);
  }
  // 36 draws over five candidates each: more than two of them come up.
  EXPECT_GE(marked.size(), 3u);
}

TEST_F(Hints,
       EachHintCostsOneSavesItAndTheLastSendsConsumptionThenTheStoreOpensWithTheClockStopped) {
  doc().Hints = 2;
  play(2, 7);
  game->dump();
  tapHint();
  EXPECT_EQ(text("hint_txt"), "1");
  EXPECT_EQ(game->dump()["store"]["Hints"], 1);
  tapHint();
  auto d = game->dump();
  EXPECT_EQ(text("hint_txt"), "0");
  EXPECT_EQ(d["store"]["Hints"], 0);
  EXPECT_EQ(eventNames(d), (std::vector<std::string>{"USE Hints", "Hint Consumption"}));
  EXPECT_EQ(d["events"][0]["params"], (nlohmann::json{{"ZUV Level ", "7"}}));
  EXPECT_EQ(d["events"][1]["params"], (nlohmann::json{{"ZUV Level :", "7"}}));
  EXPECT_TRUE(glimmer::run()._achievementArr[10].second);

  // No hint left: the marker goes, the clock stops, the hint store opens.
  const auto clock = text("timer_txt");
  tapHint();
  d = game->dump();
  EXPECT_EQ(eventNames(d),
            (std::vector<std::string>{"USE Hints", "Open Store", "View Hints Pack"}));
  EXPECT_EQ(d["events"][1]["params"],
            (nlohmann::json{{"Source", "Hint Button (in game play screen)"}}));
  EXPECT_EQ(d["state"], "HINT_BUY_INGAME");
  EXPECT_EQ(d["screens"].back(), "hintScr");
  EXPECT_TRUE(d["hint"].is_null());
  EXPECT_EQ(doc().Hints, 0);
  EXPECT_TRUE(GameClass::getInstance()->play()->HintPause);
  wait(3000);
  EXPECT_EQ(text("timer_txt"), clock);

  // Hints bought meanwhile show, and the clock runs on when the store closes.
  doc().Hints = 10;
  ASSERT_TRUE(game->rt.tap("hintPackScreen/back_btn"));
  d = game->dump();
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_EQ(d["screens"].back(), "bg");
  EXPECT_EQ(text("hint_txt"), "10");
  EXPECT_FALSE(GameClass::getInstance()->play()->HintPause);
  wait(1000);
  EXPECT_NE(text("timer_txt"), clock);
}

// The clock the hint button stopped starts again only when play goes on:
// leaving the hint store by the back key or the background pauses the level,
// and nothing that later closes a store under the pause screen starts the
// clock. The ticking stops with the clock, under the hint store too.
TEST_F(Hints, TheHintStoreLeftByAnyRouteLeavesTheClockStoppedUntilPlayResumes) {
  struct Case {
    const char* route;
    std::function<void(Hints&)> leave;
  };
  const Case cases[] = {
      {"back", [](Hints& t) { t.game->rt.back(); }},
      {"background",
       [](Hints& t) {
         t.game->rt.deactivate();
         t.game->rt.activate();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    doc().Hints = 0;
    play(1, 6);
    g().play()->time = 9;  // the last ten seconds tick
    wait(200);
    ASSERT_TRUE(soundOn("TickTock"));
    tapHint();
    EXPECT_FALSE(soundOn("TickTock")) << "the clock stopped under the hint store";
    const auto clock = text("timer_txt");
    c.leave(*this);
    auto d = game->dump();
    EXPECT_EQ(d["state"], "PAUSE_SCREEN");
    EXPECT_EQ(d["screens"], nlohmann::json::array({"bg", "pauseScr", "vc"}));
    EXPECT_FALSE(GameClass::getInstance()->play()->HintPause);
    // The pause screen's store, its hint packs and back: nothing starts the clock.
    ASSERT_TRUE(game->rt.tap("PauseScreen/buy_btn"));
    ASSERT_TRUE(game->rt.tap("buyScreen/hintPack"));
    ASSERT_TRUE(game->rt.tap("hintPackScreen/back_btn"));
    ASSERT_TRUE(game->rt.tap("buyScreen/back_btn"));
    wait(5000);
    d = game->dump();
    EXPECT_EQ(d["state"], "PAUSE_SCREEN");
    EXPECT_EQ(text("timer_txt"), clock);
    EXPECT_FALSE(soundOn("TickTock"));
    ASSERT_TRUE(game->rt.tap("resume_btn"));
    wait(1000);
    EXPECT_NE(text("timer_txt"), clock);
    EXPECT_TRUE(soundOn("TickTock"));
  }
}

TEST_F(Hints, AnyFindTakesTheMarkerAwayAndAHintAfterTheLastFindDoesNothing) {
  play(1, 8);
  tapHint();
  const int marked = game->dump()["hint"];
  int other = 0;
  for (int k : inPlay())
    if (k != marked) other = k;
  find(other);
  EXPECT_TRUE(game->dump()["hint"].is_null());
  EXPECT_EQ(g().picture()->get<Container>("hintMc")->numChildren(), 0u);
  for (int k : inPlay())
    if (k != other && g().picture()->child(item("difference", k))->visible) find(k);
  ASSERT_EQ(g().play()->differenceCOunter, 7);
  const double hints = doc().Hints;
  game->dump();
  tapHint();  // inside the 600 ms before the won screen
  auto d = game->dump();
  EXPECT_EQ(doc().Hints, hints);
  EXPECT_TRUE(d["hint"].is_null());
  EXPECT_EQ(eventNames(d), std::vector<std::string>{});
  wait(600);
  EXPECT_EQ(game->dump()["screens"].back(), "lvlwin");
}

TEST_F(Hints, TenIdleSecondsMakeTheButtonGlowUntilATapAndAHintWaitsForTheNextTap) {
  play(1, 6);
  wait(9900);
  EXPECT_FALSE(glowing());
  wait(200);
  EXPECT_TRUE(glowing());
  game->rt.tapAt(emptySpot());  // a miss stops the glow and costs 5 seconds
  EXPECT_FALSE(glowing());
  wait(9900);
  EXPECT_FALSE(glowing());
  wait(200);
  EXPECT_TRUE(glowing());
  tapHint();
  EXPECT_FALSE(glowing());
  wait(30000);
  EXPECT_FALSE(glowing()) << "no glow again before the pictures are tapped";
  game->rt.tapAt(emptySpot());
  wait(10100);
  EXPECT_TRUE(glowing());
}

TEST_F(Hints, TheMarkerFreezesUnderThePauseAndPlaysOnOrRestsOnResume) {
  play(1, 9);
  tapHint();
  ASSERT_TRUE(marker());
  wait(1000);
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  const int frozen = marker()->currentFrame();
  EXPECT_FALSE(marker()->isPlaying());
  wait(2000);
  EXPECT_EQ(marker()->currentFrame(), frozen);
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  EXPECT_TRUE(marker()->isPlaying());
  // Frozen late in its animation, it rests on its last pose instead.
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  marker()->gotoAndStop(115);
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  EXPECT_FALSE(marker()->isPlaying());
  EXPECT_EQ(marker()->currentFrame(), 120);
}

}  // namespace
}  // namespace glimmer
