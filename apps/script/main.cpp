// glimmerlot-script: runs the real game headlessly from a scenario script.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "ArtPaths.h"
#include "ScriptRunner.h"
#include "platform/log/Diagnostics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DirectoryLock.h"
#include "platform/symbols/SymbolError.h"

namespace {

const char* kUsage =
    "Usage: glimmerlot-script [--seed N] [--data-dir DIR] [--screen WxH[@DPI]] [--settings FILE]\n"
    "                         [--net scripted|real] SCRIPT|-\n"
    "Runs the game headlessly on virtual time, one command a line:\n"
    "  wait MS | tap NAME[/CHILD...] | tapat X Y | swipe NAME left|right | back\n"
    "  background | foreground | net on|off | signin ok|fail | invoke REASON JSON | dump\n"
    "  monkey N   (N random events from --seed, checking invariants after each)\n"
    "Without --data-dir the stores live in a fresh temporary directory.\n"
    "--net real: web requests go out and reachability probes the settings' probe address\n"
    "(point the hosts at a test server with --settings); the default, scripted, sends none.\n"
    "--help shows this text, --version the version.\n"
    "Exit status: 0 done, 1 cannot start, 2 a bad option, settings file, script or line,\n"
    "3 tap on nothing visible, 4 an invariant broken under the monkey.\n";

// Exit statuses shared with the window program for the same faults.
constexpr int kCannotStart = 1;
constexpr int kBadInput = 2;

// "800x480" or "800x480@240"; without a density the device's is unknown
// (not a number), as when the window program is given no density.
bool parseScreen(const std::string& s, double& w, double& h, double& dpi) {
  // An '@' ahead of the 'x' is refused, since the height is cut from between the two. On failure
  // w, h and dpi may already be partly overwritten, so the caller must not go on with them.
  auto x = s.find('x'), at = s.find('@');
  if (x == std::string::npos || (at != std::string::npos && at < x)) return false;
  const std::size_t hEnd = at == std::string::npos ? s.size() : at;
  try {
    // std::stod stops quietly at the first character it cannot read, so the count it used is
    // compared with the length of each piece. In "800x480" both pieces must use 3; "800px480"
    // fails because "800p" uses only 3 of 4.
    std::size_t used = 0;
    w = std::stod(s.substr(0, x), &used);
    if (used != x) return false;
    h = std::stod(s.substr(x + 1, hEnd - x - 1), &used);
    if (used != hEnd - x - 1) return false;
    if (at == std::string::npos) {
      dpi = std::nan("");
    } else {
      dpi = std::stod(s.substr(at + 1), &used);
      if (used != s.size() - at - 1 || !std::isfinite(dpi) || dpi <= 0) return false;
    }
  } catch (...) {
    // std::stod throws on text that is no number and on values out of range; both are simply a bad
    // screen here.
    return false;
  }
  // Also refuses infinities and NaN, which would reach the device class unchecked.
  return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

// What the command line asks for: run `script` with the options, or stop
// with `exitCode` once the messages are printed.
struct RunnerCommandLine {
  glimmer::HeadlessGame::Options options;
  std::string script;
  // Only the name is kept while parsing; main reads the file afterwards. Empty means the default
  // settings.
  std::string settingsFile;
  std::optional<int> exitCode;
};

RunnerCommandLine parseRunnerCommandLine(int argc, char** argv) {
  RunnerCommandLine cl;
  auto& opt = cl.options;
  // Records the exit code and hands back the result, so a faulty argument ends parsing in one
  // return statement. Usage printed here goes to the error stream, whereas --help writes it to
  // standard output and exits with 0.
  auto stop = [&](int code, const std::string& message, bool usage = false) {
    if (!message.empty()) std::cerr << "glimmerlot-script: " << message << "\n";
    if (usage) std::cerr << kUsage;
    cl.exitCode = code;
    return cl;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const bool takesValue =
        a == "--seed" || a == "--data-dir" || a == "--screen" || a == "--settings" || a == "--net";
    if (takesValue && i + 1 >= argc) return stop(kBadInput, a + " needs a value", true);
    // The next argument is taken whatever it looks like, so `--seed -5` reaches the seed check as
    // "-5" and is not read as an option.
    const std::string v = takesValue ? argv[++i] : "";
    if (a == "--help") {
      std::cout << kUsage;
      cl.exitCode = 0;
      return cl;
    } else if (a == "--version") {
      std::cout << "glimmerlot-script (Glimmerlot) " << GLIMMERLOT_VERSION << "\n";
      cl.exitCode = 0;
      return cl;
    } else if (a == "--seed") {
      try {
        std::size_t used = 0;
        unsigned long seed = std::stoul(v, &used);
        // std::stoul accepts a minus sign and wraps the value round, so "-1" has to be refused by
        // its first character. The upper bound matters where unsigned long is wider than 32 bits.
        // The throw lands in the catch below, which gives all these faults one message.
        if (used != v.size() || v[0] == '-' || seed > 0xffffffffUL) throw std::out_of_range(v);
        opt.seed = static_cast<std::uint32_t>(seed);
      } catch (...) {
        return stop(kBadInput, "--seed takes a whole number from 0 to 4294967295");
      }
    } else if (a == "--data-dir") {
      if (v.empty()) return stop(kBadInput, "--data-dir needs a value", true);
      opt.dataDir = v;
    } else if (a == "--screen") {
      if (!parseScreen(v, opt.screenWidth, opt.screenHeight, opt.screenDpi))
        return stop(kBadInput, "--screen takes WxH[@DPI], e.g. 800x480@240, not '" + v + "'");
    } else if (a == "--settings") {
      if (v.empty()) return stop(kBadInput, "--settings needs a value", true);
      cl.settingsFile = v;
    } else if (a == "--net") {
      if (v != "real" && v != "scripted") return stop(kBadInput, "--net takes scripted or real");
      opt.realNetwork = v == "real";
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // A lone "-" is not an option: it falls through and becomes the script name, meaning
      // standard input.
      return stop(kBadInput, "unknown option " + a, true);
    } else if (cl.script.empty()) {
      cl.script = a;
    } else {
      return stop(kBadInput, "one script only", true);
    }
  }
  // No script at all prints the usage without a message of its own, and still counts as bad input.
  if (cl.script.empty()) return stop(kBadInput, "", true);
  return cl;
}

// A fresh folder under the temporary directory, removed on every way out.
class TemporaryDataDirectory {
 public:
  bool make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmerlot-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a writable string. path_ is
    // set only on success, so the destructor has nothing to remove after a failure.
    if (!mkdtemp(pattern.data())) return false;
    path_ = pattern;
    return true;
  }
  ~TemporaryDataDirectory() {
    std::error_code ec;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor. With a directory named by the user path_ stays empty and nothing is deleted.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int main(int argc, char** argv) {
  RunnerCommandLine cl = parseRunnerCommandLine(argc, argv);
  // Comes before the search for game data, so --help and --version work where none is installed.
  if (cl.exitCode) return *cl.exitCode;
  auto& opt = cl.options;
  const std::string& script = cl.script;
  std::string error;
  auto data = glimmer::findGameData(glimmer::DataNeeds::ArtAndSounds, error);
  if (!data) {
    glimmer::diagnostic() << error << "\n";
    return kCannotStart;
  }
  opt.artDirs = data->art;
  opt.soundDir = data->sounds;
  if (!cl.settingsFile.empty()) {
    auto s = glimmer::Settings::fromFile(cl.settingsFile, error);
    if (!s) {
      glimmer::diagnostic() << error << "\n";
      return kBadInput;
    }
    opt.settings = *s;
  }
  std::ifstream file;
  // Opened before a data directory is made or locked, so a mistyped script name ends the run
  // early. For "-" the file stays closed and std::cin is read instead.
  if (script != "-") {
    file.open(script);
    if (!file) {
      glimmer::diagnostic() << "cannot read " << script << ": " << std::strerror(errno) << "\n";
      return kBadInput;
    }
  }
  // Declared ahead of the lock and the game because locals are destroyed in reverse order: the
  // folder is removed only after both have let go of it.
  TemporaryDataDirectory tempDir;
  if (opt.dataDir.empty()) {
    if (!tempDir.make()) {
      glimmer::diagnostic() << "cannot make a temporary data directory: " << std::strerror(errno)
                            << "\n";
      return kCannotStart;
    }
    opt.dataDir = tempDir.path();
  } else if (!glimmer::useNamedDirectory(opt.dataDir, error)) {
    glimmer::diagnostic() << error << "\n";
    return kCannotStart;
  }
  // A second runner (or the game) on the same data would rewrite the same save.
  glimmer::DirectoryLock lock(opt.dataDir);
  // Only Busy stops the run; with any other status it goes on. The lock is declared outside the
  // try block and so is held until the game is destroyed.
  if (lock.status() == glimmer::DirectoryLock::Status::Busy) {
    glimmer::diagnostic() << lock.error() << "\n";
    return kCannotStart;
  }
  // An exception while the game is built, started or driven by a script command ends with status
  // 1. One thrown during a monkey event is caught by the monkey and ends with 4.
  try {
    glimmer::HeadlessGame game(opt);
    game.start();
    glimmer::ScriptRunner runner(game, std::cout, std::cerr);
    return runner.run(script == "-" ? std::cin : file, script);
  } catch (const std::exception& e) {
    glimmer::diagnostic() << e.what() << "\n";
    return kCannotStart;
  }
}
