#include "art/levels/Level.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "art/levels/Chapter.h"
#include "art/levels/Difficulty.h"
#include "art/levels/Estimate.h"
#include "art/levels/Hud.h"
#include "art/levels/Objects.h"
#include "art/levels/Theme.h"
#include "art/levels/Variety.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer::levels {
namespace {

const std::filesystem::path kHud = GLIMMERLOT_SOURCE_DIR "/art/symbols/levelHud.svg";

TEST(Themes, TwentyFiveDistinctScenesPerChapter) {
  for (const char* code : {"US", "UK"}) {
    const auto& themes = themesFor(code);
    ASSERT_EQ(themes.size(), 25u) << code;
    std::set<std::string> names;
    for (const auto& t : themes) names.insert(t.name);
    EXPECT_EQ(names.size(), 25u) << code;
  }
  EXPECT_TRUE(themesFor("FR").empty());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped levels of a chapter, laid out again from the build's recipes.
const std::vector<Level>& shipped(int chapter) {
  static std::vector<Level> made[3];
  if (made[chapter].empty()) {
    std::string error;
    std::string recipes = readFile(std::filesystem::path(GLIMMERLOT_LEVEL_DIR) /
                                   ("backgroundimg" + std::to_string(chapter) + ".levels"));
    EXPECT_TRUE(levelsFromRecipes(chapter, recipes, made[chapter], error)) << error;
  }
  return made[chapter];
}

// The rules every shipped level keeps, on easy, middle and hard ones.
TEST(Level, TenSeparateVisibleDifferencesOfMixedKindsOnBothSides) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 12}, {1, 25}, {2, 25}};
  for (auto [chapter, number] : cases) {
    SCOPED_TRACE(std::to_string(chapter) + " " + std::to_string(number));
    const Level& l = shipped(chapter)[static_cast<std::size_t>(number - 1)];
    ASSERT_EQ(l.differences.size(), 10u);
    std::map<Change, int> kinds;
    int left = 0;
    for (std::size_t i = 0; i < l.differences.size(); ++i) {
      const Difference& d = l.differences[i];
      ++kinds[d.change];
      left += d.side == 0;
      EXPECT_TRUE(d.area.inside(kSafeArea));
      EXPECT_GE(d.area.width(), kMinTarget);
      EXPECT_GE(d.area.height(), kMinTarget);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(d.area.intersects(l.differences[j].area));
      ChangeEstimate e = estimateChange(l.items, d.after, d.area);
      EXPECT_GE(e.area, 480) << changeName(d.change);
      EXPECT_GE(e.meanLuminance, 0.13) << changeName(d.change);
      EXPECT_GE(e.surround, 0.13) << changeName(d.change);
      if (number >= kFirstLateLevel) {
        EXPECT_LE(e.area, kLateMaxArea) << changeName(d.change);
      }
    }
    EXPECT_GE(kinds.size(), 5u);
    for (const auto& [change, n] : kinds) EXPECT_LE(n, kMaxOfOneChange) << changeName(change);
    EXPECT_GE(left, 3);
    EXPECT_LE(left, 7);
  }
}

