// glimmerlot-script: runs the real game headlessly from a scenario script.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "ArtPaths.h"
#include "ScriptRunner.h"
#include "platform/store/DirectoryLock.h"
#include "platform/symbols/SymbolError.h"

namespace {

const char* kUsage =
    "Usage: glimmerlot-script [--seed N] [--data-dir DIR] [--screen WxH@DPI] [--settings FILE]\n"
    "                         [--net scripted|real] SCRIPT|-\n"
    "Runs the game headlessly on virtual time, one command a line:\n"
    "  wait MS | tap NAME[/CHILD...] | tapat X Y | swipe NAME left|right | back\n"
    "  background | foreground | net on|off | signin ok|fail | invoke REASON JSON | dump\n"
    "  monkey N   (N random events from --seed, checking invariants after each)\n"
    "Without --data-dir the stores live in a fresh temporary directory.\n"
    "--net real: web requests go out and reachability probes the settings' probe address\n"
    "(point the hosts at a test server with --settings); the default, scripted, sends none.\n"
    "Exit status: 0 done, 1 cannot start, 2 bad line, 3 tap on nothing visible,\n"
    "4 an invariant broken under the monkey.\n";

bool parseScreen(const std::string& s, double& w, double& h, double& dpi) {
  auto x = s.find('x'), at = s.find('@');
  if (x == std::string::npos || at == std::string::npos || at < x) return false;
  try {
    std::size_t used = 0;
    w = std::stod(s.substr(0, x), &used);
    if (used != x) return false;
    h = std::stod(s.substr(x + 1, at - x - 1), &used);
    if (used != at - x - 1) return false;
    dpi = std::stod(s.substr(at + 1), &used);
    if (used != s.size() - at - 1) return false;
  } catch (...) {
    return false;
  }
  // Also refuses infinities and NaN, which would reach the device class unchecked.
  return std::isfinite(w) && std::isfinite(h) && std::isfinite(dpi) && w > 0 && h > 0 && dpi > 0;
}

}  // namespace

int main(int argc, char** argv) {
  glimmer::HeadlessGame::Options opt;
  std::string script;
  std::string settingsFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "glimmerlot-script: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--seed") {
      try {
        opt.seed = static_cast<std::uint32_t>(std::stoul(value()));
      } catch (...) {
        std::cerr << "glimmerlot-script: --seed takes a whole number\n";
        return 2;
      }
    } else if (a == "--data-dir") {
      opt.dataDir = value();
    } else if (a == "--screen") {
      if (!parseScreen(value(), opt.screenWidth, opt.screenHeight, opt.screenDpi)) {
        std::cerr << "glimmerlot-script: --screen takes WxH@DPI, e.g. 800x480@240\n";
        return 2;
      }
    } else if (a == "--settings") {
      settingsFile = value();
    } else if (a == "--net") {
      const std::string mode = value();
      if (mode != "real" && mode != "scripted") {
        std::cerr << "glimmerlot-script: --net takes scripted or real\n";
        return 2;
      }
      opt.realNetwork = mode == "real";
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::cerr << "glimmerlot-script: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (script.empty()) {
      script = a;
    } else {
      std::cerr << "glimmerlot-script: one script only\n" << kUsage;
      return 2;
    }
  }
  if (script.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::string error;
  auto data = glimmer::findGameData(glimmer::DataNeeds::ArtAndSounds, error);
  if (!data) {
    std::cerr << "glimmerlot-script: " << error << "\n";
    return 1;
  }
  opt.artDirs = data->art;
  opt.soundDir = data->sounds;
  if (!settingsFile.empty()) {
    auto s = glimmer::Settings::fromFile(settingsFile, error);
    if (!s) {
      std::cerr << "glimmerlot-script: " << error << "\n";
      return 1;
    }
    opt.settings = *s;
  }
  std::filesystem::path tempDir;
  if (opt.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmerlot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "glimmerlot-script: cannot make a temporary data directory\n";
      return 1;
    }
    opt.dataDir = tempDir = pattern;
  }
  // A second runner (or the game) on the same data would rewrite the same save.
  std::error_code made;
  std::filesystem::create_directories(opt.dataDir, made);
  glimmer::DirectoryLock lock(opt.dataDir);
  if (lock.status() == glimmer::DirectoryLock::Status::Busy) {
    std::cerr << "glimmerlot-script: " << lock.error() << "\n";
    return 1;
  }
  int status = 0;
  try {
    std::ifstream file;
    if (script != "-") {
      file.open(script);
      if (!file) {
        std::cerr << "glimmerlot-script: cannot read " << script << "\n";
        return 1;
      }
    }
    glimmer::HeadlessGame game(opt);
    game.start();
    glimmer::ScriptRunner runner(game, std::cout, std::cerr);
    status = runner.run(script == "-" ? std::cin : file, script);
  } catch (const std::exception& e) {
    std::cerr << "glimmerlot-script: " << e.what() << "\n";
    status = 1;
  }
  if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
  return status;
}
