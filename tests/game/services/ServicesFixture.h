#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "ScriptRunner.h"
#include "game/flow/GameClass.h"
#include "tests/game/services/LoopbackServer.h"

namespace glimmer::test {

// The real game with its hosts pointed at the loopback servers, on the real
// network (the scenario runner's --net real) or the scripted one.
struct ServicesTest : ::testing::Test {
  LoopbackServer server;
  TempDir dir;
  std::unique_ptr<HeadlessGame> game;

  void SetUp() override { ASSERT_TRUE(server.running()) << "the loopback server did not start"; }

  // Settings that send the advert configuration, the push report and the
  // probe to the loopback server; `gameId` picks the configuration's answer.
  Settings settingsFor(const std::string& gameId) const {
    Settings s;
    s.adConfigHost = server.host();
    s.adConfigGameId = gameId;
    s.pushServerHost = server.host();
    s.reachabilityProbeUrl = server.url("/probe");
    s.requestTimeoutMs = 1000;
    return s;
  }
  // A new run on the same data directory; `start` false leaves the root off
  // the stage, so a test can script the services first.
  void launch(const std::string& gameId = "good", const std::function<void(Settings&)>& adjust = {},
              bool realNetwork = true, bool start = true) {
    game.reset();
    auto o = gameOptions(dir.path());
    o.realNetwork = realNetwork;
    o.settings = settingsFor(gameId);
    if (adjust) adjust(o.settings);
    game = std::make_unique<HeadlessGame>(o);
    if (start) game->start();
  }
  void wait(double ms) { game->wait(ms); }
  DocumentClass& doc() { return game->root(); }
  GameClass& g() { return game->game(); }

  // Past the teaser and the intro to the chapter screen, as a player goes.
  void toChapters() {
    wait(5000);
    ASSERT_TRUE(game->rt.tap("start_btn"));
    wait(100);
  }
  // Runs scenario lines on the game and returns its last dump.
  nlohmann::json run(const std::string& script) {
    std::ostringstream out, err;
    std::istringstream in(script + "\ndump\n");
    ScriptRunner runner(*game, out, err);
    EXPECT_EQ(runner.run(in, "t.script"), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last);
  }

  // A won level as level play leaves it, then the won route and its delay.
  void showWin(int level, int award = 100, int balance = 500) {
    glimmer::run().countryNO = 1;
    glimmer::run().levelNO = level;
    doc().star = 2;
    doc().coins = award;
    doc().finalCoins = balance;
    doc().totalScore = 300;
    glimmer::run().winAnimOnce = true;
    g().requestScreen("LevelWin");
    wait(600);
  }
  // A lost level as the give-up leaves it, then the lost route.
  void showLoss(int level) {
    glimmer::run().countryNO = 1;
    glimmer::run().levelNO = level;
    glimmer::run().lastPlay.found = 1;
    doc().coins = 0;
    doc().totalScore = 0;
    glimmer::run().LoseOnce = true;
    g().requestScreen("LevelLose");
    wait(1);
  }
  // Takes the result screens away, as leaving them for a level does.
  void leaveResults() {
    g().removeLevelWin();
    g().removeGameOver();
  }
};

}  // namespace glimmer::test