// Each five levels' estimated score beats the five before, the last five
// change at most 0.4x the area and 0.65x the contrast of the first five (as
// the generator estimates them; the checker measures the pictures), and the
// chapters keep the rules of variety.
TEST(Level, ScoresRiseByFivesLateLevelsGrowSubtleAndChaptersStayVaried) {
  auto score = [](const Level& l) {
    std::vector<double> d;
    for (const auto& diff : l.differences) d.push_back(diff.difficulty);
    return levelScore(d);
  };
  for (int chapter : {1, 2}) {
    const auto& levels = shipped(chapter);
    ASSERT_EQ(levels.size(), 25u);
    double previous = 0;
    for (std::size_t g = 0; g < 5; ++g) {
      double sum = 0;
      for (std::size_t k = g * 5; k < g * 5 + 5; ++k) sum += score(levels[k]);
      EXPECT_GE(sum / 5, previous) << chapter << " group " << g + 1;
      previous = sum / 5;
    }
    // Mean area and contrast of a group of five, as the checker takes them.
    auto means = [&](std::size_t first) {
      double area = 0, contrast = 0;
      for (std::size_t k = first; k < first + 5; ++k)
        for (const auto& d : levels[k].differences)
          area += d.changedArea / 50, contrast += d.contrast / 50;
      return std::pair{area, contrast};
    };
    auto [earlyArea, earlyContrast] = means(0);
    auto [lateArea, lateContrast] = means(20);
    EXPECT_LE(lateArea, 0.4 * earlyArea) << chapter;
    EXPECT_LE(lateContrast, 0.65 * earlyContrast) << chapter;
    EXPECT_TRUE(varietyFaults(levels, "chapter").empty())
        << ::testing::PrintToString(varietyFaults(levels, "chapter"));
  }
}

// One scene made leaning loud and leaning faint: the loud level keeps the
// louder changes.
TEST(Level, ALeaningLevelKeepsTheLoudestOrTheFaintestChanges) {
  const Theme& theme = themesFor("US")[10];
  auto meanContrast = [](const Level& l) {
    double sum = 0;
    for (const auto& d : l.differences) sum += d.contrast;
    return sum / static_cast<double>(l.differences.size());
  };
  int compared = 0;
  for (std::uint64_t seed = 1; seed < 40 && compared < 2; ++seed) {
    Aim loud, faint;
    loud.score = faint.score = 55;
    loud.lean = -1, faint.lean = 1;
    Level a = composeLevel(theme, 11, seed, loud), b = composeLevel(theme, 11, seed, faint);
    if (a.differences.size() != 10 || b.differences.size() != 10) continue;
    ++compared;
    EXPECT_GT(meanContrast(a), meanContrast(b) + 0.03) << seed;
  }
  EXPECT_EQ(compared, 2);
}

// A kind of change the chapter owes is kept where the scene gives one: over
// a few seeds of one scene, a level owing details keeps one more often than
// the same level owing nothing, and never leaves one out that it kept then.
TEST(Level, AnOwedKindOfChangeIsKeptWhereTheSceneGivesOne) {
  const Theme& theme = themesFor("US")[7];
  auto makes = [](const Level& l, Change c) {
    return std::any_of(l.differences.begin(), l.differences.end(),
                       [c](const Difference& d) { return d.change == c; });
  };
  int without = 0, with = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Aim free, owing;
    free.score = owing.score = 52;
    owing.owed = {Change::Detail};
    bool a = makes(composeLevel(theme, 8, seed, free), Change::Detail),
         b = makes(composeLevel(theme, 8, seed, owing), Change::Detail);
    EXPECT_TRUE(b || !a) << seed;
    without += a, with += b;
  }
  EXPECT_GT(with, without);
}

