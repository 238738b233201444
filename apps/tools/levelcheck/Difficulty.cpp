/*
 * Measures how hard the differences of each level are to spot and judges the curve the levels
 * form. Each level's frame is rendered with its patches hidden and shown, and the pixels under
 * each patch are compared to give a LevelMeasure. The checks, the table and the plot all work on a
 * list of these measures, and share one grouping into fives so that they speak of the same means.
 * A measure whose `error` is set has no usable score: curveFaults reports it and the others leave
 * it out.
 */
#include "Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "art/levels/Difficulty.h"
#include "art/levels/Estimate.h"
#include "platform/symbols/OffscreenCompositor.h"

namespace glimmer {
namespace {

// A difference must stand out from its ring by this much in luminance (the
// generator asks for more): a white cup on white stripes does not.
constexpr double kMinSurround = 0.12;

// Any chapter but 1 comes out as "UK", so the code is right only for chapters 1 and 2.
const char* codeOf(int chapter) {
  return chapter == 1 ? "US" : "UK";
}

// `f` must hold exactly one conversion for a double; text beyond 63 characters is cut off.
std::string fmt(const char* f, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

// The pixels of a design rectangle of a frame rendered over `area` at scale 1.
std::vector<std::uint32_t> crop(const CairoSurface& frame, const Rect& area, const Rect& r,
                                int& w) {
  cairo_surface_t* s = frame.get();
  int fw = cairo_image_surface_get_width(s), fh = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rounds outwards, so pixels the rectangle covers only in part are kept, then clamps to the
  // frame. With area.x = 0, a rectangle from 10.4 to 20.2 gives x0 = 10 and x1 = 21, so columns 10
  // to 20 and w = 11.
  int x0 = std::max(0, static_cast<int>(std::floor(r.x - area.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(r.y - area.y)));
  int x1 = std::min(fw, static_cast<int>(std::ceil(r.right() - area.x)));
  int y1 = std::min(fh, static_cast<int>(std::ceil(r.bottom() - area.y)));
  // The caller needs the width to find rows again in the flat list. It is 0 when the rectangle
  // lies wholly beside the frame, and then no pixel is added either.
  w = std::max(0, x1 - x0);
  std::vector<std::uint32_t> out;
  for (int y = y0; y < y1; ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    auto row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Keeps the three colour bytes and drops the top one, which carries no colour, so it cannot
    // make two equal pixels look different.
    for (int x = x0; x < x1; ++x) out.push_back(row[x] & 0xffffff);
  }
  return out;
}

}  // namespace

// Never lets a std::exception out: a failure ends up in `error`, with the score left at 0.
// Differences measured before the failure stay in the list, so callers must look at `error` before
// they use anything else.
LevelMeasure measureLevel(const SymbolLibrary& library, int chapter, int level) {
  LevelMeasure m;
  m.chapter = chapter, m.level = level;
  try {
    // Frames 1 and 2 of the clip come before the levels, so level 1 is on frame 3 and level 25 on
    // frame 27.
    PlacedSymbol placed =
        placeSymbol(library, "backgroundimg" + std::to_string(chapter), level + 2);
    auto where = namedBounds(*placed.clip);
    std::vector<std::string> patches;
    // Counts up from 1 and stops at the first name that is not there: with patches 1, 2 and 4 on
    // the frame, only 1 and 2 are measured.
    for (int k = 1; where.count("difference_" + std::to_string(level) + "_" + std::to_string(k));
         ++k)
      patches.push_back("difference_" + std::to_string(level) + "_" + std::to_string(k));
    if (patches.empty()) {
      m.error = "no patches";
      return m;
    }
    CompositeOptions shown;
    shown.background = 0xffffff;
    CompositeOptions hidden = shown;
    // The two renderings differ in nothing but this set, so a pixel that changes between them does
    // so because of a patch.
    hidden.hidden.insert(patches.begin(), patches.end());
    CairoSurface before = OffscreenCompositor::render(*placed.clip, placed.area, hidden);
    CairoSurface after = OffscreenCompositor::render(*placed.clip, placed.area, shown);
    std::vector<double> difficulties;
    for (const std::string& name : patches) {
      int w = 0;
      const Rect& r = where[name];
      // Both crops use the same rectangle and the same frame area, so index i in `a` and in `b` is
      // the same spot of the picture.
      std::vector<std::uint32_t> a = crop(before, placed.area, r, w);
      std::vector<std::uint32_t> b = crop(after, placed.area, r, w);
      levels::ChangeEstimate e = levels::measureChange(a, b, w);
      // The mean luminance change is kept as `contrast` for the record, but the difficulty is
      // worked out from the area and the surround alone.
      DifferenceMeasure d{e.area, e.meanLuminance, e.surround,
                          levels::differenceDifficulty(e.area, e.surround)};
      m.differences.push_back(d);
      difficulties.push_back(d.difficulty);
    }
    m.score = levels::levelScore(difficulties);
  } catch (const std::exception& e) {
    m.error = e.what();
  }
  return m;
}

namespace {

// Gives 0 for a level without differences instead of dividing by zero.
double meanArea(const LevelMeasure& m) {
  double sum = 0;
  for (const auto& d : m.differences) sum += d.area;
  return m.differences.empty() ? 0 : sum / static_cast<double>(m.differences.size());
}

// The contrast meant here is how far a change stands out from its ring (`surround`), not the field
// named `contrast`. Group contrasts and the late share limit therefore rest on `surround` too.
double meanContrast(const LevelMeasure& m) {
  double sum = 0;
  for (const auto& d : m.differences) sum += d.surround;
  return m.differences.empty() ? 0 : sum / static_cast<double>(m.differences.size());
}

}  // namespace

// Levels that failed or have no differences are left out, so a mean may stand for fewer than five
// levels, and a group with no measured level is missing from the result. The groups come sorted by
// chapter and then by first level, which curveTable relies on.
std::vector<GroupMeasure> groupMeasures(const std::vector<LevelMeasure>& levels) {
  std::map<std::pair<int, int>, std::vector<const LevelMeasure*>> groups;
  for (const LevelMeasure& m : levels)
    if (m.error.empty() && !m.differences.empty())
      groups[{m.chapter, (m.level - 1) / 5}].push_back(&m);
  std::vector<GroupMeasure> out;
  for (const auto& [key, list] : groups) {
    GroupMeasure g;
    g.chapter = key.first, g.first = key.second * 5 + 1, g.last = key.second * 5 + 5;
    for (const LevelMeasure* m : list)
      g.score += m->score, g.area += meanArea(*m), g.contrast += meanContrast(*m);
    // Never 0, as a group comes into being only when a level is added to it.
    double n = static_cast<double>(list.size());
    g.score /= n, g.area /= n, g.contrast /= n;
    out.push_back(g);
  }
  return out;
}

namespace {

// Levels 21-25 of each chapter against levels 1-5, a line for each share
// they pass.
void lateShareFaults(const std::map<int, std::map<int, GroupMeasure>>& groups,
                     std::vector<std::string>& faults) {
  for (const auto& [chapter, list] : groups) {
    std::string code = codeOf(chapter);
    auto early = list.find(1), late = list.find(21);
    // Without both groups there is nothing to compare, so a run over a few levels raises no fault
    // here.
    if (early == list.end() || late == list.end()) continue;
    const GroupMeasure &e = early->second, &l = late->second;
    // With a mean of 5000 px² in levels 1-5 the limit is 0.4 * 5000 = 2000; a late mean of 2500 is
    // reported as 0.50x.
    if (l.area > kLateAreaShare * e.area)
      faults.push_back(code + " levels 21-25 change " + fmt("%.2f", l.area / e.area) +
                       "x the area of levels 1-5 (" + fmt("%.0f", l.area) + " against " +
                       fmt("%.0f", e.area) + " px²), more than " + fmt("%.2f", kLateAreaShare));
    if (l.contrast > kLateContrastShare * e.contrast)
      faults.push_back(code + " levels 21-25 change " + fmt("%.2f", l.contrast / e.contrast) +
                       "x the contrast of levels 1-5 (" + fmt("%.0f", l.contrast * 100) +
                       "% against " + fmt("%.0f", e.contrast * 100) + "%), more than " +
                       fmt("%.2f", kLateContrastShare));
  }
}

}  // namespace

// Works in two passes: first each level on its own, then the groups of five against each other.
// The faults come back in that order, with the late shares last.
std::vector<std::string> curveFaults(const std::vector<LevelMeasure>& levels) {
  std::vector<std::string> faults;
  std::map<int, std::map<int, const LevelMeasure*>> byChapter;
  for (const LevelMeasure& m : levels) {
    std::string head = std::string(codeOf(m.chapter)) + " level " + std::to_string(m.level);
    // A level that cannot be measured counts as a fault itself, so a broken clip cannot pass
    // unnoticed by dropping out of the means.
    if (!m.error.empty()) {
      faults.push_back(head + ": cannot be measured: " + m.error);
      continue;
    }
    byChapter[m.chapter][m.level] = &m;
    for (std::size_t k = 0; k < m.differences.size(); ++k) {
      const DifferenceMeasure& d = m.differences[k];
      std::string tag = head + " difference " + std::to_string(k + 1);
      if (m.level >= levels::kFirstLateLevel && d.area > levels::kLateMaxArea)
        faults.push_back(tag + " changes " + fmt("%.0f", d.area) + " px², more than " +
                         fmt("%.0f", levels::kLateMaxArea));
      if (d.surround < kMinSurround)
        faults.push_back(tag + " barely stands out from what surrounds it (" +
                         fmt("%.0f", d.surround * 100) + "%)");
    }
  }
  std::map<int, std::map<int, GroupMeasure>> groups;
  // Keyed by the first level of the group, so that the group before can be looked up as first - 5.
  for (const GroupMeasure& g : groupMeasures(levels)) groups[g.chapter][g.first] = g;
  for (const auto& [chapter, list] : groups) {
    std::string code = codeOf(chapter);
    for (const auto& [first, g] : list) {
      // Group 1-5 looks for -4 and finds nothing. If a group is missing, the one after it is not
      // compared at all: without 6-10, group 11-15 is not held against 1-5. Equal scores pass.
      auto before = list.find(first - 5);
      if (before != list.end() && g.score < before->second.score)
        faults.push_back(code + " levels " + std::to_string(g.first) + "-" +
                         std::to_string(g.last) + " score " + fmt("%.1f", g.score) +
                         ", easier than levels " + std::to_string(before->second.first) + "-" +
                         std::to_string(before->second.last) + " (" +
                         fmt("%.1f", before->second.score) + ")");
    }
  }
  lateShareFaults(groups, faults);
  return faults;
}

// Says nothing about levels that could not be measured; curveFaults does that. An empty result may
// therefore also mean that one of the chapters had no measured level.
std::vector<std::string> curveMisses(const std::vector<LevelMeasure>& levels) {
  std::vector<std::string> faults;
  std::map<int, std::map<int, const LevelMeasure*>> byChapter;
  for (const LevelMeasure& m : levels)
    if (m.error.empty()) byChapter[m.chapter][m.level] = &m;
  if (byChapter.count(1) && byChapter.count(2))
    for (const auto& [n, second] : byChapter[2]) {
      // Only level numbers measured in both chapters are compared, and a tie is no miss.
      auto first = byChapter[1].find(n);
      if (first != byChapter[1].end() && second->score < first->second->score)
        faults.push_back("UK level " + std::to_string(n) + " scores " + fmt("%.1f", second->score) +
                         ", easier than US level " + std::to_string(n) + " (" +
                         fmt("%.1f", first->second->score) + ")");
    }
  return faults;
}

std::string curveTable(const std::vector<LevelMeasure>& levels) {
  std::string out =
      "difficulty curve (score 0 easy .. 100 hard; per level: score, easiest and hardest "
      "difference, largest change, mean change and contrast, kinds of change)\n";
  for (const LevelMeasure& m : levels) {
    if (!m.error.empty() || m.differences.empty()) continue;
    // Start at the opposite ends of the 0 to 100 scale, so the first difference replaces both.
    double lo = 100, hi = 0, big = 0;
    for (const auto& d : m.differences)
      lo = std::min(lo, d.difficulty), hi = std::max(hi, d.difficulty), big = std::max(big, d.area);
    char line[320];
    std::snprintf(line, sizeof line,
                  "  %s %2d  %5.1f  %3.0f..%3.0f  %6.0f px²  mean %5.0f px² %3.0f%%  %s\n",
                  codeOf(m.chapter), m.level, m.score, lo, hi, big, meanArea(m),
                  meanContrast(m) * 100, m.kinds.c_str());
    out += line;
  }
  out += "groups of five (mean score, mean change, mean contrast; levels 21-25 against 1-5)\n";
  std::map<int, GroupMeasure> first;
  for (const GroupMeasure& g : groupMeasures(levels)) {
    // Group 1-5 is stored before group 21-25 of the same chapter is reached, because groupMeasures
    // returns them in rising order.
    if (g.first == 1) first[g.chapter] = g;
    char line[200];
    std::snprintf(line, sizeof line, "  %s %2d-%-2d  %5.1f  %5.0f px²  %3.0f%%", codeOf(g.chapter),
                  g.first, g.last, g.score, g.area, g.contrast * 100);
    out += line;
    auto e = first.find(g.chapter);
    // The ratios divide by the means of levels 1-5, so they are printed only when both are above
    // 0.
    if (g.first == 21 && e != first.end() && e->second.area > 0 && e->second.contrast > 0) {
      std::snprintf(line, sizeof line, "  area %.2fx, contrast %.2fx", g.area / e->second.area,
                    g.contrast / e->second.contrast);
      out += line;
    }
    // The line break waits until here so that the ratios can join the line of group 21-25.
    out += "\n";
  }
  return out;
}

bool writeCurvePlot(const std::vector<LevelMeasure>& levels, const std::filesystem::path& path,
                    std::string& error) {
  const int w = 720, h = 420, left = 64, right = 24, top = 48, bottom = 56;
  double lo = 100, hi = 0;
  for (const auto& m : levels)
    if (m.error.empty()) lo = std::min(lo, m.score), hi = std::max(hi, m.score);
  // The bounds are still crossed (100 and 0) when no level was measured.
  if (hi < lo) {
    error = "nothing to plot";
    return false;
  }
  // Widens the range to multiples of 5 plus one step on each side: scores from 42.3 to 67.8 give
  // an axis from 35 to 75. This also keeps hi above lo when all scores are equal, so py never
  // divides by zero.
  lo = std::floor(lo / 5) * 5 - 5, hi = std::ceil(hi / 5) * 5 + 5;
  auto surface = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 0.98, 0.97, 0.94);
  cairo_paint(cr);
  // Level 1 falls on x = 64 and level 25 on 64 + 632 = 696, the right margin.
  auto px = [&](double level) { return left + (level - 1) / 24.0 * (w - left - right); };
  // Turned over because y grows downwards in cairo: the lowest score is at y = 364 and the highest
  // at y = 48.
  auto py = [&](double score) {
    return h - bottom - (score - lo) / (hi - lo) * (h - top - bottom);
  };
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_set_line_width(cr, 1);
  // The small allowance keeps the topmost grid line from being lost to rounding.
  for (double s = lo; s <= hi + 1e-9; s += 5) {
    cairo_set_source_rgb(cr, 0.85, 0.83, 0.8);
    cairo_move_to(cr, left, py(s) + 0.5);
    cairo_line_to(cr, w - right, py(s) + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    cairo_move_to(cr, 20, py(s) + 4);
    cairo_show_text(cr, fmt("%.0f", s).c_str());
  }
  // Steps by 4 once and then by 5, which labels levels 1, 5, 10, 15, 20 and 25.
  for (int n = 1; n <= 25; n += (n == 1 ? 4 : 5)) {
    cairo_move_to(cr, px(n) - 6, h - bottom + 20);
    cairo_show_text(cr, std::to_string(n).c_str());
  }
  cairo_move_to(cr, w / 2.0 - 20, h - 14);
  cairo_show_text(cr, "level");
  cairo_set_font_size(cr, 15);
  cairo_move_to(cr, left, 28);
  cairo_show_text(cr, "Level score (mean difficulty of the ten differences; bars: each five)");
  struct Series {
    int chapter;
    double r, g, b;
    const char* name;
  } series[] = {{1, 0.23, 0.48, 0.84, "Chapter 1 (US)"}, {2, 0.85, 0.29, 0.23, "Chapter 2 (UK)"}};
  for (const Series& s : series) {
    cairo_set_source_rgb(cr, s.r, s.g, s.b);
    cairo_set_line_width(cr, 2.5);
    bool started = false;
    for (const auto& m : levels) {
      // A level that failed adds no point, so the line runs straight from the level before it to
      // the one after. Points are joined in the order of `levels`, which should rise within a
      // chapter.
      if (m.chapter != s.chapter || !m.error.empty()) continue;
      if (started)
        cairo_line_to(cr, px(m.level), py(m.score));
      else
        cairo_move_to(cr, px(m.level), py(m.score)), started = true;
    }
    cairo_stroke(cr);
    for (const auto& m : levels)
      if (m.chapter == s.chapter && m.error.empty()) {
        cairo_arc(cr, px(m.level), py(m.score), 3.5, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
      }
    // Each five levels' mean, the step the checker holds to rising.
    cairo_set_line_width(cr, 6);
    for (const GroupMeasure& g : groupMeasures(levels))
      if (g.chapter == s.chapter) {
        // Mostly transparent, so that the wide bar does not hide the curve and dots drawn before
        // it.
        cairo_set_source_rgba(cr, s.r, s.g, s.b, 0.35);
        cairo_move_to(cr, px(g.first), py(g.score));
        cairo_line_to(cr, px(g.last), py(g.score));
        cairo_stroke(cr);
      }
    cairo_set_source_rgb(cr, s.r, s.g, s.b);
    // One legend row for each chapter, at y = 62 and y = 82.
    double ly = s.chapter == 1 ? top + 14 : top + 34;
    cairo_rectangle(cr, left + 16, ly - 9, 18, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, left + 42, ly - 2);
    cairo_show_text(cr, s.name);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return OffscreenCompositor::writePng(surface, path, &error);
}

}  // namespace glimmer
