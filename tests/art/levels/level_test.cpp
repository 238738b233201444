#include "art/levels/Level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "art/levels/Chapter.h"
#include "art/levels/Estimate.h"
#include "art/levels/Hud.h"
#include "art/levels/Objects.h"
#include "art/levels/Theme.h"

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

// The rules every shipped level keeps, on easy, middle and hard ones.
TEST(Level, TenSeparateVisibleDifferencesOfMixedKindsOnBothSides) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 12}, {1, 25}, {2, 25}};
  for (auto [chapter, number] : cases) {
    SCOPED_TRACE(std::to_string(chapter) + " " + std::to_string(number));
    std::string log;
    Level l = chapterLevel(chapter, number, log);
    ASSERT_EQ(l.differences.size(), 10u) << log;
    std::set<Change> kinds;
    int left = 0;
    for (std::size_t i = 0; i < l.differences.size(); ++i) {
      const Difference& d = l.differences[i];
      kinds.insert(d.change);
      left += d.side == 0;
      EXPECT_TRUE(d.area.inside(kSafeArea));
      EXPECT_GE(d.area.width(), kMinTarget);
      EXPECT_GE(d.area.height(), kMinTarget);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(d.area.intersects(l.differences[j].area));
      ChangeEstimate e = estimateChange(l.items, d.after, d.area);
      EXPECT_GE(e.area, 700) << changeName(d.change);
      EXPECT_GE(e.meanLuminance, 0.15) << changeName(d.change);
    }
    EXPECT_GE(kinds.size(), 5u);
    EXPECT_GE(left, 3);
    EXPECT_LE(left, 7);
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
  auto dir = std::filesystem::temp_directory_path() / "glimmerlot-hud-test";
  std::filesystem::create_directories(dir);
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

TEST(Chapter, SameInputGivesByteIdenticalClips) {
  std::string error;
  auto hud = readHud(kHud, error);
  ASSERT_TRUE(hud) << error;
  std::string log1, log2;
  std::string a = chapterSvg(2, *hud, log1), b = chapterSvg(2, *hud, log2);
  EXPECT_EQ(a, b);
  EXPECT_EQ(log1.find("FAULT"), std::string::npos) << log1;
  EXPECT_NE(a.find("data-frames=\"27\""), std::string::npos);
  EXPECT_NE(a.find("id=\"difference_25_10\""), std::string::npos);
  EXPECT_EQ(a.find("tutorial_mc"), std::string::npos);
  std::string hudOnly = chapterSvg(4, *hud, log1);
  EXPECT_EQ(hudOnly.find("pauseMc"), std::string::npos);
  EXPECT_NE(hudOnly.find("id=\"pause_btn\""), std::string::npos);
}

}  // namespace
}  // namespace glimmer::levels
