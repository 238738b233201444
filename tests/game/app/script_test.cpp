#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>

#include "GameFixture.h"
#include "ScriptRunner.h"
#include "game/flow/GameClass.h"
#include "game/rules/FingerTaps.h"

namespace glimmer {
namespace {

struct Script : test::GameTest {
  std::ostringstream out, err;
  int run(const std::string& text) {
    if (!game) launch();
    std::istringstream in(text);
    ScriptRunner runner(*game, out, err);
    return runner.run(in, "t.script");
  }
  nlohmann::json lastDump() {
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last);
  }
};

TEST_F(Script, PlaysPastTheOpeningAndDumpsWhatAPlayerWouldSee) {
  EXPECT_EQ(
      run("# opening\nwait 4999\ndump\nwait 1\ndump\ntap start_btn  # the big button\ndump\n"), 0);
  std::istringstream lines(out.str());
  std::string teaser, intro;
  std::getline(lines, teaser);
  std::getline(lines, intro);
  EXPECT_EQ(nlohmann::json::parse(teaser)["screens"], nlohmann::json::array({"teaser"}));
  auto i = nlohmann::json::parse(intro);
  EXPECT_EQ(i["screens"], nlohmann::json::array({"introscr"}));
  EXPECT_EQ(i["sounds"], nlohmann::json::array({"uiSound"}));
  EXPECT_EQ(i["banner"], false);
  auto d = lastDump();
  EXPECT_EQ(d["state"], "CHAPTERSELECT_SCREEN");
  EXPECT_EQ(d["screens"], nlohmann::json::array({"countryscr"}));
  EXPECT_EQ(d["clock"], nullptr);
  // Only the events since the previous dump.
  EXPECT_EQ(d["events"], nlohmann::json::parse(R"([{"name":"Start Game","params":{}}])"));
  EXPECT_EQ(d["store"]["previouslyViewed"], true);
}

// The runner keeps up with the game: it stops once the player has chosen to
// leave (its last dump says so), reads a '#' inside invoke's JSON as part of
// the JSON, and waits a year of virtual time in moments.
TEST_F(Script, TheRunnerStopsAtAnExitReadsHashesInJsonAndWaitsAYearInMoments) {
  EXPECT_EQ(run("wait 5000\nback\ntap yesBtn\ndump\nwait 1000\n"), 0) << err.str();
  const std::string text = out.str();
  auto printed = std::count(text.begin(), text.end(), '\n');
  EXPECT_EQ(printed, 1) << "the lines after the exit do not run";
  EXPECT_TRUE(lastDump()["exiting"]);

  game.reset();
  out.str("");
  EXPECT_EQ(run("invoke openUrl {\"open_url\": \"https://x.example/a#top\"}  # a comment\ndump\n"),
            0)
      << err.str();
  EXPECT_EQ(lastDump()["links"], nlohmann::json::array({"https://x.example/a#top"}));
  EXPECT_FALSE(lastDump()["exiting"]);

  game.reset();
  out.str("");
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(run("wait 31536000000\ndump\ntap start_btn\nwait 100\ndump\n"), 0) << err.str();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  EXPECT_LT(took.count(), 20.0) << "a still screen costs nothing to wait on";
  auto d = lastDump();
  EXPECT_EQ(d["state"], "CHAPTERSELECT_SCREEN") << "the game plays on after the year";
  EXPECT_EQ(d["sounds"], nlohmann::json::array({"uiSound"}));
}

TEST_F(Script, TheSameSeedWithholdsTheSameDifferences) {
  auto withheldWith = [this](std::uint32_t seed) {
    game.reset();
    out.str("");
    launch(seed);
    run("wait 5000\n");
    glimmer::run().levelNO = 3;
    game->game().requestScreen("GameScreen");
    run("dump\n");
    return lastDump()["withheld"];
  };
  auto a = withheldWith(7);
  EXPECT_EQ(withheldWith(7), a);
  bool differs = false;
  for (std::uint32_t s = 8; s < 14 && !differs; ++s) differs = withheldWith(s) != a;
  EXPECT_TRUE(differs);
}

// The runner's --screen is the device a tap is measured on: `tapat` a
// little beside a difference's art finds it on a phone, where a fingertip is
// 120 design px, and misses on a tablet, where it is 50.
TEST_F(Script, TapatBesideADifferenceFindsWithinTheScreensFingertip) {
  struct Screen {
    const char* name;
    double width, height, dpi;
    int found, seconds;
  } screens[] = {{"phone", 800, 480, 240, 1, 100}, {"tablet", 2048, 1536, 320, 0, 95}};
  std::optional<Point> beside;
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    game.reset();
    out.str("");
    auto o = test::gameOptions(dir.path() / s.name);
    o.screenWidth = s.width, o.screenHeight = s.height, o.screenDpi = s.dpi;
    game = std::make_unique<HeadlessGame>(o);
    game->start();
    ASSERT_EQ(run("wait 5000\ntap start_btn\nwait 1500\ntap country_1\nwait 1500\n"), 0);
    game->root().IsTutorialComplete = true;
    ASSERT_EQ(run("tap level_1\nwait 3500\n"), 0) << err.str();
    auto* play = game->game().play();
    ASSERT_TRUE(play);
    auto& picture = *game->game().picture();
    auto stage = game->rt.stage.get();
    if (!beside) {
      // Just right of a narrow difference, off all art and out of every other reach.
      std::vector<std::pair<std::string, Rect>> spots;
      for (const auto& d : play->DifferenceMCArr)
        for (const std::string& n : {d->name, "invi" + d->name.substr(10)})
          spots.emplace_back(n, *picture.child(n)->getBounds(stage));
      for (const auto& [name, box] : spots) {
        const Point p{box.right() + 5, box.center().y};
        const std::string under = game->rt.stage->hitTest(p)->name;
        if (box.width > 110 || under.rfind("picture_", 0) != 0) continue;
        bool other = false;
        for (const auto& [n, b] : spots) {
          const Rect r = rules::tapBox(b, play->fingerReach());
          other = other || (n.substr(n.find('_')) != name.substr(name.find('_')) && p.x >= r.x &&
                            p.x <= r.right() && p.y >= r.y && p.y <= r.bottom());
        }
        if (!other) beside = p;
      }
      ASSERT_TRUE(beside) << "no narrow difference with room beside it";
    }
    std::ostringstream line;
    line << "tapat " << beside->x << " " << beside->y << "\ndump\n";
    ASSERT_EQ(run(line.str()), 0) << err.str();
    auto d = lastDump();
    EXPECT_EQ(d["found"], s.found);
    EXPECT_EQ(play->time, s.seconds) << "a miss costs 5 seconds, a find nothing";
  }
}

