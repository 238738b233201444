#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "Composition.h"
#include "LevelChecker.h"
#include "art/levels/Chapter.h"
#include "art/levels/Hud.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

// Chapter 1 as the generator writes it, made once for all cases.
const std::string& chapterOne() {
  static const std::string svg = [] {
    std::string error, log;
    auto hud = levels::readHud(GLIMMERLOT_SOURCE_DIR "/art/symbols/levelHud.svg", error);
    return hud ? levels::chapterSvg(1, *hud, log) : std::string();
  }();
  return svg;
}

fs::path writeChapter(const std::string& name, const std::string& svg) {
  fs::path dir = fs::temp_directory_path() / ("glimmerlot-levelcheck-" + name);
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
         // A patch without its cut, drawing beside its area (its own
         // coordinates are those of its picture).
         std::string svg = good;
         auto open = svg.find("<g id=\"difference_1_2\"");
         auto cut = svg.find(" data-cut=", open);
         svg.erase(cut, svg.find('"', svg.find('"', cut) + 1) + 1 - cut);
         svg.insert(afterOpening(svg, "difference_1_2"),
                    "<rect x=\"20\" y=\"300\" width=\"8\" height=\"8\" fill=\"#ff00ff\"/>");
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
  std::string log;
  levels::Level level = levels::chapterLevel(1, 6, log);
  ASSERT_EQ(level.differences.size(), 10u) << log;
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

}  // namespace
}  // namespace glimmer
