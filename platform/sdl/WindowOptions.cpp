/*
 * Turns the argument list into a CommandLine, going left to right and stopping at the first error,
 * --help or --version. Values are checked as they are met, by helpers that reject trailing
 * characters and numbers out of range. An unset exitCode tells the caller to run with the options;
 * 0 comes with text in out, 2 with text in err. When an option is repeated, the last value wins.
 */
#include "platform/sdl/WindowOptions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace glimmer {

namespace {

// Accepts a decimal number that fills the whole string, so "12x" fails. strtol clamps a number too
// big for long to its limits, which the range check then refuses as long as lo and hi lie inside
// them. On failure out may have been overwritten.
bool parseInt(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return !*end && out >= lo && out <= hi;
}

// "1920x1080" or "1920x1080@440".
std::optional<ScreenInfo> parseScreen(const std::string& v) {
  auto x = v.find('x');
  if (x == std::string::npos) return std::nullopt;
  // In "1080x1920@420" the x is at 4 and the @ at 9, so the height is the 9 - 4 - 1 = 4 characters
  // after the x.
  auto at = v.find('@', x);
  long w = 0, h = 0;
  if (!parseInt(v.substr(0, x), 1, 16384, w) ||
      !parseInt(v.substr(x + 1, at == std::string::npos ? std::string::npos : at - x - 1), 1, 16384,
                h))
    return std::nullopt;
  ScreenInfo s{static_cast<int>(w), static_cast<int>(h), std::numeric_limits<double>::quiet_NaN()};
  if (at != std::string::npos) {
    std::string d = v.substr(at + 1);
    char* end = nullptr;
    double dpi = std::strtod(d.c_str(), &end);
    // Written as !(dpi > 0) so that "nan", which strtod accepts, is refused too; "inf" fails the
    // upper limit.
    if (d.empty() || *end || !(dpi > 0) || dpi > 2000) return std::nullopt;
    s.dpi = dpi;
  }
  return s;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& program,
                             const std::string& version) {
  CommandLine cl;
  // Returns a copy of cl with the message and exit code set, so a caller can return it directly.
  auto fail = [&](const std::string& msg) {
    cl.err = program + ": " + msg + "\nTry '" + program + " --help' for more information.\n";
    cl.exitCode = 2;
    return cl;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Reads "--frames 5" or "--frames=5". The first form advances i past the value, and takes the
    // next argument even if it starts with a dash; the second skips the name and the equals sign.
    // False means that nothing follows the name.
    auto value = [&](const std::string& name, std::string& out) {
      if (a == name) {
        if (i + 1 >= args.size()) return false;
        out = args[++i];
        return true;
      }
      out = a.substr(name.size() + 1);
      return true;
    };
    // Requires the name alone or followed by "=", so "--framesX" is not taken for "--frames".
    auto is = [&](const std::string& name) { return a == name || a.rfind(name + "=", 0) == 0; };
    if (a == "--help") {
      cl.out = "Usage: " + program +
               " [OPTION]...\n"
               "Play Glimmerlot, the spot-the-difference game.\n"
               "\n"
               "  --windowed         run in a window instead of full screen\n"
               "  --screen WxH[@DPI] behave as a device with that screen (pixels, dots per\n"
               "                     inch), e.g. 1080x1920@420 for a phone\n"
               "  --frames N         quit after N frames have been shown\n"
               "  --data-dir DIR     keep the saved game and service files in DIR\n"
               "  --settings FILE    read deployment settings from a JSON file\n"
               "  --help             display this help and exit\n"
               "  --version          output version information and exit\n"
               "\n"
               "The mouse acts as a finger; Escape and Backspace are the back key;\n"
               "F11 and Alt+Enter switch between full screen and a window.\n";
      cl.exitCode = 0;
      return cl;
    } else if (a == "--version") {
      cl.out = program + " (Glimmerlot) " + version + "\n";
      cl.exitCode = 0;
      return cl;
    } else if (a == "--windowed") {
      cl.options.windowed = true;
    } else if (is("--screen")) {
      std::string v;
      if (!value("--screen", v)) return fail("option '--screen' requires an argument");
      auto s = parseScreen(v);
      if (!s) return fail("invalid screen '" + v + "' (expected WxH[@DPI], e.g. 1080x1920@420)");
      cl.options.screen = s;
    } else if (is("--frames")) {
      std::string v;
      long n = 0;
      if (!value("--frames", v)) return fail("option '--frames' requires an argument");
      if (!parseInt(v, 1, 100000000, n)) return fail("invalid frame count '" + v + "'");
      cl.options.exitAfterFrames = static_cast<int>(n);
    } else if (is("--data-dir") || is("--settings")) {
      bool dir = is("--data-dir");
      std::string v;
      // An empty value such as "--data-dir=" is refused here, because an empty string in the
      // options stands for not given.
      if (!value(dir ? "--data-dir" : "--settings", v) || v.empty())
        return fail(std::string("option '") + (dir ? "--data-dir" : "--settings") +
                    "' requires an argument");
      (dir ? cl.options.dataDir : cl.options.settingsFile) = v;
    } else {
      return fail(a.rfind("-", 0) == 0 ? "unrecognized option '" + a + "'"
                                       : "unexpected argument '" + a + "'");
    }
  }
  return cl;
}

}  // namespace glimmer
