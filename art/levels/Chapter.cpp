#include "art/levels/Chapter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "art/levels/Difficulty.h"
#include "art/levels/Level.h"
#include "art/levels/Objects.h"
#include "art/levels/Svg.h"
#include "art/levels/Theme.h"
#include "art/levels/Variety.h"

namespace glimmer::levels {
namespace {

const char* const kCodes[] = {"", "US", "UK", "FR", "IT", "ES"};
constexpr Color kDivider = 0x3b2570;

std::string rectAttrs(const Box& b, int side) {
  double ox = side == 0 ? -kPictureWidth : 0, oy = -kPictureHeight / 2;
  return "x=\"" + Svg::num(b.x0 + ox) + "\" y=\"" + Svg::num(b.y0 + oy) + "\" width=\"" +
         Svg::num(b.width()) + "\" height=\"" + Svg::num(b.height()) + "\"";
}

// Both pictures are drawn alike, in the right picture's coordinates; the left
// one is moved into place as a whole. Each picture (and each patch on it) so
// has its own origin, which the renderer puts on a whole pixel: the two
// pictures come out pixel for pixel alike at any scale.
const char* const kPlaceSide[] = {" transform=\"translate(-533 0)\"", ""};

// An opaque ground under a picture or a patch (in the right picture's
// coordinates). Where two shapes meet on a pixel they leave it slightly see-
// through, and a patch laid over such a pixel would darken it; over an
// opaque ground both are the same opaque colour.
std::string ground(const Box& b) {
  Svg s;
  s.rect(b.x0, b.y0 - kPictureHeight / 2, b.width(), b.height(), 0xffffff);
  return s.str();
}

// Both pictures of the shared scene and the line between them. A text the
// picture's edge cuts is left out of the picture, which would ship a level
// short of what it was made with: `log` gets a FAULT line naming `level`.
std::string pictures(const std::vector<Item>& items, const std::string& level, std::string& log) {
  const Box whole{0, 0, kPictureWidth, kPictureHeight};
  std::string scene;
  if (!drawScene(items, 1, nullptr, scene))
    log += "FAULT: " + level + ": a text crosses the edge of the picture\n";
  std::string out = "<g id=\"picture_left\"" + std::string(kPlaceSide[0]) + ">" + ground(whole) +
                    scene + "</g><g id=\"picture_right\">" + ground(whole) + scene + "</g>";
  Svg divider;
  divider.rect(-3, -400, 6, 800, kDivider);
  return out + divider.str();
}

// What a patch draws: the objects of the changed scene that come near its
// area, whole and exactly as the picture draws them, so that inside the area
// every edge the change leaves alone is the very same edge.
std::string patchScene(const std::vector<Item>& items, const Box& near) {
  Svg svg;
  svg.setClip(Box{0, -kPictureHeight / 2, kPictureWidth, kPictureHeight / 2});
  svg.push(0, -kPictureHeight / 2);
  for (const Item& it : items)
    if (traits(it.kind).backdrop() || itemBox(it).intersects(near)) drawItem(it, svg);
  svg.pop();
  return svg.str();
}

// The patch on its side and the twin hit area on the other. The patch is cut
// to its area at whole pixels (data-cut), so at any scale it changes only
// what it must.
std::string difference(const Difference& d, const std::string& patchName,
                       const std::string& twinName) {
  // Objects whose box misses the area by this much may still reach it with an edge.
  constexpr double kReach = 12;
  std::string out = "<g id=\"" + patchName + "\"" + kPlaceSide[d.side] + " data-cut=\"" +
                    Svg::num(d.area.x0) + " " + Svg::num(d.area.y0 - kPictureHeight / 2) + " " +
                    Svg::num(d.area.width()) + " " + Svg::num(d.area.height()) + "\">";
  // The ground spans the picture's width, as the picture's does, so that the
  // patch's shapes are drawn across the same width as the picture's.
  Box near = d.area.grown(kReach);
  out += ground(Box{0, near.y0, kPictureWidth, near.y1}) + patchScene(d.after, near);
  out += "</g><rect id=\"" + twinName + "\" data-kind=\"hit\" " + rectAttrs(d.area, 1 - d.side) +
         " fill=\"none\"/>";
  return out;
}

// A level we ship: ten differences, at least five kinds of change, three or
// more on each picture.
bool goodEnough(const Level& l) {
  if (l.differences.size() != 10) return false;
  std::map<Change, int> kinds;
  int left = 0;
  for (const auto& d : l.differences) ++kinds[d.change], left += d.side == 0;
  for (const auto& [change, n] : kinds)
    if (n > kMaxOfOneChange) return false;
  return kinds.size() >= 5 && left >= 3 && left <= 7;
}

// Where the chapters' level scores lie: a steep rise from level 1 (large,
// loud changes) to 25 (small and faint ones), each level within kWindow of
// its chapter's line. Chapter 2's line lies two windows above chapter 1's,
// so its level k is always the harder.
double targetScore(int chapter, int level) {
  double first = chapter == 2 ? 40 : 36, last = chapter == 2 ? 66 : 62;
  return first + (last - first) * (level - 1) / 24.0;
}
constexpr double kWindow = 3;
// Tries at a level before the nearest miss stands in: the checker proves the
// curve by its groups of five, which a level a little off its line keeps.
constexpr int kTries = 30;

// The largest change a level may make: from level 4 on it shrinks, and the
// last five keep to small ones, so late levels are hard by being subtle,
// not by being crowded.
double maxAreaFor(int level) {
  if (level < kFirstLateLevel) return 1e9;
  if (level > 20) return 2600;
  double t = (level - kFirstLateLevel) / (25.0 - kFirstLateLevel);
  return kLateMaxArea * 0.92 + (3000 - kLateMaxArea * 0.92) * t;
}
// And how far its changes stand out from their surround: the first five
// levels only loud ones; from level 11 they fade, to a colour near its
// neighbour or a shade a few steps off, and the last five keep to faint
// ones, down to just above what the checker allows.
double minContrastFor(int level) {
  if (level > 20) return 0.13;
  return level > 5 ? 0.15 : 0.27;
}
double maxContrastFor(int level) {
  if (level <= 10) return 1;
  if (level > 20) return 0.26;
  return std::max(0.28, 0.6 - 0.32 * (level - 10) / 10.0);
}

// The first five levels keep the loudest changes their scene gives, the
// last five the faintest.
double leanFor(int level) {
  return level <= 5 ? -1 : level > 20 ? 1 : 0;
}

// What a level of the last five may spend so that they change at most
// kLateArea of the area and kLateContrast of the contrast of the first five
// (a little under what the checker allows: it measures the pictures).
struct Subtlety {
  double contrast = 0, area = 0;
};
constexpr double kLateArea = 0.34, kLateContrast = 0.55;
// The levels of a chapter each kind of change is made in, at least, by its
// twentieth.
constexpr int kLevelsPerChange = 5;

double scoreOf(const Level& l) {
  std::vector<double> d;
  for (const auto& diff : l.differences) d.push_back(diff.difficulty);
  return levelScore(d);
}

// The mean estimated contrast or changed area of a level's differences.
double meanOf(const Level& l, double Difference::*field) {
  double sum = 0;
  for (const auto& diff : l.differences) sum += diff.*field;
  return l.differences.empty() ? 0 : sum / static_cast<double>(l.differences.size());
}
double contrastOf(const Level& l) {
  return meanOf(l, &Difference::contrast);
}
double areaOf(const Level& l) {
  return meanOf(l, &Difference::changedArea);
}

// A shipped level on its chapter's curve, knowing which kinds of object the
// levels before it changed (`used`, see Aim): each try that misses the score
// moves the next one's hardness towards it.
Level levelOnCurve(const Theme& theme, int chapter, int number,
                   const std::vector<std::pair<Kind, Change>>& used, int mostLevels,
                   const std::vector<Change>& owed, const std::optional<Subtlety>& subtle,
                   std::string& log) {
  double target = targetScore(chapter, number);
  double lo = target - kWindow, hi = target + kWindow;
  Aim aim;
  aim.score = target;
  aim.maxArea = maxAreaFor(number);
  aim.minContrast = minContrastFor(number);
  aim.maxContrast = maxContrastFor(number);
  aim.lean = leanFor(number);
  aim.used = used;
  aim.mostLevels = mostLevels;
  aim.owed = owed;
  aim.hardness = std::clamp((target - 36) / 26, 0.0, 1.0);
  // The nearest miss stands in when no try lands: the checker then says so.
  Level best;
  double bestMiss = 1e9, bestCost = 1e9;
  int bestTry = 0;
  // A level with no ten differences yet keeps trying, four times as long.
  for (int attempt = 0; attempt < kTries || (best.differences.empty() && attempt < 4 * kTries);
       ++attempt) {
    std::uint64_t seed = 0x5eed0000ULL + static_cast<std::uint64_t>(chapter) * 100003ULL +
                         static_cast<std::uint64_t>(number) * 1009ULL +
                         static_cast<std::uint64_t>(attempt) * 7919ULL;
    Level l = composeLevel(theme, number, seed, aim);
    if (!goodEnough(l)) {
      // A scene too full or too plain for ten changes this faint and small,
      // or with too few kinds of object not yet changed their share: every
      // few tries without one, let them stand out and spread a little more,
      if (best.differences.empty() && attempt % 4 == 3) {
        aim.maxContrast = std::min(1.0, aim.maxContrast + 0.06);
        aim.minContrast = std::max(0.13, aim.minContrast - 0.02);
        // and, once the usual tries are spent, change a kind of object that
        // has had its share once more.
        if (attempt >= kTries) ++aim.mostLevels;
        // The last levels keep their changes small as long as they can.
        aim.maxArea = std::min(kLateMaxArea * 0.92, aim.maxArea * (aim.lean > 0 ? 1.1 : 1.2));
        if (attempt >= kTries) aim.minArea = 500;
      }
      continue;
    }
    double score = scoreOf(l);
    double miss = score < lo ? lo - score : score > hi ? score - hi : 0;
    if ((aim.lean > 0 && score > hi) || (aim.lean < 0 && score < lo)) miss = 0;
    int owedLeft = 0;
    for (Change c : aim.owed)
      owedLeft += std::none_of(l.differences.begin(), l.differences.end(),
                               [c](const Difference& d) { return d.change == c; });
    // A leaning level weighs its tries as it weighs its differences, and
    // tries them all.
    double contrast = contrastOf(l), area = areaOf(l);
    double cost = miss + againstLean(contrast, area, aim.lean) + kOwedCost * owedLeft;
    // Above what the last levels may still spend, each point costs ten.
    if (subtle)
      cost += 10 * (100 * std::max(0.0, contrast - subtle->contrast) +
                    std::max(0.0, area - subtle->area) / 100);
    if (cost < bestCost)
      best = std::move(l), bestMiss = miss, bestCost = cost, bestTry = attempt + 1;
    if (miss == 0 && aim.lean == 0 && owedLeft == 0) break;
    aim.hardness = std::clamp(*aim.hardness + 0.03 * (*aim.score - score), -0.4, 1.5);
  }
  if (best.differences.empty()) {
    log += "FAULT: " + theme.name + " found no ten differences\n";
    best.number = number;
    return best;
  }
  char head[160];
  std::snprintf(head, sizeof head, "%s %d %s (try %d, score %.1f%s):", kCodes[chapter], number,
                theme.name.c_str(), bestTry, scoreOf(best), bestMiss > 0 ? ", off its curve" : "");
  log += head;
  for (const auto& d : best.differences)
    log += std::string(" ") + changeName(d.change) + (d.side ? "R" : "L");
  log += "\n";
  return best;
}

std::string slideText(double y, const std::string& line, double size = 26) {
  return "<text x=\"0\" y=\"" + Svg::num(y) + "\" font-family=\"Comfortaa\" font-size=\"" +
         Svg::num(size) + "\" font-weight=\"bold\" fill=\"#3b2570\" text-anchor=\"middle\">" +
         line + "</text>";
}

// The slides of the guided first level, in a panel along the bottom.
std::string tutorialClip() {
  std::string out = "<g id=\"tutorial_mc\" data-frames=\"5\">";
  out += "<rect x=\"-330\" y=\"262\" width=\"660\" height=\"124\" rx=\"26\" fill=\"#3b2570\"/>";
  out +=
      "<rect x=\"-326\" y=\"258\" width=\"652\" height=\"122\" rx=\"24\" fill=\"#fbf8f0\" "
      "stroke=\"#ffca28\" stroke-width=\"4\"/>";
  const char* slides[][2] = {
      {"Two pictures, almost the same.", "Can you see what is different?"},
      {"Every level hides ten differences.", "Find seven before the time runs out!"},
      {"Tap a difference on either picture.", "A wrong tap costs 5 seconds."},
      {"Stuck? Tap the hint button", ""},
      {"The hint shows you the spot.", "Now tap the difference!"},
  };
  // A clear box wider than the words, drawn with them: the art is measured to
  // it, so the words' ends are not cut where a scale widens them.
  auto room = [](double x0, double x1) {
    return "<rect x=\"" + Svg::num(x0) + "\" y=\"280\" width=\"" + Svg::num(x1 - x0) +
           "\" height=\"1\" fill-opacity=\"0\"/>";
  };
  for (int f = 0; f < 5; ++f) {
    out += "<g data-frame=\"" + std::to_string(f + 1) + "\">";
    if (f == 3) {
      out += room(-316, 168);
      out +=
          "<text x=\"-60\" y=\"330\" font-family=\"Comfortaa\" font-size=\"28\" "
          "font-weight=\"bold\" fill=\"#3b2570\" text-anchor=\"middle\">" +
          std::string(slides[f][0]) + "</text>";
      out +=
          "<g id=\"hint_btn\" data-kind=\"button\" transform=\"translate(210 320)\">"
          "<circle cy=\"3\" r=\"34\" fill=\"#c77800\"/>"
          "<circle r=\"34\" fill=\"url(#yellowFace)\" stroke=\"#ffffff\" stroke-width=\"3\"/>"
          "<path d=\"M0 -21 C-12 -21 -17 -11 -17 -5 C-17 4 -9 7 -7 15 L7 15 C9 7 17 4 17 -5 "
          "C17 -11 12 -21 0 -21 Z\" fill=\"#ffffff\"/>"
          "<rect x=\"-7\" y=\"16\" width=\"14\" height=\"5\" rx=\"2\" fill=\"#8d5a00\"/></g>";
      out +=
          "<text id=\"hint_txt\" x=\"268\" y=\"330\" data-width=\"60\" data-height=\"36\" "
          "font-family=\"Comfortaa\" font-size=\"26\" font-weight=\"bold\" fill=\"#5e3fa8\" "
          "text-anchor=\"middle\">20</text>";
    } else {
      out += room(-316, 316) + slideText(312, slides[f][0]) + slideText(352, slides[f][1]);
    }
    out += "</g>";
  }
  return out + "</g>";
}

std::string tutorialFrame(std::string& log) {
  const Theme& theme = themesFor("US").front();
  Box above{40, 110, 493, 560};
  for (std::uint64_t seed = 77;; ++seed) {
    Aim aim;
    aim.differences = 1;
    aim.safe = above;
    aim.changes = {Change::Recolour, Change::Resize, Change::Add};
    Level l = composeLevel(theme, 1, seed, aim);
    if (l.differences.size() != 1) continue;
    log += std::string("US tutorial: ") + changeName(l.differences[0].change) + "\n";
    return "<g data-frame=\"2\"><g>" + pictures(l.items, "US tutorial", log) + "</g>" +
           difference(l.differences[0], "difference_2", "invi_2") + tutorialClip() + "</g>";
  }
}

std::string hudFor(int chapter, const Hud& hud) {
  std::string out;
  for (const auto& e : hud.elements) {
    if (chapter >= 3) {
      if (e.name == "pauseMc") {
        out += hud.loosePauseButton().value_or("");
        continue;
      }
      if (e.name == "counterMc" || e.name == "hintMc") continue;
      if (e.name == "hint_txt") {
        out += hud.withText("hint_txt", "-").value_or(e.markup);
        continue;
      }
    }
    out += e.markup;
  }
  if (chapter == 3) {
    for (int i = 1; i <= 7; ++i) {
      out += "<g id=\"indicator_" + std::to_string(i) + "\" transform=\"translate(" +
             std::to_string(130 + (i - 1) * 28) +
             " -365)\" data-frames=\"2\">"
             "<circle r=\"10\" fill=\"#3b2570\" stroke=\"#d1c4e9\" stroke-width=\"2\"/>"
             "<g data-frame=\"2\"><circle r=\"7\" fill=\"#ffca28\"/></g></g>";
    }
  }
  return out;
}

}  // namespace

std::vector<Level> chapterLevels(int chapter, std::string& log, int count) {
  const auto& themes = themesFor(kCodes[chapter]);
  std::vector<Level> levels;
  // The differences the levels so far have made: one that has had its share
  // of the chapter is not made again.
  std::vector<std::pair<Kind, Change>> used;
  int most = kAimedLevelsPerObject;
  // The last five levels share what the first five set them: of what is
  // left, each takes its part.
  double earlyContrast = 0, earlyArea = 0, lateContrast = 0, lateArea = 0;
  int levelsWith[kAllChanges.size()] = {};
  for (int n = 1; n <= std::min(count, static_cast<int>(themes.size())); ++n) {
    std::optional<Subtlety> subtle;
    if (n > 20 && n <= 25) {
      double left = 26 - n;
      subtle = Subtlety{(5 * kLateContrast * earlyContrast - lateContrast) / left,
                        (5 * kLateArea * earlyArea - lateArea) / left};
    }
    // In the middle levels every kind of change keeps up with its share:
    // a kind behind it is owed. The loud first five and the faint last five
    // keep to their lean.
    std::vector<Change> owed;
    if (n > 5 && n <= 20)
      for (Change c : kAllChanges)
        if (levelsWith[static_cast<std::size_t>(c)] * 15 < kLevelsPerChange * (n - 5))
          owed.push_back(c);
    levels.push_back(levelOnCurve(themes[static_cast<std::size_t>(n - 1)], chapter, n, used, most,
                                  owed, subtle, log));
    for (Change c : kAllChanges)
      levelsWith[static_cast<std::size_t>(c)] +=
          std::any_of(levels.back().differences.begin(), levels.back().differences.end(),
                      [c](const Difference& d) { return d.change == c; });
    if (n <= 5)
      earlyContrast += contrastOf(levels.back()) / 5, earlyArea += areaOf(levels.back()) / 5;
    if (n > 20) lateContrast += contrastOf(levels.back()), lateArea += areaOf(levels.back());
    for (const auto& m : differencesMade(levels.back())) used.push_back(m);
  }
  return levels;
}

Level chapterLevel(int chapter, int number, std::string& log) {
  if (number < 1) return {};
  std::vector<Level> levels = chapterLevels(chapter, log, number);
  return static_cast<int>(levels.size()) == number ? levels.back() : Level{};
}

namespace {

// A recorded number, "-" when it was not set.
std::string optionalText(const std::optional<double>& v) {
  if (!v) return "-";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", *v);
  return buf;
}

bool readOptional(const std::string& word, std::optional<double>& v) {
  if (word == "-") return v.reset(), true;
  char* end = nullptr;
  double d = std::strtod(word.c_str(), &end);
  if (end == word.c_str() || *end != 0) return false;
  v = d;
  return true;
}

}  // namespace

std::string recipesText(const std::vector<Level>& levels) {
  std::string out;
  for (const Level& l : levels) {
    char maxArea[40];
    std::snprintf(maxArea, sizeof maxArea, "%.17g", l.aim.maxArea);
    char contrast[120];
    std::snprintf(contrast, sizeof contrast, "%.17g %.17g %.17g %.17g", l.aim.minContrast,
                  l.aim.maxContrast, l.aim.minArea, l.aim.lean);
    std::string owed, used;
    for (Change c : l.aim.owed) owed += (owed.empty() ? "" : ",") + std::string(changeName(c));
    for (const auto& [kind, change] : l.aim.used)
      used += (used.empty() ? "" : ",") + std::string(traits(kind).name) + ":" + changeName(change);
    out += std::to_string(l.number) + " " + std::to_string(l.seed) + " " +
           optionalText(l.aim.hardness) + " " + optionalText(l.aim.score) + " " + maxArea + " " +
           contrast + " " + std::to_string(l.aim.mostLevels) + " " +
           (owed.empty() ? std::string("-") : owed) + " " +
           (used.empty() ? std::string("-") : used) + "\n";
  }
  return out;
}

bool levelsFromRecipes(int chapter, const std::string& text, std::vector<Level>& levels,
                       std::string& error) {
  const auto& themes = themesFor(chapter == 1 || chapter == 2 ? kCodes[chapter] : "");
  std::istringstream in(text);
  std::string line;
  levels.clear();
  while (std::getline(in, line)) {
    std::istringstream words(line);
    int number = 0;
    std::uint64_t seed = 0;
    std::string hardness, score, owed, used, extra;
    Aim aim;
    bool ok = static_cast<bool>(words >> number >> seed >> hardness >> score >> aim.maxArea >>
                                aim.minContrast >> aim.maxContrast >> aim.minArea >> aim.lean >>
                                aim.mostLevels >> owed >> used) &&
              !(words >> extra) && number >= 1 && number <= static_cast<int>(themes.size()) &&
              readOptional(hardness, aim.hardness) && readOptional(score, aim.score);
    if (ok && owed != "-") {
      std::istringstream names(owed);
      for (std::string name; ok && std::getline(names, name, ',');) {
        std::optional<Change> c = changeNamed(name);
        ok = c.has_value();
        if (ok) aim.owed.push_back(*c);
      }
    }
    if (ok && used != "-") {
      std::istringstream names(used);
      for (std::string name; ok && std::getline(names, name, ',');) {
        auto colon = name.find(':');
        Kind k = kindNamed(name.substr(0, colon));
        std::optional<Change> c =
            colon == std::string::npos ? std::nullopt : changeNamed(name.substr(colon + 1));
        ok = k != Kind::Count && c;
        if (ok) aim.used.emplace_back(k, *c);
      }
    }
    if (!ok) {
      error = "not a level recipe: \"" + line + "\"";
      return false;
    }
    levels.push_back(composeLevel(themes[static_cast<std::size_t>(number - 1)], number, seed, aim));
  }
  return true;
}

std::string chapterSvg(int chapter, const Hud& hud, std::string& log, std::string* recipes) {
  bool playable = chapter == 1 || chapter == 2;
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-533 -400 1066 800\" width=\"1066\" "
      "height=\"800\" data-frames=\"" +
      std::string(playable ? "27" : "1") + "\">\n";
  out += "<defs>" + hud.defs + "</defs>\n";
  if (!playable) return out + hudFor(chapter, hud) + "\n</svg>\n";
  if (chapter == 1) out += tutorialFrame(log) + "\n";
  std::vector<Level> levels = chapterLevels(chapter, log);
  if (recipes) *recipes = recipesText(levels);
  for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
    const Level& l = levels[static_cast<std::size_t>(n - 1)];
    std::string ln = std::to_string(n);
    out += "<g data-frame=\"" + std::to_string(n + 2) + "\"><g id=\"level" + ln + "_bg\"><g>" +
           pictures(l.items, std::string(kCodes[chapter]) + " level " + ln, log) + "</g></g>";
    for (std::size_t k = 0; k < l.differences.size(); ++k) {
      std::string suffix = ln + "_" + std::to_string(k + 1);
      out += difference(l.differences[k], "difference_" + suffix, "invi_" + suffix);
    }
    out += "</g>\n";
  }
  // The head-up display stands from frame 1: a level start fills counterMc
  // before it shows the level's frame, and the holder must live on.
  out += "<g data-frame=\"1-27\">" + hudFor(chapter, hud) + "</g>\n";
  return out + "</svg>\n";
}

}  // namespace glimmer::levels
