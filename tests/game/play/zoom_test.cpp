#include <gtest/gtest.h>

#include <sstream>

#include "LevelFixture.h"
#include "ScriptRunner.h"

// Zoom and pan of the level's pictures, driven as the runner drives them
// (pinch, drag, tapat) and read back from its dump.

namespace glimmer {
namespace {

struct ZoomTest : test::LevelTest {
  Rect left;  // the left picture on the stage, at 1x

  void playLevel(int country, int level) {
    play(country, level);
    auto box = g().picture()->findPath("level" + std::to_string(level) + "_bg/picture_left");
    ASSERT_TRUE(box);
    left = *box->getBounds(game->rt.stage.get());
  }
  // Runs runner lines and returns the last dump.
  nlohmann::json script(const std::string& text) {
    std::ostringstream out, err;
    std::istringstream in(text + "\ndump\n");
    ScriptRunner runner(*game, out, err);
    EXPECT_EQ(runner.run(in, "zoom.script"), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last);
  }
  nlohmann::json dump() { return script(""); }
  static std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  // Where a spot of the scene (px of the left picture at 1x) shows on the
  // left picture now, by the dump's zoom.
  Point shown(const nlohmann::json& d, Point scene) const {
    const double z = d["zoom"]["factor"], s = left.width / 533.0;
    const Point c{d["zoom"]["centre"][0], d["zoom"]["centre"][1]};
    return {left.x + left.width / 2 + (scene.x - c.x) * z * s,
            left.y + left.height / 2 + (scene.y - c.y) * z * s};
  }
  // The scene spot under a stage point of the left picture.
  Point under(const nlohmann::json& d, Point stage) const {
    const double z = d["zoom"]["factor"], s = left.width / 533.0;
    const Point c{d["zoom"]["centre"][0], d["zoom"]["centre"][1]};
    return {c.x + (stage.x - left.x - left.width / 2) / (z * s),
            c.y + (stage.y - left.y - left.height / 2) / (z * s)};
  }
  static Rect rectOf(const nlohmann::json& diff) {
    return {diff["rect"][0], diff["rect"][1], diff["rect"][2], diff["rect"][3]};
  }
  // The differences still to find.
  static std::vector<nlohmann::json> open(const nlohmann::json& d) {
    std::vector<nlohmann::json> out;
    for (const auto& diff : d["differences"])
      if (!diff["found"] && !diff["withheld"]) out.push_back(diff);
    return out;
  }
  // Pans a difference into the middle of the view and taps it where it shows.
  void tapShown(const nlohmann::json& diff) {
    const auto d = dump();
    const Rect r = rectOf(diff);
    const double z = d["zoom"]["factor"], s = left.width / 533.0;
    const Point from{left.x + left.width / 2, left.y + left.height / 2};
    const Point c{d["zoom"]["centre"][0], d["zoom"]["centre"][1]};
    const Point to{from.x + (c.x - r.center().x) * z * s, from.y + (c.y - r.center().y) * z * s};
    const auto after = script("drag " + at(from) + " " + at(to));
    script("tapat " + at(shown(after, r.center())));
  }
};

TEST_F(ZoomTest, APinchZoomsBothPicturesAboutItsCentreAndTapsHitWhatShows) {
  playLevel(1, 3);
  auto d = dump();
  EXPECT_EQ(d["zoom"]["factor"], 1.0);
  EXPECT_EQ(d["zoom"]["centre"], nlohmann::json::array({266.5, 400.0}));
  ASSERT_EQ(d["differences"].size(), 10u);
  int withheld = 0;
  for (const auto& diff : d["differences"]) withheld += diff["withheld"].get<bool>();
  EXPECT_EQ(withheld, 3);

  // Zoomed in about a spot of bare ground, a tap where a difference lies at
  // 1x but ground shows now is a miss.
  auto clearOf = [&d](Point scene, double margin) {
    bool clear = scene.x > 0 && scene.x < 533 && scene.y > 90 && scene.y < 800;
    for (const auto& any : d["differences"]) {
      const Rect a = rectOf(any);
      clear = clear && (scene.x < a.x - margin || scene.x > a.right() + margin ||
                        scene.y < a.y - margin || scene.y > a.bottom() + margin);
    }
    return clear;
  };
  std::optional<Point> ground;
  for (double y = 100; y < 780 && !ground; y += 10)
    for (double x = 20; x < 520 && !ground; x += 10)
      if (clearOf({x, y}, 70)) ground = Point{x, y};
  ASSERT_TRUE(ground);
  d = script("pinch " + at(shown(d, *ground)) + " 3");
  ASSERT_EQ(d["zoom"]["factor"], 3.0);
  std::optional<Point> miss;
  for (const auto& other : open(d)) {
    const Rect o = rectOf(other);
    for (double y = o.y; y < o.bottom() && !miss; y += 4)
      for (double x = o.x; x < o.right() && !miss; x += 4) {
        const Point spot{left.x + x * left.width / 533.0, left.y + y * left.width / 533.0};
        if (spot.y > left.y + 90 && clearOf(under(d, spot), 40)) miss = spot;
      }
  }
  ASSERT_TRUE(miss) << "no difference's 1x spot shows ground at 3x";
  const int time = g().play()->time;
  d = script("tapat " + at(*miss) + "\nwait 400");
  EXPECT_EQ(d["found"], 0);
  EXPECT_EQ(g().play()->time, time - 5);

  // Zoomed about a difference's middle: that spot stays where it was, and a
  // tap there finds it.
  d = script("pinch " + at({left.x + left.width / 2, left.y + left.height / 2}) + " 0.1");
  ASSERT_EQ(d["zoom"]["factor"], 1.0);
  const auto target = open(d).front();
  const Rect r = rectOf(target);
  const Point before = shown(d, r.center());
  d = script("pinch " + at(before) + " 3");
  EXPECT_EQ(d["zoom"]["factor"], 3.0);
  const Point now = shown(d, r.center());
  EXPECT_NEAR(now.x, before.x, 0.5);
  EXPECT_NEAR(now.y, before.y, 0.5);
  // Both pictures show the same region: the twin's patch stands on the
  // right picture as the patch stands on the left.
  const std::string k = std::to_string(target["number"].get<int>());
  auto patch = g().picture()->findPath("difference_3_" + k);
  auto twin = g().picture()->findPath("invi_3_" + k);
  const Rect p = *patch->getBounds(game->rt.stage.get()),
             t = *twin->getBounds(game->rt.stage.get());
  EXPECT_NEAR(std::fabs(p.x - t.x), left.width, 1.0);
  EXPECT_NEAR(p.y, t.y, 0.5);
  EXPECT_NEAR(p.width, r.width * 3 * left.width / 533.0, 1.0);
  d = script("tapat " + at(now));
  EXPECT_EQ(d["found"], 1);
  for (const auto& diff : d["differences"])
    if (diff["number"] == target["number"]) {
      EXPECT_TRUE(diff["found"]);
    }

  // The ring stands on the find as it shows, and goes with the zoom.
  std::vector<std::shared_ptr<DisplayObject>> rings;
  for (const auto& child : g().picture()->children())
    if (child->name == "foundRing") rings.push_back(child);
  ASSERT_EQ(rings.size(), 2u);
  const Point ringAt = rings[0]->localToGlobal({0, 0});
  EXPECT_NEAR(std::min(std::fabs(ringAt.x - now.x), std::fabs(ringAt.x - now.x - left.width)), 0,
              1.0);
  EXPECT_NEAR(ringAt.y, now.y, 1.0);
  EXPECT_TRUE(rings[0]->clip) << "a ring is cut at its picture's edge while zoomed";
}

TEST_F(ZoomTest, PanStopsAtThePictureEdgesAndZoomStaysWithinOneAndThree) {
  playLevel(1, 5);
  const Point middle{left.x + left.width / 2, left.y + left.height / 2};
  // At 1x the whole picture shows: nothing to pan.
  auto d = script("drag " + at(middle) + " " + at({middle.x + 100, middle.y + 50}));
  EXPECT_EQ(d["zoom"]["centre"], nlohmann::json::array({266.5, 400.0}));
  d = script("pinch " + at(middle) + " 2");
  EXPECT_EQ(d["zoom"]["factor"], 2.0);
  struct Case {
    double dx, dy;
    double x, y;  // the centre after the drag
  };
  const Case cases[] = {
      {3000, 0, 533 / 4.0, 400},         // dragged right: the left edge shows
      {-6000, 0, 533 - 533 / 4.0, 400},  // then left, past the right edge
      {0, 3000, 533 - 533 / 4.0, 200},   // down: the top edge
      {0, -6000, 533 - 533 / 4.0, 600},  // up: the bottom edge
  };
  for (const Case& c : cases) {
    d = script("drag " + at(middle) + " " + at({middle.x + c.dx, middle.y + c.dy}));
    EXPECT_NEAR(d["zoom"]["centre"][0].get<double>(), c.x, 1e-6) << c.dx << " " << c.dy;
    EXPECT_NEAR(d["zoom"]["centre"][1].get<double>(), c.y, 1e-6) << c.dx << " " << c.dy;
  }
  // A drag is no tap: no miss was counted.
  EXPECT_EQ(g().play()->time, 100) << "a drag is no miss";
  d = script("pinch " + at(middle) + " 10");
  EXPECT_EQ(d["zoom"]["factor"], 3.0);
  // Pinched out to the whole picture: 1x, whole and centred again.
  d = script("pinch " + at(middle) + " 0.1");
  EXPECT_EQ(d["zoom"]["factor"], 1.0);
  EXPECT_EQ(d["zoom"]["centre"], nlohmann::json::array({266.5, 400.0}));
}

// While zoomed, a tap on bare ground may be the first of a double tap: its
// 5 seconds wait out the double tap's window, and a double tap costs nothing.
// At 1x, where two taps are two taps, a miss costs at once.
TEST_F(ZoomTest, AMissWhileZoomedWaitsForASecondTapAndADoubleTapCostsNothing) {
  playLevel(1, 4);
  const Point spot = emptySpot();
  const Point far{spot.x + (spot.x < left.x + left.width / 2 ? 80 : -80), spot.y};
  int time = g().play()->time;
  script("tapat " + at(spot) + "\ntapat " + at(spot));
  EXPECT_EQ(g().play()->time, time - 10) << "two misses at 1x, each at once";

  struct Case {
    const char* what;
    std::string taps;        // runner lines after zooming in 2.5x about the spot
    int costNow, costLater;  // seconds off the clock at once, and after 400 ms more
    double factor;           // the zoom after them
  };
  const Case cases[] = {
      {"a lone miss counts once no second tap can come", "tapat " + at(spot), 0, 5, 2.5},
      {"two quick taps are a double tap, free", "tapat " + at(spot) + "\ntapat " + at(spot), 0, 0,
       1},
      {"a tap just within the window still makes a double tap",
       "tapat " + at(spot) + "\nwait 300\ntapat " + at(spot), 0, 0, 1},
      {"a second tap after the window is a second miss",
       "tapat " + at(spot) + "\nwait 400\ntapat " + at(spot), 5, 5, 2.5},
      {"a second tap elsewhere settles the first", "tapat " + at(spot) + "\ntapat " + at(far), 5, 5,
       2.5},
  };
  // Seconds off the clock besides its own ticking, which the waits let run a second at most.
  auto cost = [this](int before, int seconds) {
    const int off = before - g().play()->time;
    EXPECT_TRUE(off == seconds || off == seconds + 1) << off << " seconds off, not " << seconds;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script("pinch " + at(spot) + " 0.1\nwait 400\npinch " + at(spot) + " 2.5");
    time = g().play()->time;
    auto d = script(c.taps);
    cost(time, c.costNow);
    EXPECT_EQ(d["zoom"]["factor"], c.factor);
    script("wait 400");
    cost(time, c.costNow + c.costLater);
    EXPECT_EQ(dump()["found"], 0);
  }

  // A miss still waiting as the pause comes counts then, not while the clock stands.
  script("pinch " + at(spot) + " 0.1\nwait 400\npinch " + at(spot) + " 2.5");
  time = g().play()->time;
  script("tapat " + at(spot) + "\ntap pauseMc/pause_btn");
  cost(time, 5);
  script("wait 1000");
  cost(time, 5);
  script("tap resume_btn\nwait 3500");

  // A tap on a difference finds at once, and a miss waiting just before it counts first.
  script("pinch " + at(spot) + " 0.1\nwait 400");
  auto d = dump();
  const auto target = open(d).front();
  const Point on = shown(d, rectOf(target).center());
  d = script("pinch " + at(on) + " 2");
  ASSERT_EQ(d["zoom"]["factor"], 2.0);
  time = g().play()->time;
  const Point ground = shown(d, under(d, spot));
  d = script("tapat " + at(ground) + "\ntapat " + at(shown(d, rectOf(target).center())));
  EXPECT_EQ(d["found"], 1);
  cost(time, 5);
  script("wait 400");
  cost(time, 5);  // the miss counted once
}

TEST_F(ZoomTest, TheHeadUpDisplayAndTheHintMarkerStayTrueToWhatShows) {
  playLevel(1, 6);
  auto stageBox = [this](const std::string& name) {
    return *g().picture()->findPath(name)->getBounds(game->rt.stage.get());
  };
  const char* hud[] = {"timer_txt", "difference_txt", "hint_btn", "pauseMc/pause_btn"};
  std::vector<Rect> before;
  for (const char* n : hud) before.push_back(stageBox(n));
  auto d = script("pinch 200 500 3\ndrag 300 400 250 300");
  ASSERT_EQ(d["zoom"]["factor"], 3.0);
  for (std::size_t i = 0; i < std::size(hud); ++i) EXPECT_EQ(stageBox(hud[i]), before[i]) << hud[i];
  // The pause button still answers where it always was, and the head-up
  // display stands where it stood once play resumes (paused, a wide screen
  // shows the bar across the top instead of its margins).
  ASSERT_TRUE(game->rt.tapAt(before[3].center()));
  ASSERT_EQ(dump()["state"], "PAUSE_SCREEN");
  ASSERT_TRUE(game->rt.tap("resume_btn"));
  wait(100);
  for (std::size_t i = 0; i < std::size(hud); ++i) EXPECT_EQ(stageBox(hud[i]), before[i]) << hud[i];

  // The marker stands on its difference as it shows, and pans with it.
  ASSERT_TRUE(game->rt.tap("hint_btn"));
  d = dump();
  ASSERT_FALSE(d["hint"].is_null());
  Rect target;
  for (const auto& diff : d["differences"])
    if (diff["number"] == d["hint"]) target = rectOf(diff);
  auto marker = g().play()->hint;
  ASSERT_TRUE(marker);
  auto markerAt = [&] { return marker->localToGlobal({0, 0}); };
  auto spotAt = [&](const nlohmann::json& now) {
    // The marker may mark the twin on the right picture.
    Point p = shown(now, target.center());
    if (std::fabs(markerAt().x - p.x) > left.width / 2) p.x += left.width;
    return p;
  };
  EXPECT_NEAR(markerAt().x, spotAt(d).x, 1.0);
  EXPECT_NEAR(markerAt().y, spotAt(d).y, 1.0);
  d = script("drag 300 400 330 420");
  EXPECT_NEAR(markerAt().x, spotAt(d).x, 1.0);
  EXPECT_NEAR(markerAt().y, spotAt(d).y, 1.0);
}

TEST_F(ZoomTest, ZoomStartsAtOneOnARetryAndOnTheNextLevel) {
  playLevel(1, 3);
  auto d = script("pinch 300 400 3");
  ASSERT_EQ(d["zoom"]["factor"], 3.0);
  ASSERT_TRUE(game->rt.tap("pauseMc/pause_btn"));
  ASSERT_TRUE(game->rt.tap("retry_btn"));
  wait(3000);
  d = dump();
  EXPECT_EQ(d["zoom"]["factor"], 1.0);
  EXPECT_EQ(d["zoom"]["centre"], nlohmann::json::array({266.5, 400.0}));
  EXPECT_EQ(stageCentre(*g().picture()->findPath("level3_bg/picture_left"))->x,
            left.x + left.width / 2);

  // Won while zoomed in, every find made through the zoomed view.
  script("pinch 700 300 3");
  for (const auto& diff : open(dump())) {
    const int found = dump()["found"];
    tapShown(diff);
    ASSERT_EQ(dump()["found"], found + 1) << diff << dump()["zoom"];
  }
  wait(5000);
  d = dump();
  ASSERT_EQ(d["screens"].back(), "lvlwin") << d["screens"];
  ASSERT_TRUE(game->rt.tap("levelwin_bg/nextlvl_btn"));
  wait(3000);
  d = dump();
  EXPECT_EQ(d["levelNO"], 4);
  EXPECT_EQ(d["zoom"]["factor"], 1.0);
  EXPECT_EQ(d["zoom"]["centre"], nlohmann::json::array({266.5, 400.0}));
}

TEST_F(ZoomTest, AtOneTooEachPictureIsCutAtItsOwnHalf) {
  // Scene art may run past its picture's frame (a car cut by the edge); at
  // 1x as when zoomed it must not draw over the divider or the other picture.
  playLevel(1, 1);
  const std::string bg = "level1_bg/";
  auto right = g().picture()->findPath(bg + "picture_right");
  auto art = g().picture()->findPath(bg + "picture_left");
  ASSERT_TRUE(art && right);
  const Rect r = *right->getBounds(game->rt.stage.get());
  for (const auto& [picture, half] : {std::pair{art, left}, std::pair{right, r}}) {
    ASSERT_TRUE(picture->clip) << picture->name;
    const Rect cut = picture->parent()->concatenatedMatrix().mapRect(*picture->clip);
    EXPECT_GE(cut.x, half.x - 0.5) << picture->name;
    EXPECT_LE(cut.right(), half.right() + 0.5) << picture->name;
  }
  EXPECT_LE(art->parent()->concatenatedMatrix().mapRect(*art->clip).right(),
            right->parent()->concatenatedMatrix().mapRect(*right->clip).x)
      << "the halves' cuts overlap";
}

}  // namespace
}  // namespace glimmer
