#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

// Size and density of the device's screen. dpi is not-a-number when unknown.
struct ScreenInfo {
  int widthPx = 0;
  int heightPx = 0;
  double dpi = 0;
};

// How the window program starts, from its command line.
struct WindowOptions {
  bool windowed = false;             // otherwise full screen
  std::optional<ScreenInfo> screen;  // --screen WxH[@DPI]: pretend to be that device
  int exitAfterFrames = 0;           // --frames N: quit after N frames of the loop (0: never)
  std::string dataDir;               // --data-dir DIR: where the stores live (empty: the default)
  std::string settingsFile;          // --settings FILE: deployment values to use instead
  std::string title = "Glimmerlot";
  std::string iconFile;     // an SVG drawn as the window's icon (empty: none)
  std::string stateFile;    // where size and full screen are remembered (empty: nowhere)
  int cursorHideMs = 3000;  // full screen hides a cursor left still this long
};

// What parsing a command line decided: run with the options, or exit with a
// code after printing `out` (to standard output) or `err` (to standard error).
struct CommandLine {
  WindowOptions options;
  std::optional<int> exitCode;
  std::string out, err;
};

// GNU-style options of the window program: --windowed, --screen WxH[@DPI],
// --frames N, --data-dir DIR, --settings FILE, --help, --version. `program` names it in messages.
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& program,
                             const std::string& version);

}  // namespace glimmer
