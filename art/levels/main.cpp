// glimmerlot-levelgen: writes the chapter picture clips backgroundimg1..5.svg and
// what the levels of chapters 1 and 2 were made from (backgroundimg1.levels, 2.levels).
//   glimmerlot-levelgen --hud art/symbols/levelHud.svg --out build/art/levels
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "art/levels/Chapter.h"
#include "art/levels/Hud.h"
#include "platform/log/Diagnostics.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path hudPath, outDir;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--hud" && i + 1 < argc)
      hudPath = argv[++i];
    else if (a == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else if (a == "--verbose")
      verbose = true;
    else {
      std::fprintf(stderr, "usage: glimmerlot-levelgen --hud FILE --out DIR [--verbose]\n");
      return 2;
    }
  }
  if (hudPath.empty() || outDir.empty()) {
    std::fprintf(stderr, "usage: glimmerlot-levelgen --hud FILE --out DIR [--verbose]\n");
    return 2;
  }
  std::string error;
  auto hud = glimmer::levels::readHud(hudPath, error);
  if (!hud) {
    glimmer::diagnostic() << error << "\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);

  // The two playable chapters are the heavy ones: one thread each.
  std::string svg[6], log[6], recipes[3];
  std::vector<std::thread> workers;
  for (int c : {1, 2})
    workers.emplace_back(
        [&, c] { svg[c] = glimmer::levels::chapterSvg(c, *hud, log[c], &recipes[c]); });
  for (int c : {3, 4, 5}) svg[c] = glimmer::levels::chapterSvg(c, *hud, log[c]);
  for (auto& w : workers) w.join();

  for (int c = 1; c <= 5; ++c) {
    auto path = outDir / ("backgroundimg" + std::to_string(c) + ".svg");
    if (!writeFile(path, svg[c])) {
      glimmer::diagnostic() << "cannot write " << path.string() << "\n";
      return 1;
    }
    if (verbose) std::fputs(log[c].c_str(), stdout);
  }
  // What each level was made from, for the checker to lay them out again.
  for (int c : {1, 2}) {
    auto path = outDir / ("backgroundimg" + std::to_string(c) + ".levels");
    if (!writeFile(path, recipes[c])) {
      glimmer::diagnostic() << "cannot write " << path.string() << "\n";
      return 1;
    }
  }
  // A level without its ten differences, or short of what it was made
  // with, must not pass unnoticed into a build.
  bool faults = false;
  for (const auto& l : log) {
    std::istringstream lines(l);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("FAULT: ")) {
        glimmer::diagnostic() << line.substr(7) << "\n";
        faults = true;
      }
  }
  return faults ? 1 : 0;
}