struct BadLine {
  const char* script;
  int status;
  const char* message;
};

TEST_F(Script, BadLinesAndTapsOnNothingStopWithTheirStatus) {
  const BadLine cases[] = {
      {"wait\n", 2, "t.script:1: wait takes"},
      {"wait -5\n", 2, "t.script:1:"},
      {"wait nan\n", 2, "t.script:1: wait takes"},
      {"wait inf\n", 2, "t.script:1: wait takes"},
      {"wait 1e300\n", 2, "t.script:1: wait takes"},
      {"dump\nwait 31536000001\n", 2, "t.script:2: wait takes"},
      {"dump\nfly away\n", 2, "t.script:2: unknown command"},
      {"tapat 10\n", 2, "t.script:1: tapat takes"},
      {"pinch 10 20\n", 2, "t.script:1: pinch takes"},
      {"pinch 10 20 0\n", 2, "t.script:1: pinch takes"},
      {"pinch 10 20 -2\n", 2, "t.script:1: pinch takes"},
      {"pinch 10 20 inf\n", 2, "t.script:1: pinch takes"},
      {"drag 1 2 3\n", 2, "t.script:1: drag takes"},
      {"drag 1 2 3 x\n", 2, "t.script:1: drag takes"},
      {"net maybe\n", 2, "net takes on or off"},
      {"invoke openUrl {not json\n", 2, "not JSON"},
      {"swipe start_btn up\n", 2, "left or right"},
      {"monkey\n", 2, "monkey takes a number"},
      {"monkey 0\n", 2, "monkey takes a number"},
      {"monkey 2.5\n", 2, "monkey takes a number"},
      {"tap no_such_thing\n", 3, "nothing visible is called no_such_thing"},
      {"tap start_btn\n", 3, "start_btn"},  // still under the teaser
  };
  for (const auto& c : cases) {
    game.reset();
    err.str("");
    EXPECT_EQ(run(c.script), c.status) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(Script, LifecycleNetworkAndInvokeLinesAreAccepted) {
  EXPECT_EQ(run("background\nforeground\nnet off\nwait 100\nnet on\nsignin fail\n"
                "invoke openUrl {\"badge\": \"3\"}\nback\ndump\n"),
            0);
  EXPECT_FALSE(lastDump()["muted"]);  // muted while away, on again on return
}

TEST_F(Script, TheMonkeyPlaysDeepIntoTheGameAndTheSameSeedReplaysTheSameGame) {
  auto monkeyRun = [this](std::uint32_t seed) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    game.reset();
    out.str("");
    launch(seed);
    // Past the tutorial, so that random taps play ordinary levels.
    game->root().IsTutorialComplete = true;
    EXPECT_EQ(run("monkey 1500\ndump\n"), 0) << err.str();
    return lastDump();
  };
  auto first = monkeyRun(4);
  EXPECT_EQ(monkeyRun(4), first);
  // Past the opening and into levels: random taps reach the screens a player
  // does (with the back key working, a monkey rarely stays in a level long
  // enough to end it, so levels started on the way are the mark). The one
  // dump holds every event of the run.
  int levelsStarted = 0;
  for (const auto& e : first["events"]) levelsStarted += e["name"] == "Start Screen";
  EXPECT_GE(levelsStarted, 2) << first;
}

TEST_F(Script, TheMonkeyNamesTheSeedAndTheEventThatBrokeAnInvariant) {
  launch(11);
  ScriptRunner runner(*game, out, err);
  std::istringstream first("monkey 5\n"), second("monkey 10\n");
  ASSERT_EQ(runner.run(first, "t.script"), 0);
  game->root().finalCoins = -1;  // as a fault in the game would leave it
  EXPECT_EQ(runner.run(second, "t.script"), 4);
  EXPECT_NE(err.str().find("t.script:1: monkey with seed 11, event 6 ("), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("coins -1 below 0"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace glimmer
