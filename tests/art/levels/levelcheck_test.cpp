#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "Composition.h"
#include "Difficulty.h"
#include "LevelChecker.h"
#include "art/levels/Chapter.h"
#include "tests/platform/store/TempDir.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Chapter 1 as the build generated it.
const std::string& chapterOne() {
  static const std::string svg = readFile(fs::path(GLIMMERLOT_LEVEL_DIR) / "backgroundimg1.svg");
  return svg;
}

// Its levels laid out again from the build's recipes.
const std::vector<levels::Level>& levelsOne() {
  static const std::vector<levels::Level> made = [] {
    std::vector<levels::Level> l;
    std::string error;
    levels::levelsFromRecipes(1, readFile(fs::path(GLIMMERLOT_LEVEL_DIR) / "backgroundimg1.levels"),
                              l, error);
    return l;
  }();
  return made;
}

fs::path writeChapter(const std::string& name, const std::string& svg) {
  // One folder per process (CTest runs the cases of this file side by side),
  // removed when the process ends.
  static const TempDir scratch;
  fs::path dir = scratch.path() / name;
  fs::create_directories(dir);
  std::ofstream(dir / "backgroundimg1.svg", std::ios::binary | std::ios::trunc) << svg;
  return dir;
}

// Changes one number attribute of the element with that id.
std::string shiftAttribute(std::string svg, const std::string& id, const std::string& attr,
                           double to) {
  std::smatch m;
  std::regex re("id=\"" + id + "\"[^>]*? " + attr + "=\"([-0-9.]+)\"");
  if (!std::regex_search(svg, m, re)) return svg;
  return svg.replace(static_cast<std::size_t>(m.position(1)), static_cast<std::size_t>(m.length(1)),
                     std::to_string(to));
}

double attribute(const std::string& svg, const std::string& id, const std::string& attr) {
  std::smatch m;
  std::regex re("id=\"" + id + "\"[^>]*? " + attr + "=\"([-0-9.]+)\"");
  return std::regex_search(svg, m, re) ? std::stod(m[1]) : 0;
}

std::string insertBefore(std::string svg, const std::string& marker, const std::string& what) {
  auto at = svg.find(marker);
  if (at != std::string::npos) svg.insert(at, what);
  return svg;
}

// Where the opening tag of the element with that id ends (npos when absent).
std::size_t afterOpening(const std::string& svg, const std::string& id) {
  auto at = svg.find("id=\"" + id + "\"");
  return at == std::string::npos ? at : svg.find('>', at) + 1;
}

std::string removeElement(std::string svg, const std::string& open, const std::string& close) {
  auto a = svg.find(open);
  auto b = svg.find(close, a);
  if (a != std::string::npos && b != std::string::npos) svg.erase(a, b + close.size() - a);
  return svg;
}

TEST(LevelCheck, TheGeneratedLevelIsFair) {
  ASSERT_FALSE(chapterOne().empty());
  LevelChecker checker({writeChapter("good", chapterOne())}, 1);
  CheckResult r = checker.checkLevel(1, 1);
  EXPECT_TRUE(r.faults.empty()) << r.line;
  EXPECT_EQ(r.differences, 10);
  CheckResult t = checker.checkTutorial();
  EXPECT_TRUE(t.faults.empty()) << t.line;
  EXPECT_EQ(t.differences, 1);
}

