#include "platform/symbols/DrawingStamp.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pango/pango.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace glimmer {

namespace {

// A folder's modification time, or "-" when it is not there.
std::string timeOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::string drawingStamp() {
  std::string s = std::string("cairo ") + cairo_version_string() + " pango " +
                  pango_version_string() + " rsvg " + std::to_string(rsvg_major_version) + "." +
                  std::to_string(rsvg_minor_version) + "." + std::to_string(rsvg_micro_version);
  // Fontconfig rewrites its caches when fonts come or go, and reads its
  // configuration from these places: their times change with the fonts a
  // family name finds.
  const std::string home = env("HOME");
  const std::string cache = !env("XDG_CACHE_HOME").empty() ? env("XDG_CACHE_HOME")
                                                           : (home.empty() ? "" : home + "/.cache");
  const std::string data = !env("XDG_DATA_HOME").empty()
                               ? env("XDG_DATA_HOME")
                               : (home.empty() ? "" : home + "/.local/share");
  std::vector<std::string> dirs = {"/etc/fonts", "/etc/fonts/conf.d", "/var/cache/fontconfig"};
  if (!cache.empty()) dirs.push_back(cache + "/fontconfig");
  if (!data.empty()) dirs.push_back(data + "/fonts");
  if (!home.empty()) dirs.push_back(home + "/.fonts");
  s.append(" fonts");
  for (const std::string& dir : dirs) s.append(" ").append(timeOf(dir));
  s.append(" [").append(env("FONTCONFIG_FILE")).append("|").append(env("FONTCONFIG_PATH"));
  s.append("]");
  return s;
}

}  // namespace glimmer
