// glimmerlot-levelcheck: proves every level picture fair by drawing it through
// the game's own symbol pipeline, and draws contact sheets to look at them.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ArtPaths.h"
#include "Composition.h"
#include "ContactSheet.h"
#include "Difficulty.h"
#include "LevelChecker.h"
#include "SeamCheck.h"
#include "art/levels/Variety.h"
#include "platform/log/Diagnostics.h"
#include "platform/symbols/OffscreenCompositor.h"

namespace {

// Parses the options, turns the chosen chapters and levels into a flat list of jobs, and runs them
// on a pool of threads that take the next index from one atomic counter. Workers store what they
// find in slots sized beforehand; after the join the main thread reports in job order, adds layout
// data to the measurements and judges the difficulty curve as a whole. Contact sheets, the curve
// plot and single pictures are drawn last, on the main thread. The exit code is 2 for bad usage, 1
// for faults, missing game data or an unwritten file, and 0 when all is well.
const char* kUsage =
    "Usage: glimmerlot-levelcheck [OPTION]...\n"
    "Check that every level of the chapter picture clips is fair: with the patches\n"
    "hidden the two pictures are identical; each patch changes only its hit area,\n"
    "at least 400 px² and 12% in luminance; hit areas are 48x48 or more and never\n"
    "overlap; the names and frames are those the game reads. The generator's layout\n"
    "of every level, and of every changed scene, is composed: objects stand on\n"
    "their surfaces, in scale for their rows, apart on a row, inside the picture.\n"
    "Each level's difficulty is measured and the curve printed: no five levels of a\n"
    "chapter are easier than the five before, levels 21-25 change at most 0.4x the\n"
    "area and 0.65x the contrast of levels 1-5, from level 4 no difference changes\n"
    "more than 12,000 px², and every difference stands out from what surrounds it.\n"
    "No kind of change makes more than 3 of a level's differences, and no difference\n"
    "(a kind of object and what is done to it) is made in more than a fifth of a\n"
    "chapter's levels. The curve's aim is reported: chapter 2's level k is at least\n"
    "as hard as chapter 1's.\n"
    "\n"
    "  --dir DIR          look for symbols in DIR (may be repeated)\n"
    "  --chapter C        check chapter C only (1 or 2; may be repeated)\n"
    "  --level N          check level N only (may be repeated)\n"
    "  --scale S          compare pictures at S pixels per design unit (default 1)\n"
    "  --seams LIST       also prove that no patch shows a seam at each of these\n"
    "                     scales (comma-separated, or 'all' for the window's scales\n"
    "                     0.5,0.6,0.75,1,1.35,1.5,2,2.7): with every patch hidden the\n"
    "                     pictures are alike, and a patch changes only what it\n"
    "                     changes at scale 1\n"
    "  --threads N        worker threads (default 2)\n"
    "  --sheet DIR        also write contact sheets DIR/contact-us.png, contact-uk.png\n"
    "  --picture C:N:OUT  also write level N of chapter C to OUT (a PNG)\n"
    "  --curve OUT        also plot the difficulty curve to OUT (a PNG)\n"
    "  --strict-curve     count the curve's aim missed as faults\n"
    "  --help             display this help and exit\n"
    "\n"
    "Prints one line per level and a total; exits 1 when any fault is found.\n";

// One unit of work for a thread. `level` stays 0 for the kinds that look at a whole chapter or at
// a frame without a level number.
struct Job {
  enum class What { Level, Layout, Measure, Tutorial, NoTutorial, Hud } what;
  int chapter = 0, level = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> dirs;
  std::vector<int> chapters, levels;
  double scale = 1;
  std::vector<double> seamScales;
  unsigned threads = 2;
  bool strictCurve = false;
  std::filesystem::path sheetDir, curvePath;
  struct Picture {
    int chapter, level;
    std::string out;
  };
  std::vector<Picture> pictures;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. It ends the program with code 2 when nothing follows, so callers need no check of
    // their own.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "glimmerlot-levelcheck: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--dir") {
      dirs.emplace_back(value());
    } else if (a == "--chapter") {
      chapters.push_back(std::atoi(value().c_str()));
    } else if (a == "--level") {
      levels.push_back(std::atoi(value().c_str()));
    } else if (a == "--scale") {
      scale = std::atof(value().c_str());
    } else if (a == "--seams") {
      // parseScales clears the list first, so a second --seams replaces the first, while --dir,
      // --chapter and --level add up.
      if (!glimmer::parseScales(value(), seamScales)) {
        std::fprintf(stderr, "glimmerlot-levelcheck: --seams wants scales like 0.6,1.35 or all\n");
        return 2;
      }
    } else if (a == "--threads") {
      // atoi gives 0 for text that is no number; raising it to 1 keeps at least one worker,
      // without which no job would run.
      threads = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    } else if (a == "--sheet") {
      sheetDir = value();
    } else if (a == "--strict-curve") {
      strictCurve = true;
    } else if (a == "--curve") {
      curvePath = value();
    } else if (a == "--picture") {
      std::string v = value();
      Picture p{};
      char out[4096] = {};
      // "1:7:out.png" gives chapter 1, level 7 and the path out.png; fewer than three parts read
      // is an error. The width 4095 leaves room for the terminator in `out`.
      if (std::sscanf(v.c_str(), "%d:%d:%4095s", &p.chapter, &p.level, out) != 3) {
        std::fprintf(stderr, "glimmerlot-levelcheck: --picture wants C:N:OUT\n");
        return 2;
      }
      p.out = out;
      pictures.push_back(p);
    } else {
      std::fprintf(stderr, "glimmerlot-levelcheck: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Written as a negation so that NaN is refused too, along with the 0 that atof returns for
  // unreadable text.
  if (!(scale > 0)) {
    std::fprintf(stderr, "glimmerlot-levelcheck: --scale must be positive\n");
    return 2;
  }
  // Any --dir replaces the search for installed art altogether.
  if (dirs.empty()) {
    std::string error;
    auto data = glimmer::findGameData(glimmer::DataNeeds::ArtOnly, error);
    if (!data) {
      glimmer::diagnostic() << error << "\n";
      return 1;
    }
    dirs = data->art;
  }
  // Noted before the default is filled in, because afterwards an explicit "1 and 2" would look the
  // same. The head-up display jobs for chapters 3 to 5 are queued only when no chapter was named.
  bool allChapters = chapters.empty();
  if (allChapters) chapters = {1, 2};
  if (levels.empty())
    for (int n = 1; n <= 25; ++n) levels.push_back(n);

  // The order of this list is the order of the report, whichever thread finishes first. With no
  // options each chapter has 1 + 25 + 1 + 25 = 52 jobs, and the three head-up display jobs bring
  // the total to 107.
  std::vector<Job> jobs;
  for (int c : chapters) {
    // Refused before any thread starts; `laidOut` below has room for chapters 1 and 2 only.
    if (c < 1 || c > 2) {
      std::fprintf(stderr, "glimmerlot-levelcheck: chapter %d has no levels\n", c);
      return 2;
    }
    if (c == 1)
      jobs.push_back({Job::What::Tutorial, 1, 0});
    else
      jobs.push_back({Job::What::NoTutorial, c, 0});
    for (int n : levels) jobs.push_back({Job::What::Level, c, n});
    jobs.push_back({Job::What::Layout, c, 0});
    for (int n : levels) jobs.push_back({Job::What::Measure, c, n});
  }
  if (allChapters)
    for (int c : {3, 4, 5}) jobs.push_back({Job::What::Hud, c, 0});

  // Slot j belongs to job j, so workers need no lock here, provided these vectors are not resized
  // while threads run. `laidOut` is indexed by the chapter number itself, which leaves entry 0
  // unused.
  std::vector<glimmer::CheckResult> results(jobs.size());
  std::vector<std::vector<glimmer::levels::Level>> laidOut(3);
  std::vector<glimmer::LevelMeasure> measures(jobs.size());
  std::atomic<std::size_t> nextJob{0};
  auto work = [&] {
    // The checker and the library are built inside the lambda, so each thread has its own and
    // shares only the job list, the counter and the result slots.
    glimmer::LevelChecker checker(dirs, scale);
    checker.setSeamScales(seamScales);
    glimmer::SymbolLibrary library(dirs);
    // The atomic increment hands out each index once. A thread stops when it draws an index past
    // the end, so long jobs do not hold up the others.
    for (std::size_t j; (j = nextJob++) < jobs.size();) {
      const Job& job = jobs[j];
      switch (job.what) {
        case Job::What::Level:
          results[j] = checker.checkLevel(job.chapter, job.level);
          break;
        case Job::What::Layout:
          // Besides its result, this leaves the composed levels in `laidOut` for the tally of
          // kinds made after the join.
          results[j] = glimmer::checkComposition(job.chapter, levels, dirs,
                                                 &laidOut[static_cast<std::size_t>(job.chapter)]);
          break;
        case Job::What::Measure:
          measures[j] = glimmer::measureLevel(library, job.chapter, job.level);
          break;
        case Job::What::Tutorial:
          results[j] = checker.checkTutorial();
          break;
        case Job::What::NoTutorial:
          results[j] = checker.checkNoTutorial(job.chapter);
          break;
        case Job::What::Hud:
          results[j] = checker.checkHudOnly(job.chapter);
          break;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  // Everything below reads what the workers wrote, so all of them must have finished first.
  for (auto& t : pool) t.join();

  int levelCount = 0, differences = 0, faults = 0;
  std::vector<glimmer::LevelMeasure> curve;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    if (jobs[j].what == Job::What::Measure) {
      // The kinds of change come from the Layout job, which may still be running in another thread
      // while a level is measured; that is why the two are put together only here. Measure jobs
      // have no report line and go into the curve instead.
      glimmer::LevelMeasure m = measures[j];
      for (const auto& l : laidOut[static_cast<std::size_t>(m.chapter)])
        if (l.number == m.level) m.kinds = glimmer::levels::changeTally(l);
      curve.push_back(std::move(m));
      continue;
    }
    std::puts(results[j].line.c_str());
    faults += static_cast<int>(results[j].faults.size());
    // Only Level jobs count towards the levels and differences in the total; faults are added up
    // from the other reported jobs as well.
    if (jobs[j].what == Job::What::Level) ++levelCount, differences += results[j].differences;
  }
  std::fputs(glimmer::curveTable(curve).c_str(), stdout);
  for (const std::string& f : glimmer::curveFaults(curve)) {
    std::printf("curve: %s\n", f.c_str());
    ++faults;
  }
  // A missed aim is printed in any case, but `strictCurve` adds 1 to the faults only when
  // --strict-curve was given.
  for (const std::string& f : glimmer::curveMisses(curve)) {
    std::printf("curve aim missed: %s\n", f.c_str());
    faults += strictCurve;
  }
  std::printf("%d levels, %d differences, %d faults\n", levelCount, differences, faults);

  // The pictures below pass a scale of their own, 0.25 for thumbnails and 1 for single pictures,
  // so --scale does not change their size.
  glimmer::LevelChecker drawer(dirs, scale);
  bool written = true;
  if (!sheetDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sheetDir, ec);
    for (int c : chapters) {
      std::vector<glimmer::CairoSurface> thumbs;
      // A sheet shows all 25 levels even when --level narrowed the checks; --chapter does limit
      // which sheets are drawn.
      for (int n = 1; n <= 25; ++n) thumbs.push_back(drawer.picture(c, n, 0.25));
      std::string code = c == 1 ? "us" : "uk", error;
      std::string title =
          std::string(c == 1 ? "Chapter 1 (US)" : "Chapter 2 (UK)") + ": levels 1-25";
      if (!glimmer::writeContactSheet(thumbs, 5, title, sheetDir / ("contact-" + code + ".png"),
                                      error)) {
        glimmer::diagnostic() << error << "\n";
        // A failed write is remembered rather than returned at once, so the remaining files are
        // still attempted.
        written = false;
      }
    }
  }
  if (!curvePath.empty()) {
    std::string error;
    if (!glimmer::writeCurvePlot(curve, curvePath, error)) {
      glimmer::diagnostic() << curvePath.string() << ": " << error << "\n";
      written = false;
    }
  }
  for (const auto& p : pictures) {
    std::string error;
    if (!glimmer::OffscreenCompositor::writePng(drawer.picture(p.chapter, p.level, 1), p.out,
                                                &error)) {
      glimmer::diagnostic() << p.out << ": " << error << "\n";
      written = false;
    }
  }
  // A file that could not be written fails the run even when every level is fair.
  return faults == 0 && written ? 0 : 1;
}
