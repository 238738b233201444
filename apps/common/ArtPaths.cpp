/*
 * Finds the folders of art and sounds the programs read at run time. The program's own path gives
 * a short list of candidate layouts, best first, and the search takes the first that has the
 * folders the caller needs. Directories named in the environment replace the art half of that
 * search, so a layout is then consulted for sounds and the icon alone. Failures come back as an
 * empty result with a message built up along the way, which names each layout tried and what it
 * lacked.
 */
#include "ArtPaths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace glimmer {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a path that is absent or cannot be read count as no directory,
// instead of throwing.
bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// True when `p` lies at or below `dir` (both made absolute, symlinks resolved).
bool within(const fs::path& p, const fs::path& dir) {
  std::error_code ec;
  fs::path a = fs::weakly_canonical(p, ec);
  if (ec) return false;
  fs::path b = fs::weakly_canonical(dir, ec);
  if (ec) return false;
  // From /b, /b/bin/x gives "bin/x" and /b itself gives ".", both inside; /c/x gives "../c/x",
  // whose first part shows it lies outside.
  auto rel = a.lexically_relative(b);
  return !rel.empty() && *rel.begin() != "..";
}

// Empty parts are dropped, so "a::b:" gives a and b, and ":" gives nothing at all.
std::vector<fs::path> splitPath(const std::string& all) {
  std::vector<fs::path> dirs;
  std::size_t at = 0;
  while (at <= all.size()) {
    auto colon = all.find(':', at);
    std::string part = all.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    if (!part.empty()) dirs.emplace_back(part);
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  return dirs;
}

// What a layout lacks, as "symbols, levels", or empty when complete.
std::string missingParts(const DataLayout& l, bool art, bool sounds) {
  std::string out;
  auto note = [&](bool wanted, const fs::path& p, const char* what) {
    // A part the caller does not want is not tested, so its absence cannot rule a layout out.
    if (!wanted || isDir(p)) return;
    if (!out.empty()) out += ", ";
    out += what;
  };
  note(art, l.symbols, "symbols");
  note(art, l.levels, "levels");
  note(sounds, l.sounds, "sounds");
  return out;
}

// The build tree at or above `dir`, with the source tree its marker names.
std::optional<std::pair<fs::path, fs::path>> buildTreeAbove(fs::path dir) {
  for (; !dir.empty(); dir = dir.parent_path()) {
    std::ifstream marker(dir / GLIMMERLOT_BUILD_MARKER);
    std::string source;
    if (marker && std::getline(marker, source) && !source.empty())
      return std::pair{dir, fs::path(source)};
    // The root is its own parent, so without this stop the climb would never end; a relative path
    // ends by becoming empty instead.
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

}  // namespace

fs::path ownExecutable() {
  std::error_code ec;
  // On Linux this link names the running program's file; where it cannot be read, the empty path
  // makes dataLayouts() return no layouts.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

std::vector<DataLayout> dataLayouts(const fs::path& exe) {
  std::vector<DataLayout> out;
  if (!exe.empty()) {
    fs::path share = (exe.parent_path() / GLIMMERLOT_DATA_FROM_BIN).lexically_normal();
    out.push_back({share / "symbols", share / "levels", share / "sounds",
                   (share / GLIMMERLOT_ICON_FROM_DATA).lexically_normal(), share.string()});
    // A program in the build tree reads the art where it is made; an
    // installed copy never does, even on the machine that built it.
    if (auto trees = buildTreeAbove(exe.parent_path()); trees && within(exe, trees->first)) {
      const auto& [build, source] = *trees;
      out.push_back(
          {source / "art/symbols", build / "art/levels", source / "art/sounds",
           source / "packaging" / GLIMMERLOT_ICON_NAME,
           "the source and build trees (" + source.string() + ", " + build.string() + ")"});
    }
  }
  return out;
}

std::optional<GameData> findGameData(const fs::path& exe, const char* artPathEnv, DataNeeds needs,
                                     std::string& error) {
  const bool wantSounds = needs == DataNeeds::ArtAndSounds;
  GameData data;
  if (artPathEnv && *artPathEnv) {
    data.art = splitPath(artPathEnv);
    for (const auto& d : data.art)
      if (!isDir(d)) {
        error = "GLIMMERLOT_ART_PATH names " + d.string() + ", which is not a directory";
        return std::nullopt;
      }
    if (data.art.empty()) {
      error = "GLIMMERLOT_ART_PATH names no directory";
      return std::nullopt;
    }
  }
  const bool wantArt = data.art.empty();
  // This early return leaves the icon path empty, since no layout has been looked at.
  if (!wantArt && !wantSounds) return data;

  std::string looked;
  for (const auto& layout : dataLayouts(exe)) {
    std::string missing = missingParts(layout, wantArt, wantSounds);
    if (missing.empty()) {
      if (wantArt) data.art = {layout.symbols, layout.levels};
      if (wantSounds) data.sounds = layout.sounds;
      data.icon = layout.icon;
      return data;
    }
    looked += "\n  " + layout.where + " (no " + missing + ")";
  }
  // Only an empty `exe` leads here, because a known path yields at least the installed layout.
  if (looked.empty()) looked = "\n  nowhere: the program cannot tell where it is installed";
  error = std::string("cannot find the game's ") + (wantArt ? "pictures" : "sounds") +
          "; looked in" + looked;
  return std::nullopt;
}

std::optional<GameData> findGameData(DataNeeds needs, std::string& error) {
  return findGameData(ownExecutable(), std::getenv("GLIMMERLOT_ART_PATH"), needs, error);
}

std::vector<fs::path> artDirectories() {
  std::string error;
  if (auto data = findGameData(DataNeeds::ArtOnly, error)) return data->art;
  return {};
}

}  // namespace glimmer