// Each broken clip must be caught, with a fault that says what is wrong.
TEST(LevelCheck, FindsUnfairOrMalformedLevels) {
  const std::string& good = chapterOne();
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* name;
    std::function<std::string()> make;
    const char* fault;
  } cases[] = {
      {"twin-moved",
       [&] { return shiftAttribute(good, "invi_1_3", "x", attribute(good, "invi_1_3", "x") + 40); },
       "is not at the same spot"},
      {"twin-small", [&] { return shiftAttribute(good, "invi_1_4", "width", 30); },
       "smaller than 48x48"},
      {"patch-missing", [&] { return removeElement(good, "<g id=\"difference_1_5\"", "</g>"); },
       "missing difference_1_5"},
      {"pictures-differ",
       [&] {
         // Art over the left picture only, below the patches.
         return insertBefore(
             good, "<g id=\"difference_1_1\"",
             "<rect x=\"-300\" y=\"100\" width=\"20\" height=\"20\" fill=\"#ff00ff\"/>");
       },
       "with every patch hidden the pictures differ"},
      {"patch-spills",
       [&] {
         // A patch without its cut, drawing beside its area, on its own
         // picture (its coordinates are those of the right picture).
         std::string svg = good;
         double tx = attribute(good, "invi_1_2", "x"), w = attribute(good, "invi_1_2", "width");
         double x = (tx < 0 ? tx + 533 : tx) + w + 12, y = attribute(good, "invi_1_2", "y");
         if (x + 8 > 530) x -= w + 32;
         auto open = svg.find("<g id=\"difference_1_2\"");
         auto cut = svg.find(" data-cut=", open);
         svg.erase(cut, svg.find('"', svg.find('"', cut) + 1) + 1 - cut);
         svg.insert(afterOpening(svg, "difference_1_2"),
                    "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                        "\" width=\"8\" height=\"8\" fill=\"#ff00ff\"/>");
         return svg;
       },
       "differing pixels outside its hit area"},
      {"hud-text",
       [&] {
         // The head-up display's field, the last of that name (the tutorial has its own).
         std::string svg = good;
         auto at = svg.find(">20<", svg.rfind("<text id=\"hint_txt\""));
         if (at != std::string::npos) svg.replace(at + 1, 2, "19");
         return svg;
       },
       "hint_txt shows \"19\""},
      {"stray-child",
       [&] {
         return insertBefore(good, "<g id=\"level1_bg\">",
                             "<rect id=\"difference_1_11\" width=\"60\" height=\"60\"/>");
       },
       "unexpected difference_1_11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string svg = c.make();
    ASSERT_NE(svg, good) << "the case changed nothing";
    LevelChecker checker({writeChapter(c.name, svg)}, 1);
    CheckResult r = checker.checkLevel(1, 1);
    bool found = false;
    for (const auto& f : r.faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << r.line;
  }
}

// The layout check sees the scene and every changed scene: a change that
// leaves its object floating fails the level, though its pixels are fair.
TEST(LevelCheck, FailsALevelWhoseChangedSceneIsNotComposed) {
  ASSERT_EQ(levelsOne().size(), 25u);
  levels::Level level = levelsOne()[5];
  ASSERT_EQ(level.differences.size(), 10u);
  CheckResult good = checkComposition(level, "US 6");
  EXPECT_TRUE(good.faults.empty()) << good.line;
  auto changed = std::find_if(level.differences.begin(), level.differences.end(),
                              [](const levels::Difference& d) { return d.target >= 0; });
  ASSERT_NE(changed, level.differences.end());
  levels::Item& it = changed->after[static_cast<std::size_t>(changed->target)];
  it.y = level.bands[static_cast<std::size_t>(it.band)].rows.lo - 40;
  CheckResult bad = checkComposition(level, "US 6");
  std::string expected =
      "difference " + std::to_string(changed - level.differences.begin() + 1) + " (";
  bool found = false;
  for (const auto& f : bad.faults)
    found = found || (f.rfind(expected, 0) == 0 && f.find("floats above") != std::string::npos);
  EXPECT_TRUE(found) << bad.line;
}

// The rules of the curve, and its aim, broken one at a time on measured
// levels: 25 levels a chapter, each five harder than the five before, the
// last five changing a third of the area of the first five, half as loud.
TEST(LevelCheck, TheDifficultyCurveRisesByFivesAndGrowsSubtle) {
  auto level = [](int chapter, int n, double score, double area, double surround) {
    LevelMeasure m;
    m.chapter = chapter, m.level = n, m.score = score;
    m.differences.assign(10, DifferenceMeasure{area, surround, surround, score});
    return m;
  };
  auto rising = [&] {
    std::vector<LevelMeasure> v;
    for (int c : {1, 2})
      for (int n = 1; n <= 25; ++n) {
        double late = (n - 1) / 24.0;
        v.push_back(level(c, n, 40 + n + c, 6000 - 4500 * late, 0.4 - 0.2 * late));
      }
    return v;
  };
  EXPECT_TRUE(curveFaults(rising()).empty()) << ::testing::PrintToString(curveFaults(rising()));
  EXPECT_TRUE(curveMisses(rising()).empty()) << ::testing::PrintToString(curveMisses(rising()));
  struct Case {
    const char* name;
    std::function<void(std::vector<LevelMeasure>&)> breakIt;
    const char* fault;
    bool aim;  // a missed aim rather than a fault
  } cases[] = {
      {"five levels easier than the five before",
       [](auto& v) {
         for (int k = 5; k < 10; ++k) v[static_cast<std::size_t>(k)].score = 40;
       },
       "US levels 6-10 score 40.0, easier than levels 1-5", false},
      {"a big change from level 4", [&](auto& v) { v[3] = level(1, 4, 45, 12500, 0.3); },
       "US level 4 difference 1 changes 12500", false},
      {"a faint shade", [&](auto& v) { v[26] = level(2, 2, 45, 3000, 0.05); },
       "UK level 2 difference 1 barely stands out", false},
      {"a level that cannot be measured", [](auto& v) { v[0].error = "no patches"; },
       "US level 1: cannot be measured", false},
      {"late levels changing as much",
       [](auto& v) {
         for (int k = 20; k < 25; ++k)
           for (auto& d : v[static_cast<std::size_t>(k)].differences) d.area = 4000;
       },
       "US levels 21-25 change 0.71x the area of levels 1-5", false},
      {"late levels as loud",
       [](auto& v) {
         for (int k = 45; k < 50; ++k)
           for (auto& d : v[static_cast<std::size_t>(k)].differences) d.surround = 0.3;
       },
       "UK levels 21-25 change 0.78x the contrast of levels 1-5", false},
      {"chapter 2 easier than chapter 1", [](auto& v) { v[25].score = 40.5; },
       "UK level 1 scores 40.5, easier than US level 1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = rising();
    c.breakIt(v);
    auto faults = c.aim ? curveMisses(v) : curveFaults(v);
    bool found = false;
    for (const auto& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(faults);
  }
  // Early levels may still change a whole house.
  auto early = rising();
  early[2] = level(1, 3, 44, 20000, 0.4);
  EXPECT_TRUE(curveFaults(early).empty());
}

// Measured through the pipeline, a shipped level's differences agree with
// what the generator estimated.
TEST(LevelCheck, MeasuresTheDifficultyTheGeneratorAimedAt) {
  SymbolLibrary library({writeChapter("good", chapterOne())});
  LevelMeasure m = measureLevel(library, 1, 1);
  ASSERT_TRUE(m.error.empty()) << m.error;
  ASSERT_EQ(m.differences.size(), 10u);
  ASSERT_EQ(levelsOne().size(), 25u);
  const levels::Level& l = levelsOne()[0];
  ASSERT_EQ(l.differences.size(), 10u);
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_NEAR(m.differences[k].area, l.differences[k].changedArea,
                0.02 * l.differences[k].changedArea);
    EXPECT_NEAR(m.differences[k].difficulty, l.differences[k].difficulty, 1.0);
  }
}

}  // namespace
}  // namespace glimmer
