#pragma once

#include <string>
#include <vector>

#include "game/app/DocumentClass.h"
#include "game/services/AdHelper.h"
#include "platform/display/Button.h"
#include "play/LevelFixture.h"

namespace glimmer::test {

// The game on its chapter screen, reached through the intro's start button,
// with helpers that tap drawn buttons where a player would.
struct ScreensTest : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    press("start_btn");
    signIn();
    eventsSeen = game->services.analytics.calls.size();
  }
  // Achievements reach the games service only for a signed-in player.
  void signIn() {
    game->services.games.signIn();
    wait(1);
    ASSERT_TRUE(glimmer::run().GLoggedIn);
  }
  // A new run on the same save, back on the chapter screen.
  void restart() {
    launch();
    skipTutorial();
    wait(5000);
    eventsSeen = 0;
    press("start_btn");
    signIn();
  }

  // Taps the centre of the visible object at `path` and checks that the tap
  // reached it and not something lying over it.
  void press(const std::string& path) {
    auto target = findVisible(*game->rt.stage, path);
    ASSERT_TRUE(target) << "nothing visible at " << path;
    auto hit = game->rt.tap(path);
    ASSERT_TRUE(hit) << path;
    for (auto* o = hit.get(); o; o = o->parent())
      if (o == target.get()) return;
    FAIL() << path << " is covered by " << hit->path();
  }
  // A leftward (-1) or rightward (+1) swipe that starts on the object at `path`.
  void swipe(const std::string& path, int direction) {
    ASSERT_TRUE(game->rt.swipe(path, direction)) << path;
  }

  // The analytics events sent since the last call, names only or whole.
  std::vector<AnalyticsCall> newCalls() {
    std::vector<AnalyticsCall> out;
    const auto& calls = game->services.analytics.calls;
    for (std::size_t i = eventsSeen; i < calls.size(); ++i)
      if (calls[i].kind == AnalyticsCall::Kind::Event) out.push_back(calls[i]);
    eventsSeen = calls.size();
    return out;
  }
  std::vector<std::string> newEvents() {
    std::vector<std::string> names;
    for (const auto& c : newCalls()) names.push_back(c.name);
    return names;
  }

  std::vector<std::string> screens() { return g().liveScreens(); }
  std::string state() const { return std::string(stateText(glimmer::run().AndroidStates)); }

  // Named parts of a screen.
  static std::shared_ptr<MovieClip> clip(const Container& s, const std::string& path) {
    auto c = std::dynamic_pointer_cast<MovieClip>(s.findPath(path));
    EXPECT_TRUE(c) << path;
    return c;
  }
  static int frame(const Container& s, const std::string& path) {
    auto c = clip(s, path);
    return c ? c->currentFrame() : -1;
  }
  static std::string text(const Container& s, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TextField>(s.findPath(path));
    EXPECT_TRUE(t) << path;
    return t ? t->text() : "<none>";
  }
  static bool visible(const Container& s, const std::string& path) {
    auto o = s.findPath(path);
    return o && o->visibleOnTree();
  }

  // The games-service identifier of an achievement key.
  std::string achievement(const std::string& key) {
    return *game->options.settings.achievementId(key);
  }
  // How often an achievement has been reported so far.
  long reports(const std::string& key) {
    const auto& r = game->services.games.reported;
    return std::count(r.begin(), r.end(), achievement(key));
  }

  // A won level as level play leaves it, then the won route and its delay.
  void showWin(int country, int level, int stars, int award, int balance, int score,
               bool first = true) {
    glimmer::run().countryNO = country;
    glimmer::run().levelNO = level;
    doc().star = stars;
    doc().coins = award;
    doc().finalCoins = balance;
    doc().totalScore = score;
    glimmer::run().winAnimOnce = first;
    g().requestScreen("LevelWin");
    wait(600);
  }
  // A lost level as the give-up leaves it, then the lost route.
  void showLoss(int country, int level, int found, int score = 0, bool first = true) {
    glimmer::run().countryNO = country;
    glimmer::run().levelNO = level;
    glimmer::run().lastPlay.found = found;
    doc().coins = 0;
    doc().totalScore = score;
    glimmer::run().LoseOnce = first;
    g().requestScreen("LevelLose");
  }

  std::size_t eventsSeen = 0;
};

}  // namespace glimmer::test