// A chapter's variety rules, broken one at a time: the cloud turned grey in
// six of 25 levels, the cloud changed (in different ways) in too many, no
// label change in the chapter, four moves in one level.
TEST(Variety, FindsAnObjectChangedTooOftenAndAKindOfChangeOverused) {
  // 25 levels of ten differences: level n changes kinds 10n..10n+9 (of the
  // first 60 standing kinds, round), so each kind is changed in five levels
  // or fewer, each time in its own way.
  std::vector<Level> chapter(25);
  for (int n = 1; n <= 25; ++n) {
    Level& l = chapter[static_cast<std::size_t>(n - 1)];
    l.number = n;
    for (int k = 0; k < 10; ++k) {
      Difference d;
      d.object = static_cast<Kind>(static_cast<int>(Kind::Sun) + (10 * n + k) % 60);
      d.change = kAllChanges[static_cast<std::size_t>((n + 3 * k) % 14)];
      l.differences.push_back(d);
    }
  }
  auto count = [](const Level& l, Change c) {
    return std::count_if(l.differences.begin(), l.differences.end(),
                         [c](const Difference& d) { return d.change == c; });
  };
  ASSERT_LE(count(chapter[12], Change::Move), kMaxOfOneChange);
  EXPECT_TRUE(varietyFaults(chapter, "US").empty())
      << ::testing::PrintToString(varietyFaults(chapter, "US"));

  // The grey cloud: the same difference in six levels.
  auto grey = chapter;
  for (int n : {1, 5, 9, 13, 17, 21}) {
    Difference& d = grey[static_cast<std::size_t>(n - 1)].differences[0];
    d.object = Kind::Cloud, d.change = Change::Recolour;
  }
  auto faults = varietyFaults(grey, "US");
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.back(),
            "US: recolour of a cloud in 6 of 25 levels, more than 5 (levels 1, 5, 9, 13, 17, 21)");

  // The cloud is changed in levels 6, 12, 18 and 24, and in the first
  // `upTo` levels too, each time in its own way; level 6 then changes two,
  // which counts once.
  auto cloudIn = [&](int upTo) {
    auto out = chapter;
    for (int n = 1; n <= upTo; ++n)
      out[static_cast<std::size_t>(n - 1)].differences[0].object = Kind::Cloud;
    return out;
  };
  // The levels cloudIn(upTo) changes a cloud in.
  auto cloudLevels = [](int upTo) {
    std::vector<int> in;
    for (int n = 1; n <= 25; ++n)
      if (n <= upTo || n % 6 == 0) in.push_back(n);
    return in;
  };
  const int most = kMostLevelsPerObject;
  int upTo = 6;
  while (static_cast<int>(cloudLevels(upTo + 1).size()) <= most) ++upTo;
  EXPECT_TRUE(varietyFaults(cloudIn(upTo), "US").empty())
      << ::testing::PrintToString(varietyFaults(cloudIn(upTo), "US"));
  faults = varietyFaults(cloudIn(upTo + 1), "US");
  std::string list;
  for (int n : cloudLevels(upTo + 1)) list += (list.empty() ? "" : ", ") + std::to_string(n);
  ASSERT_EQ(cloudLevels(upTo + 1).size(), static_cast<std::size_t>(most + 1));
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.back(), "US: a cloud changed in " + std::to_string(most + 1) +
                               " of 25 levels, more than " + std::to_string(most) + " (levels " +
                               list + ")");

  // No label change anywhere in the chapter: each becomes a shift.
  auto unlabelled = chapter;
  for (Level& l : unlabelled)
    for (Difference& d : l.differences)
      if (d.change == Change::Label) d.change = Change::Shift;
  faults = varietyFaults(unlabelled, "US");
  EXPECT_NE(std::find(faults.begin(), faults.end(), "US: no level makes a label change"),
            faults.end())
      << ::testing::PrintToString(faults);

  auto moves = chapter;
  for (int k = 0; k < 4; ++k)
    moves[12].differences[static_cast<std::size_t>(k)].change = Change::Move;
  faults = varietyFaults(moves, "US");
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front().rfind("US level 13: ", 0), 0u) << faults.front();
  EXPECT_NE(faults.front().find("are move, more than 3"), std::string::npos) << faults.front();
}

