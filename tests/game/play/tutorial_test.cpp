#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "PlayHelpers.h"
#include "game/screens/Screen.h"

namespace glimmer {
namespace {

using test::eventNames;
using test::LevelTest;

// A fresh install: the tutorial has not been played.
struct Tutorial : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    doc().IsTutorialComplete = false;
  }
  void start() {
    play(1, 1, false);
    game->dump();
  }
  nlohmann::json slide() { return game->dump()["tutorial"]; }
};

// The tutorial's head-up display says what is true of it: one difference,
// the player's own hints, no clock (nothing there is timed); level 1 proper
// then counts to seven against its clock.
TEST_F(Tutorial, ItsHudShowsItsOneDifferenceTheRealHintsAndNoClock) {
  doc().Hints = 3;
  start();
  auto shown = [&](const char* name) {
    auto field = g().picture()->get<TextField>(name);
    return field->visible ? field->text() : "<hidden>";
  };
  EXPECT_EQ(shown("difference_txt") + " " + shown("total_txt"), "0 / 1");
  EXPECT_EQ(shown("hint_txt"), "3");
  EXPECT_EQ(shown("timer_txt"), "<hidden>");
  wait(9000);
  ASSERT_TRUE(game->rt.tap("tutorial_mc/hint_btn"));
  ASSERT_TRUE(game->rt.tap("difference_2"));
  EXPECT_EQ(shown("difference_txt") + " " + shown("total_txt"), "1 / 1");
  EXPECT_EQ(shown("hint_txt"), "3") << "the tutorial's hint is free";
  wait(1000);
  ASSERT_TRUE(game->rt.tap("TutorialComplete/continue_btn"));
  EXPECT_EQ(shown("difference_txt") + " " + shown("total_txt"), "0 / 7");
  EXPECT_EQ(shown("timer_txt"), "100");
}

// Left by the back key, the tutorial's level music does not follow the player
// to the menus: the level screen and the chapter screen play the menu music.
TEST_F(Tutorial, LeftByTheBackKeyTheMenusPlayTheMenuMusic) {
  start();
  wait(9500);
  ASSERT_TRUE(game->rt.tap("tutorial_mc/hint_btn"));
  for (const char* state : {"LEVELSELECT_SCREEN", "CHAPTERSELECT_SCREEN"}) {
    game->rt.back();
    auto d = game->dump();
    EXPECT_EQ(d["state"], state);
    EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"})) << state;
  }
}

TEST_F(Tutorial, SlidesComeOnTheirTimesTheHintMarksTheSpotAndTheClosingPanelLeadsIntoLevelOne) {
  const double hints = doc().Hints;
  play(1, 1, false);
  auto d = game->dump();
  EXPECT_EQ(d["state"], "TUTORIAL_SCREEN");
  EXPECT_EQ(d["tutorial"], 1);
  EXPECT_EQ(g().picture()->currentFrame(), 2);
  auto names = eventNames(d);
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"Start Screen - KOLT", "KOLT Start Level - 1",
                                      "Tutorial Slide 1", "Start Screen"}));
  const std::pair<double, int> timeline[] = {{2999, 1}, {1, 2}, {2999, 2}, {1, 3}, {3000, 4}};
  std::vector<std::string> sent;
  for (auto [ms, frame] : timeline) {
    wait(ms);
    auto now = game->dump();
    EXPECT_EQ(now["tutorial"], frame) << "after " << ms;
    for (auto& n : eventNames(now)) sent.push_back(n);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"Tutorial Slide 2", "Tutorial Slide 3"}));
  // No clock, no wrong taps, no pause.
  EXPECT_EQ(g().play()->time, 0);
  game->rt.tapAt({60, 700});
  EXPECT_EQ(g().play()->time, 0);
  EXPECT_FALSE(g().play()->rglow);
  EXPECT_FALSE(doc().isPause);

  ASSERT_TRUE(game->rt.tap("tutorial_mc/hint_btn"));
  d = game->dump();
  EXPECT_EQ(d["tutorial"], 5);
  EXPECT_EQ(d["hint"], 2);
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Tutorial Slide 4"});
  EXPECT_EQ(doc().Hints, hints);
  EXPECT_FALSE(glimmer::run()._achievementArr[10].second);

  ASSERT_TRUE(game->rt.tap("invi_2"));
  d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Tutorial Slide 5"});
  EXPECT_TRUE(d["hint"].is_null());
  EXPECT_EQ(text("difference_txt"), "1");
  wait(999);
  EXPECT_FALSE(g().play()->tutorialPanel);
  wait(1);
  d = game->dump();
  EXPECT_EQ(eventNames(d), std::vector<std::string>{"Tutorial Slide 6"});
  EXPECT_EQ(d["screens"].back(), "tutorialPanel");
  auto* panel = g().play()->tutorialPanel.get();
  EXPECT_EQ(panel->x, 495);
  EXPECT_EQ(panel->y, 482);

  ASSERT_TRUE(game->rt.tap("TutorialComplete/continue_btn"));
  d = game->dump();
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_TRUE(d["tutorial"].is_null());
  EXPECT_EQ(d["store"]["IsTutorialComplete"], true);
  EXPECT_EQ(d["store"]["FirstTime"], false);
  EXPECT_TRUE(glimmer::run()._achievementArr[1].second);
  EXPECT_EQ(g().picture()->currentFrame(), 3);  // level 1 as an ordinary level, countdown first
  EXPECT_TRUE(g().play()->countdown);

  // Finished once, it never runs again, also after a restart.
  launch();
  wait(5000);
  play(1, 1, false);
  EXPECT_EQ(game->dump()["state"], "INGAME_SCREEN");
}

TEST_F(Tutorial, LeftAtAnySlideNothingOfItActsLaterAndItRunsAgainFromTheStart) {
  const double leaveAt[] = {500, 4000, 7000, 9500, -1, -2};
  for (double at : leaveAt) {
    SCOPED_TRACE(at);
    play(1, 1, false);
    if (at >= 0) {
      wait(at);
    } else {
      wait(9000);
      ASSERT_TRUE(game->rt.tap("tutorial_mc/hint_btn"));
      if (at == -2) {
        ASSERT_TRUE(game->rt.tap("difference_2"));
        wait(500);  // the closing panel is still to come
      }
    }
    game->rt.deactivate();
    game->rt.activate();
    auto d = game->dump();
    EXPECT_EQ(d["state"], "LEVELSELECT_SCREEN");
    EXPECT_EQ(d["screens"], nlohmann::json::array({"levelslct"}));
    EXPECT_TRUE(d["tutorial"].is_null());
    // The tutorial's play, with its slide and closing timers, is gone.
    EXPECT_EQ(g().play(), nullptr);
    // A later level is left alone by anything the tutorial had pending.
    play(1, 2);
    wait(12000);
    d = game->dump();
    EXPECT_EQ(d["state"], "INGAME_SCREEN");
    EXPECT_EQ(d["screens"], nlohmann::json::array({"bg"}));
    EXPECT_FALSE(doc().IsTutorialComplete);
  }
  play(1, 1, false);
  EXPECT_EQ(game->dump()["tutorial"], 1);
}

TEST_F(Tutorial, ChapterTwosFirstLevelNeverRunsIt) {
  play(2, 1, false);
  auto d = game->dump();
  EXPECT_EQ(d["state"], "INGAME_SCREEN");
  EXPECT_TRUE(d["tutorial"].is_null());
}

}  // namespace
}  // namespace glimmer
