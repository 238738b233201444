/*
 * Checks the messages compositionFaults returns for small scenes. Scene holds the bands, and add()
 * places items on them at the scale their row calls for, so a case spoils a scene by where it puts
 * things or by changing the item add() returns. A scene that keeps the rules must give an empty
 * list, a spoilt one a message containing the expected words.
 */
#include "art/levels/Composition.h"

#include <gtest/gtest.h>

#include <functional>

#include "art/levels/Objects.h"

namespace glimmer::levels {
namespace {

// A small scene to break one rule at a time: the sky, the ground from row
// 500 to 780 (objects of size 1 at scale 1 on its far row, 1.4 on its near
// one), a road and a wall.
struct Scene {
  // Items refer to these by position: 0 sky, 1 ground, 2 water, 3 wall. Reordering them changes
  // what the band numbers in the tests mean.
  std::vector<Band> bands = {
      {.surface = Surface::Sky, .rows = {140, 290}},
      {.surface = Surface::Ground, .rows = {500, 780}, .depth = {1, 1.4}},
      {.surface = Surface::Water, .rows = {420, 480}, .depth = {0.9, 1}},
      {.surface = Surface::Wall, .rows = {200, 300}, .depth = {2.2, 2.2}},
  };
  std::vector<Item> items;

  // An object standing where its band gives it its own scale.
  Item& add(Kind k, double x, double y, int band = 1) {
    Item it;
    it.kind = k, it.x = x, it.y = y, it.band = band, it.c1 = 0x3a7bd5;
    // Worked out from the row and band passed in. A case that changes y afterwards keeps the scale
    // of the old row, and the one that wants band 9 must set it afterwards, since the number is an
    // index here.
    it.s = bands[static_cast<std::size_t>(band)].depthAt(y) * traits(k).size;
    items.push_back(it);
    // Good only until the next add(), which may move the items; the cases change it at once.
    return items.back();
  }
};

TEST(Composition, ACleanSceneHasNoFaults) {
  Scene s;
  s.add(Kind::Cloud, 120, 200, 0);
  s.add(Kind::House, 130, 520);
  s.add(Kind::Person, 330, 600);
  s.add(Kind::Dog, 420, 700);
  s.add(Kind::Boat, 300, 450, 2);
  EXPECT_TRUE(compositionFaults(s.bands, s.items).empty())
      << ::testing::PrintToString(compositionFaults(s.bands, s.items));
}

// Each case breaks one rule; the fault must name what is wrong.
TEST(Composition, FindsWhatBreaksTheRules) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> make;
    const char* fault;
  } cases[] = {
      {"overlap on a row",
       [](Scene& s) {
         s.add(Kind::Taxi, 200, 700);
         s.add(Kind::Taxi, 260, 702);
       },
       "overlap on one row"},
      {"floating above its band", [](Scene& s) { s.add(Kind::Cup, 200, 470).band = 1; },
       "does not belong on the ground"},
      {"above the ground", [](Scene& s) { s.add(Kind::Person, 200, 620).y = 480; },
       "floats above the ground"},
      {"below the water", [](Scene& s) { s.add(Kind::Boat, 200, 470, 2).y = 495; },
       "sinks below the water"},
      {"a boat on the ground", [](Scene& s) { s.add(Kind::Boat, 200, 600); },
       "does not belong on the ground"},
      {"standing on nothing", [](Scene& s) { s.add(Kind::Person, 200, 600).band = 9; },
       "stands on nothing"},
      {"too big for its row", [](Scene& s) { s.add(Kind::Person, 200, 600).s *= 2; },
       "out of scale for its row"},
      {"too small for its row", [](Scene& s) { s.add(Kind::Dog, 200, 600).s *= 0.5; },
       "out of scale for its row"},
      {"off the side", [](Scene& s) { s.add(Kind::House, 10, 700); }, "runs off the side"},
      {"under the head-up bar", [](Scene& s) { s.add(Kind::Cloud, 200, 140, 0).s = 1.2; },
       "under the head-up bar"},
      {"frames touching on a wall",
       [](Scene& s) {
         s.add(Kind::Picture, 200, 260, 3);
         s.add(Kind::Picture, 290, 250, 3);
       },
       "too close on the wall"},
      {"a foot hidden behind a nearer object",
       [](Scene& s) {
         s.add(Kind::Flag, 250, 640);
         s.add(Kind::Car, 250, 660);
       },
       "hides where it stands"},
      {"one house hiding another",
       [](Scene& s) {
         s.add(Kind::House, 200, 520);
         s.add(Kind::House, 240, 580);
       },
       "mostly hidden behind"},
      {"drawn before what it stands behind",
       [](Scene& s) {
         // The house stands on row 560, further back than the person on row 600, yet comes later
         // in the list. It is the order of the add() calls that breaks the rule here.
         s.add(Kind::Person, 200, 600);
         s.add(Kind::House, 230, 560);
       },
       "drawn over the nearer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    c.make(s);
    auto faults = compositionFaults(s.bands, s.items);
    bool found = false;
    // One matching message is enough, so a case may raise other faults as well without failing.
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(faults);
  }
}

TEST(Composition, ASmallThingMayStandBeforeABigOne) {
  Scene s;
  s.add(Kind::House, 200, 520);
  s.add(Kind::Person, 160, 600);  // before the house, clear of its door
  EXPECT_TRUE(compositionFaults(s.bands, s.items).empty())
      << ::testing::PrintToString(compositionFaults(s.bands, s.items));
}

TEST(Composition, TheResizedObjectMayStrayFurther) {
  Scene s;
  // 1.6 times the scale of its row is a fault for an ordinary item. Passing 0, the dog's place in
  // the list, as the resized one makes the same scene acceptable.
  s.add(Kind::Dog, 200, 700).s *= 1.6;
  EXPECT_FALSE(compositionFaults(s.bands, s.items).empty());
  EXPECT_TRUE(compositionFaults(s.bands, s.items, 0).empty());
}

}  // namespace
}  // namespace glimmer::levels