// Every part a difference may change changes what the object draws, and an
// object without such a part has none to change.
TEST(Objects, EachPartADifferenceTakesChangesTheDrawing) {
  auto drawn = [](const Item& it) {
    Svg svg;
    drawItem(it, svg);
    return svg.str();
  };
  auto item = [](Kind k) {
    Item it{k};
    it.x = 200, it.y = 500, it.s = 1, it.c1 = 0xd84a3a, it.c2 = 0x3a7bd5, it.c3 = 0xf2c230;
    return it;
  };
  struct Case {
    Kind kind;
    unsigned part;
    void (*change)(Item&);
  } cases[] = {
      {Kind::House, kPartDetail, [](Item& it) { it.omit = 1; }},
      {Kind::Bus, kPartDetail, [](Item& it) { it.omit = 1; }},
      {Kind::Person, kPartPattern, [](Item& it) { it.pattern = 2; }},
      {Kind::Umbrella, kPartPattern, [](Item& it) { it.pattern = 1; }},
      {Kind::Bird, kPartCount, [](Item& it) { it.count = 2; }},
      {Kind::Cake, kPartCount, [](Item& it) { it.count = 3; }},
      {Kind::Windmill, kPartTurn, [](Item& it) { it.turn = 30; }},
      {Kind::Sign, kPartTurn, [](Item& it) { it.turn = -20; }},
      {Kind::Shop, kPartLabel, [](Item& it) { it.label = 74; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(traits(c.kind).name);
    Item it = item(c.kind);
    if (c.part == kPartLabel) it.label = 31;
    EXPECT_TRUE(partsOf(it) & c.part);
    Item changed = it;
    c.change(changed);
    EXPECT_NE(drawn(it), drawn(changed));
  }
  EXPECT_EQ(partsOf(item(Kind::Rock)), 0u);
  // A sign shows a number only where it carries one.
  EXPECT_FALSE(partsOf(item(Kind::Sign)) & kPartLabel);
  // A shadow falls at the foot, to the scene's side, mirrored or not.
  for (bool flip : {false, true}) {
    Item tree = item(Kind::TreeRound);
    tree.flip = flip;
    Item shaded = tree;
    shaded.shadow = 1, shaded.shadowColour = 0x556655;
    Box plain = itemBox(tree), withShadow = itemBox(shaded);
    EXPECT_GT(withShadow.y1, plain.y1) << flip;
    EXPECT_GT(withShadow.x1 - plain.x1, plain.x0 - withShadow.x0 - 0.01) << flip;
  }
}

// People come in poses and clothes: no two of a kind's poses draw alike.
TEST(Objects, PeopleAndAnimalsStandInTheirOwnPoses) {
  for (Kind k : {Kind::Person, Kind::Dog, Kind::Cat, Kind::Cow, Kind::Sheep, Kind::Horse}) {
    SCOPED_TRACE(traits(k).name);
    std::set<std::string> looks;
    for (int pose = 0; pose < posesOf(k); ++pose) {
      Item it{k};
      it.x = 200, it.y = 500, it.s = 1, it.c1 = 0xd84a3a, it.c2 = 0x34406a, it.pose = pose;
      Svg svg;
      drawItem(it, svg);
      looks.insert(svg.str());
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(posesOf(k)));
    EXPECT_GT(posesOf(k), 1);
  }
}

TEST(Level, LaterLevelsHoldMoreObjects) {
  const Theme& t = themesFor("UK")[4];
  auto objects = [&](int n) {
    Level l = composeLevel(t, n, 5);
    return l.items.size() - t.backdrop.size();
  };
  EXPECT_GT(objects(25), objects(1));
}

TEST(Estimate, SeesOnlyWhatChanged) {
  std::vector<Item> scene = themesFor("US")[0].backdrop;
  Item car;
  car.kind = Kind::Car, car.x = 200, car.y = 700, car.c1 = 0xd84a3a;
  scene.push_back(car);
  Box around = itemBox(car).grown(6);
  EXPECT_EQ(estimateChange(scene, scene, around).area, 0);
  std::vector<Item> recoloured = scene;
  recoloured.back().c1 = 0xfbf8f0;  // red to white: a big step in grey
  ChangeEstimate e = estimateChange(scene, recoloured, around);
  EXPECT_GT(e.area, 1500);  // most of the body
  EXPECT_LT(e.area, around.area());
  EXPECT_GT(e.meanLuminance, 0.4);
  recoloured.back().c1 = 0x2a5aa8;  // red to blue: as dark as before, nearly lost in grey
  EXPECT_LT(estimateChange(scene, recoloured, around).meanLuminance, 0.1);
}

TEST(Hud, ReadsTopLevelElementsAndLoosensThePauseButton) {
  TempDir scratch;
  const auto& dir = scratch.path();
  std::ofstream(dir / "hud.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\"><defs><linearGradient id=\"g\"/></defs>"
         "<rect width=\"5\" height=\"5\"/>"
         "<g id=\"pauseMc\" transform=\"translate(10 20)\"><g id=\"pause_btn\" "
         "data-kind=\"button\" transform=\"scale(2)\"><circle r=\"3\"/></g></g>"
         "<text id=\"hint_txt\">20</text></svg>";
  std::string error;
  auto hud = readHud(dir / "hud.svg", error);
  ASSERT_TRUE(hud) << error;
  EXPECT_EQ(hud->elements.size(), 3u);
  EXPECT_NE(hud->defs.find("linearGradient"), std::string::npos);
  EXPECT_TRUE(hud->has("pauseMc"));
  auto loose = hud->loosePauseButton();
  ASSERT_TRUE(loose);
  EXPECT_NE(loose->find("transform=\"translate(10 20) scale(2)\""), std::string::npos) << *loose;
  EXPECT_NE(hud->withText("hint_txt", "-")->find(">-</text>"), std::string::npos);
  EXPECT_FALSE(readHud(dir / "missing.svg", error));
  EXPECT_NE(error.find("missing.svg"), std::string::npos);
}

// The generator makes the same levels again, and so do their recipes; the
// shipped chapter clip holds its 27 frames and no tutorial.
TEST(Chapter, SameInputGivesTheSameLevels) {
  std::string error, log;
  std::vector<Level> again = chapterLevels(2, log, 3);
  EXPECT_EQ(log.find("FAULT"), std::string::npos) << log;
  ASSERT_EQ(again.size(), 3u);
  for (std::size_t k = 0; k < again.size(); ++k) {
    std::string drawnAgain, shippedScene;
    EXPECT_TRUE(drawScene(again[k].items, 0, nullptr, drawnAgain));
    EXPECT_TRUE(drawScene(shipped(2)[k].items, 0, nullptr, shippedScene));
    EXPECT_EQ(drawnAgain, shippedScene);
    ASSERT_EQ(again[k].differences.size(), shipped(2)[k].differences.size());
    for (std::size_t d = 0; d < again[k].differences.size(); ++d)
      EXPECT_EQ(again[k].differences[d].area.x0, shipped(2)[k].differences[d].area.x0);
  }
  EXPECT_EQ(recipesText(again), recipesText({shipped(2).begin(), shipped(2).begin() + 3}));
  std::vector<Level> none;
  EXPECT_FALSE(levelsFromRecipes(2, "3 77 0.5 48\n", none, error));
  EXPECT_NE(error.find("not a level recipe"), std::string::npos);
  EXPECT_FALSE(levelsFromRecipes(2, "26 77 - - 1e9\n", none, error));
  std::string a = readFile(std::filesystem::path(GLIMMERLOT_LEVEL_DIR) / "backgroundimg2.svg");
  EXPECT_NE(a.find("data-frames=\"27\""), std::string::npos);
  EXPECT_NE(a.find("id=\"difference_25_10\""), std::string::npos);
  EXPECT_EQ(a.find("tutorial_mc"), std::string::npos);
  auto hud = readHud(kHud, error);
  ASSERT_TRUE(hud) << error;
  std::string hudOnly = chapterSvg(4, *hud, log);
  EXPECT_EQ(hudOnly.find("pauseMc"), std::string::npos);
  EXPECT_NE(hudOnly.find("id=\"pause_btn\""), std::string::npos);
}

}  // namespace
}  // namespace glimmer::levels
