#pragma once

#include <set>
#include <string>

#include "GameFixture.h"
#include "game/assets/SoundManager.h"
#include "game/flow/GameClass.h"
#include "game/flow/NavigationEvent.h"
#include "game/rules/FingerTaps.h"

namespace glimmer::test {

// A game past its opening, with a level started through the router.
struct LevelTest : GameTest {
  void SetUp() override {
    launch();
    skipTutorial();
    wait(5000);  // the teaser
  }
  // Level 1 of chapter 1 plays as an ordinary level, as after the tutorial.
  void skipTutorial() { doc().IsTutorialComplete = true; }
  GameClass& g() { return game->game(); }
  DocumentClass& doc() { return game->root(); }

  // Starts a level as the level screen would (it raises the request, then
  // removes itself) and lets the 3-2-1 run out.
  void play(int country, int level, bool armed = true) {
    if (g().introscr) {
      ASSERT_TRUE(game->rt.tap("start_btn"));
    }
    glimmer::run().countryNO = country;
    glimmer::run().levelNO = level;
    g().requestScreen("GameScreen");
    g().removeCountrySelect();
    g().removeLevelSelect();
    g().removeLevelWin();
    g().removeGameOver();
    if (armed) wait(3000);
  }
  std::string item(const std::string& kind, int k) const {
    return kind + "_" + std::to_string(glimmer::run().levelNO) + "_" + std::to_string(k);
  }
  std::vector<int> inPlay() const {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (std::find(game->game().play()->withheld.begin(), game->game().play()->withheld.end(),
                    k) == game->game().play()->withheld.end())
        out.push_back(k);
    return out;
  }
  // Taps a difference (or its twin) by name through real hit testing.
  void find(int k, bool twin = false) {
    ASSERT_TRUE(game->rt.tap(item(twin ? "invi" : "difference", k))) << k;
  }
  std::string text(const std::string& name) { return g().picture()->get<TextField>(name)->text(); }
  bool soundOn(const std::string& id) {
    auto ids = SoundManager::callBack().ids();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // Whether a stage point lies in the box some difference still in play
  // takes a fingertip's taps in.
  bool withinReach(Point at) {
    auto& bg = *g().picture();
    for (int k : inPlay())
      for (const char* kind : {"difference", "invi"}) {
        auto spot = bg.find<DisplayObject>(item(kind, k));
        if (!spot || !spot->visible) continue;
        auto box = spot->getBounds(game->rt.stage.get());
        if (!box) continue;
        Rect reach = rules::tapBox(*box, g().play()->fingerReach());
        if (at.x >= reach.x && at.x <= reach.right() && at.y >= reach.y && at.y <= reach.bottom())
          return true;
      }
    return false;
  }
  // A point on the level picture out of reach of every difference in play.
  Point emptySpot() {
    auto& bg = *g().picture();
    for (double y = 120; y < 780; y += 20)
      for (double x = 20; x < 1046; x += 20) {
        if (withinReach({x, y})) continue;
        // The picture's own art, or one of the two pictures it holds.
        auto hit = game->rt.stage->hitTest({x, y});
        const DisplayObject* o = hit.get();
        if (o && o->parent() && o->parent()->parent() == &bg) o = o->parent();
        if (o && o->name == "level" + std::to_string(glimmer::run().levelNO) + "_bg" &&
            o->parent() == &bg)
          return {x, y};
      }
    ADD_FAILURE() << "no empty spot";
    return {};
  }
};

}  // namespace glimmer::test
